/*
 * Runs a controller's state machine for one object. The setters store one value per parameter; the
 * animation pass tests the controller's links against those values, enters the target of the link
 * it takes and samples that state's clip. Ready rebuilds the values whenever another controller is
 * assigned, so code that indexes values_ or uses state_ must call it first or compare
 * boundController_ itself.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/core/log.h"

namespace mw {

MW_REGISTER_TYPE(Animator);

// Binding is detected by pointer, so changes inside the same controller do not reset anything. A
// new controller discards the old values, including set triggers, and state_ = -1 makes the next
// pass enter the default state.
bool Animator::Ready() {
    if (!controller) return false;
    if (boundController_ == controller) return true;
    boundController_ = controller;
    values_.assign(controller->parameters.size(), false);
    for (size_t i = 0; i < values_.size(); ++i) values_[i] = controller->parameters[i].defaultBool;
    state_ = -1;
    return true;
}

// A missing name and a name of the other type both give -1, so SetBool on a trigger changes
// nothing. Warnings are keyed by name alone: each name is reported once per animator, even if it
// is later asked for as another type.
int Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
    int index = controller ? controller->FindParameter(name) : -1;
    if (index >= 0 && controller->parameters[index].type == type) return index;
    if (reported_.insert(name).second) {
        const char* kind = type == AnimatorParameterType::Bool ? "bool" : "trigger";
        Log::Warning(controller ? Log::Cat("[", gameObject()->name(), "] Animator: ", kind, " parameter '", name,
                                           "' does not exist")
                                : Log::Cat("[", gameObject()->name(), "] Animator has no controller"));
    }
    return -1;
}

void Animator::SetTrigger(const std::string& name) {
    if (!Ready()) {
        // Called only for its warning that there is no controller; the index is not needed.
        Parameter(name, AnimatorParameterType::Trigger);
        return;
    }
    int index = Parameter(name, AnimatorParameterType::Trigger);
    if (index >= 0) values_[index] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (!Ready()) return;
    int index = Parameter(name, AnimatorParameterType::Trigger);
    if (index >= 0) values_[index] = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!Ready()) {
        Parameter(name, AnimatorParameterType::Bool);
        return;
    }
    int index = Parameter(name, AnimatorParameterType::Bool);
    if (index >= 0) values_[index] = value;
}

bool Animator::GetBool(const std::string& name) const {
    // Until the controller is bound, values_ may belong to a previous one or be empty, and a const
    // method cannot bind it, so the declared default is the answer.
    if (!controller || boundController_ != controller) {
        int index = controller ? controller->FindParameter(name) : -1;
        return index >= 0 && controller->parameters[index].defaultBool;
    }
    int index = Parameter(name, AnimatorParameterType::Bool);
    return index >= 0 && values_[index];
}

bool Animator::IsTriggerSet(const std::string& name) const {
    int index = controller && boundController_ == controller ? controller->FindParameter(name) : -1;
    return index >= 0 && controller->parameters[index].type == AnimatorParameterType::Trigger && values_[index];
}

void Animator::Play(const std::string& stateName) {
    if (!Ready()) return;
    int index = controller->FindState(stateName);
    if (index < 0) {
        Log::Warning(Log::Cat("[", gameObject()->name(), "] Animator: no state '", stateName, "' in '",
                              controller->name(), "'"));
        return;
    }
    // Enter only binds the clip and resets the time; sampling at 0 shows the new pose now instead
    // of at the next pass.
    Enter(index);
    sampler_.Sample(0.0f);
}

std::string Animator::currentStateName() const {
    if (!controller || boundController_ != controller || state_ < 0) return "";
    return controller->states[state_].name;
}

float Animator::normalizedTime() const {
    if (!controller || boundController_ != controller || state_ < 0) return 0.0f;
    const AnimationClip* clip = controller->states[state_].clip;
    float length = clip ? clip->duration() : 0.0f;
    // The result is not capped: 2.5 s in a state with a 1 s clip gives 2.5. A state with no clip
    // or zero length counts as finished, so an exit time of 1 is met at once.
    return length > 0.0f ? stateSeconds_ / length : 1.0f;
}

void Animator::Enter(int state) {
    state_ = state;
    stateSeconds_ = 0.0f;
    sampler_.Bind(controller->states[state].clip, gameObject());
}

// All conditions of a link must hold, with a negative index or exit time meaning that the
// condition is not used.
bool Animator::Allows(const AnimatorController::Link& link) const {
    if (link.from >= 0 && link.from != state_) return false;
    // Without this, an any-state link on a bool that stays true would re-enter its own target
    // every pass and hold it at time 0.
    if (link.from < 0 && link.to == state_ && !link.toSelf) return false;
    if (link.trigger >= 0 && !values_[link.trigger]) return false;
    if (link.boolParameter >= 0 && values_[link.boolParameter] != link.value) return false;
    return link.exitTime < 0.0f || normalizedTime() >= link.exitTime;
}

void Animator::AdvanceAnimation(float deltaSeconds) {
    if (!Ready() || controller->states.empty()) return;
    // The first pass enters the default state at time 0 without adding deltaSeconds, yet its links
    // are still tested below, so the state can be left in the same pass.
    if (state_ < 0) {
        Enter(controller->defaultStateIndex());
    } else {
        // Speed scales the state's clock and so also its exit times: 0.02 s at speed 2 adds 0.04
        // s.
        stateSeconds_ += deltaSeconds * controller->states[state_].speed;
    }
    const auto& links = controller->links();
    const AnimatorController::Link* taken = nullptr;
    // Pass 0 looks only at any-state links and pass 1 only at the others; the first link allowed
    // wins, so list order sets priority.
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const auto& link : links)
            if ((pass == 0) == (link.from < 0) && Allows(link)) {
                taken = &link;
                break;
            }
    if (taken) {
        if (taken->trigger >= 0) values_[taken->trigger] = false;
        Enter(taken->to);
    }
    const AnimationClip* clip = sampler_.clip();
    // Read after the transition, so a state just entered is posed at 0 in this pass. Times past a
    // non-looping clip's last key hold its value.
    float seconds = stateSeconds_;
    if (clip && clip->loop && clip->duration() > 0.0f) seconds = std::fmod(seconds, clip->duration());
    sampler_.Sample(seconds);
    for (size_t i = 0; i < values_.size(); ++i)
        if (controller->parameters[i].type == AnimatorParameterType::Trigger) values_[i] = false;
}

}  // namespace mw
