#include "common/tagged_component.h"

#include <set>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_world.h"

namespace mw {
namespace {

// What the scene has already reported, so a contact repeated every step logs once.
class MissingComponentReports : public SceneWorld {
public:
    explicit MissingComponentReports(Scene&) {}
    bool FirstTime(int objectId, const char* typeName) { return reported_.emplace(objectId, typeName).second; }

private:
    std::set<std::pair<int, std::string>> reported_;
};

}  // namespace

void ReportMissingComponent(const GameObject& object, const char* typeName) {
    if (!object.scene()->GetWorld<MissingComponentReports>().FirstTime(object.GetInstanceID(), typeName)) return;
    Log::Warning(Log::Cat("[", object.name(), "] tagged \"", object.tag(), "\" without ", typeName, ": skipped"));
}

}  // namespace mw
