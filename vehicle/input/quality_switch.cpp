#include "vehicle/input/quality_switch.h"

#include "platform/core/log.h"
#include "platform/render/quality_picker.h"
#include "platform/render/quality_settings.h"
#include "platform/store/save_system.h"

namespace mw {
MW_REGISTER_TYPE(QualitySwitch);

// The stored level is applied when the game starts; without one the window's first second picks
// the level, which this switch leaves alone until it is clicked.
void QualitySwitch::Start() { ShowLevel(); }

void QualitySwitch::OnClick() {
    int levels = static_cast<int>(QualitySettings::names().size());
    int next = (QualitySettings::GetQualityLevel() + 1) % levels;
    SaveSystem::Settings().SetInt(QualitySettings::kStoredKey, next);
    QualityPicker::Get().Choose(next);
    ShowLevel();
}

void QualitySwitch::ShowLevel() {
    if (CurrentFpsText) CurrentFpsText->SetText(Log::Cat("Quality: ", QualitySettings::names().at(QualitySettings::GetQualityLevel())));
}

}  // namespace mw
