#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_world.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_sampler.h"

namespace mw {

// Plays the states of an animator controller on its object. Each animation pass it
// advances the current state, takes at most one transition (any-state transitions
// first, then those of the current state, in file order), consuming the triggers of
// the transition it takes, and poses the objects. Triggers no transition used in the
// pass are dropped at its end; a trigger set after the pass (in LateUpdate) waits for
// the next one. Bools keep their values.
class Animator : public AnimatedComponent {
    MW_TYPE(Animator)
public:
    AnimatorController* controller = nullptr;

    template <class R>
    static void Reflect(R& r) {
        r.Field("controller", &Animator::controller)
            .Method("SetTrigger", &Animator::SetTrigger)
            .Method("ResetTrigger", &Animator::ResetTrigger);
    }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    // Switches to a state at once, from its start.
    void Play(const std::string& stateName);

    // The current state's name ("" before the first pass or without a controller).
    std::string currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    // Seconds in the current state divided by its clip's length.
    float normalizedTime() const;

    void AdvanceAnimation(float deltaSeconds) override;

private:
    bool Ready();
    int Parameter(const std::string& name, AnimatorParameterType type) const;
    bool Allows(const AnimatorController::Link& link) const;
    void Enter(int state);

    const AnimatorController* boundController_ = nullptr;
    std::vector<bool> values_;  // per parameter: bool value, or trigger set
    int state_ = -1;
    float stateSeconds_ = 0.0f;
    ClipSampler sampler_;
    mutable std::set<std::string> reported_;  // unknown names warned about once
};

}  // namespace mw
