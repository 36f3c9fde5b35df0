// Developer-console command and report field of the skins.

#include "game/economy/monowheel_field.h"
#include "game/economy/monowheel_skins.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"
#include "platform/core/scene.h"

namespace mw {
namespace {

// Looked up anew on every call, so the result belongs to the scene active now; null without a
// running engine or without skins in the scene.
MonowheelSkins* SceneSkins() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().activeScene().FindObjectOfType<MonowheelSkins>();
}

// Writes out only on success. The 0 to 1000 range merely bounds the parse; whether such a skin
// exists is decided by IsValidIndex.
bool ParseIndex(const std::string& text, int& out) {
    std::optional<int> value = Console::ParseInteger(text, 0, 1000);
    if (value) out = *value;
    return value.has_value();
}

// Equips as a grid unit dropped on the field does: the skin, then the field's show.
MW_CONSOLE_COMMAND("skin", "skin N: equips skin N (0 is the level-1 unit's)", [](const std::vector<std::string>& args) {
    int index = 0;
    if (args.size() != 1 || !ParseIndex(args[0], index)) return CommandResult::Fail("usage: skin N");
    MonowheelSkins* skins = SceneSkins();
    if (!skins) return CommandResult::Fail("skin: this scene has no monowheel skins");
    if (!skins->IsValidIndex(index))
        return CommandResult::Fail(Log::Cat("skin: no skin ", index, " (0 to ", skins->skins.size() - 1, ")"));
    skins->SetNewSkin(index);
    // The field is optional: a scene without one still gets the new skin, just without the show.
    if (auto* field = Engine::Current().activeScene().FindObjectOfType<MonowheelField>()) field->SkinChange();
    return CommandResult::Ok();
});

// Null means the scene has no skins, which keeps it distinct from 0, the first skin.
MW_REPORT_FIELD("skin", []() -> nlohmann::json {
    MonowheelSkins* skins = SceneSkins();
    if (!skins) return nullptr;
    return skins->GetIndexSkin();
});

}  // namespace
}  // namespace mw
