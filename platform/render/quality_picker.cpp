#include "platform/render/quality_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/application.h"
#include "platform/render/quality_settings.h"

namespace mw {
namespace {

constexpr double kUnlimitedTarget = 60.0;  // fps a frame rate is held to when none is set

// To 0.1 frames per second: the rate a recording writes picks the same level when read back.
double RoundedRate(double framesPerSecond) { return std::round(framesPerSecond * 10.0) / 10.0; }

}  // namespace

QualityPicker& QualityPicker::Get() { return Engine::Current().GetOrAddSystem<QualityPicker>(); }

void QualityPicker::Choose(int level) {
    QualitySettings::SetQualityLevel(level);
    chosen_ = true;
}

void QualityPicker::AddFrame(double workSeconds) {
    if (chosen_ || picked_) return;
    frames_.push_back(workSeconds);
    measured_ += workSeconds;
    if (measured_ < measureSeconds) return;
    // The median, so that a frame that loaded a scene or built shaders does not count.
    std::nth_element(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2), frames_.end());
    double median = std::max(frames_[frames_.size() / 2], 1e-6);
    frames_.clear();
    double rate = RoundedRate(1.0 / median);
    PickFrom(rate);
    Log::Info(Log::Cat("Quality: ", QualitySettings::names()[static_cast<size_t>(QualitySettings::GetQualityLevel())],
                       " picked from ", rate, " frames per second in the first second"));
    if (onPicked_) onPicked_(rate);
}

bool QualityPicker::PickFrom(double framesPerSecond) {
    if (chosen_ || picked_) return false;
    picked_ = true;
    double rate = RoundedRate(framesPerSecond);
    double target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kUnlimitedTarget;
    if (rate < target * lowerBelow) QualitySettings::SetQualityLevel(QualitySettings::GetQualityLevel() - 1);
    return true;
}

}  // namespace mw
