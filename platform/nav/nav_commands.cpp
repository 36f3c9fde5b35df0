// The developer console's navigation commands and the run report's "nav" field.
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"
#include "platform/nav/nav_mesh_debug_view.h"
#include "platform/nav/nav_world.h"

namespace mw {
namespace {

const char* SourceName(NavMeshSource source) {
    switch (source) {
        case NavMeshSource::Built: return "built";
        case NavMeshSource::Cache: return "cache";
        default: return "none";
    }
}

nlohmann::json Describe(NavWorld& world) {
    world.mesh();
    const NavWorld::Info& info = world.info();
    nlohmann::json out = {{"source", SourceName(info.source)},
                          {"polygons", info.polygons},
                          {"triangles_in", info.sourceTriangles},
                          {"milliseconds", info.milliseconds},
                          {"agents", world.agentCount()},
                          {"on_mesh", world.agentsOnMesh()}};
    if (!info.cacheFile.empty()) out["cache_file"] = info.cacheFile;
    if (!info.error.empty()) out["error"] = info.error;
    return out;
}

MW_CONSOLE_COMMAND("nav.info", "nav.info: how the scene's navigation mesh was had, its size and its agents",
                   [](const std::vector<std::string>& args) {
                       if (!args.empty()) return CommandResult::Fail("nav.info takes no arguments");
                       return CommandResult::Ok(Describe(Engine::Current().activeScene().GetWorld<NavWorld>()).dump());
                   });

MW_CONSOLE_COMMAND("nav.show", "nav.show [on|off]: draws the navigation mesh over the ground (no argument: toggles)",
                   [](const std::vector<std::string>& args) {
                       bool shown = NavMeshDebugView::Find() != nullptr;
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

MW_REPORT_FIELD("nav", []() -> nlohmann::json {
    NavWorld* world = Engine::Current().activeScene().FindWorld<NavWorld>();
    return world ? Describe(*world) : nlohmann::json();
});

}  // namespace
}  // namespace mw
