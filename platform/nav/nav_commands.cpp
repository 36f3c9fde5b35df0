// The developer console's navigation commands and the run report's "nav" field.
#include <cstdlib>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"
#include "platform/nav/nav_chaser.h"
#include "platform/nav/nav_mesh_debug_view.h"
#include "platform/nav/nav_world.h"

namespace mw {
namespace {

// Any source other than these two reads as "none".
const char* SourceName(NavMeshSource source) {
    switch (source) {
        case NavMeshSource::Built: return "built";
        case NavMeshSource::Cache: return "cache";
        default: return "none";
    }
}

// Shared by the nav.info command and the run report, so both show the same fields.
nlohmann::json Describe(NavWorld& world) {
    // The result is dropped: the call is made for its effect on the world, and has to come before
    // info() is read.
    world.mesh();
    const NavWorld::Info& info = world.info();
    nlohmann::json out = {{"source", SourceName(info.source)},
                          {"polygons", info.polygons},
                          {"triangles_in", info.sourceTriangles},
                          {"milliseconds", info.milliseconds},
                          {"agents", world.agentCount()},
                          {"on_mesh", world.agentsOnMesh()}};
    // Optional keys appear just when there is something to tell, so a missing "error" means none
    // was recorded.
    if (!info.cacheFile.empty()) out["cache_file"] = info.cacheFile;
    if (!info.error.empty()) out["error"] = info.error;
    return out;
}

MW_CONSOLE_COMMAND("nav.info", "nav.info: how the scene's navigation mesh was had, its size and its agents",
                   [](const std::vector<std::string>& args) {
                       if (!args.empty()) return CommandResult::Fail("nav.info takes no arguments");
                       // GetWorld returns a reference, so this command has a world to describe,
                       // unlike the report field below, which uses FindWorld and copes with null.
                       return CommandResult::Ok(Describe(Engine::Current().activeScene().GetWorld<NavWorld>()).dump());
                   });

MW_CONSOLE_COMMAND("nav.show", "nav.show [on|off]: draws the navigation mesh over the ground (no argument: toggles)",
                   [](const std::vector<std::string>& args) {
                       bool shown = NavMeshDebugView::Find() != nullptr;
                       // Starts as the opposite of the current state, which is the toggle; an
                       // explicit on or off then overrides it. Any other argument, or more than
                       // one, fails before the view is touched.
                       bool show = !shown;
                       if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) {
                           show = args[0] == "on";
                       } else if (!args.empty()) {
                           return CommandResult::Fail("nav.show: expected on or off");
                       }
                       if (!show) {
                           NavMeshDebugView::Hide();
                           return CommandResult::Ok("navigation mesh hidden");
                       }
                       int triangles = NavMeshDebugView::Show().trianglesShown();
                       return CommandResult::Ok(Log::Cat("navigation mesh shown: ", triangles, " triangles"));
                   });

MW_CONSOLE_COMMAND("nav.crowd", "nav.crowd N: puts N test agents (1 to 2000) ahead of the rider, chasing it",
                   [](const std::vector<std::string>& args) {
                       char* end = nullptr;
                       // Base 10 only. strtol leaves end at the first character it could not use,
                       // so "12x" stops at the x and is refused below.
                       long count = args.size() == 1 ? std::strtol(args[0].c_str(), &end, 10) : 0;
                       // The argument count is tested first because end is still null when strtol
                       // did not run. An empty argument parses as 0 and falls to the range test,
                       // as does an overflowing number, which strtol clamps to the limit of long.
                       // The range also makes the later cast to int lossless.
                       if (args.size() != 1 || *end != '\0' || count < 1 || count > 2000)
                           return CommandResult::Fail("nav.crowd: expected a number of agents from 1 to 2000");
                       GameObject* rider = GameObject::FindWithTag("Player");
                       if (!rider) return CommandResult::Fail("nav.crowd: no object tagged Player to chase");
                       int placed = NavChaser::SpawnCrowd(*rider->transform(), static_cast<int>(count));
                       // Reports the number placed, which can be lower than the number asked for
                       // when too few spots lie on the mesh.
                       return CommandResult::Ok(Log::Cat(placed, " test agents chase ", rider->name()));
                   });

MW_REPORT_FIELD("nav", []() -> nlohmann::json {
    NavWorld* world = Engine::Current().activeScene().FindWorld<NavWorld>();
    // A scene without a navigation world reports JSON null, and asking for the report does not go
    // through GetWorld.
    return world ? Describe(*world) : nlohmann::json();
});

}  // namespace
}  // namespace mw
