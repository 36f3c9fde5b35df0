#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/tween/named_enum.h"

namespace mw {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Field("default", &AnimatorParameter::defaultBool);
    }
};

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;  // none: the state animates nothing
    float speed = 1.0f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
    }
};

// From a state ("Any" or "" for any state) to another, when the trigger is set, the
// bool parameter has the value, and (if exitTime >= 0) the state has played that
// fraction of its clip. A transition without a trigger or bool goes at its exit time.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolParameter;
    bool value = true;
    float exitTime = -1.0f;
    bool toSelf = false;  // an any-state transition may restart the current state

    template <class R>
    static void Reflect(R& r) {
        r.Field("from", &AnimatorTransition::from)
            .Field("to", &AnimatorTransition::to)
            .Field("trigger", &AnimatorTransition::trigger)
            .Field("bool", &AnimatorTransition::boolParameter)
            .Field("value", &AnimatorTransition::value)
            .Field("exitTime", &AnimatorTransition::exitTime)
            .Field("toSelf", &AnimatorTransition::toSelf);
    }
};

// A state machine for animators:
//   {"type": "AnimatorController", "defaultState": "Closed",
//    "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "IsBroken", "type": "Bool"}],
//    "states": [{"name": "Closed", "clip": "GunClosed"}, {"name": "Open", "clip": "GunOpen"}],
//    "transitions": [{"from": "Closed", "to": "Open", "trigger": "Open"},
//                    {"from": "Any", "to": "Broken", "bool": "IsBroken", "value": true}]}
// The default state is the first one unless named.
class AnimatorController : public DataAsset {
    MW_TYPE(AnimatorController)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    template <class R>
    static void Reflect(R& r) {
        r.Field("parameters", &AnimatorController::parameters)
            .Field("states", &AnimatorController::states)
            .Field("transitions", &AnimatorController::transitions)
            .Field("defaultState", &AnimatorController::defaultState);
    }

    // A transition with its names resolved to indices.
    struct Link {
        int from = -1;  // -1: any state
        int to = 0;
        int trigger = -1;
        int boolParameter = -1;
        bool value = true;
        float exitTime = -1.0f;
        bool toSelf = false;
    };

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    int defaultStateIndex() const;
    // The transitions whose names all resolve; the others are reported (once) with what is wrong.
    const std::vector<Link>& links() const;

private:
    mutable std::vector<Link> links_;
    mutable bool linked_ = false;
};

inline constexpr std::array<const char*, 2> animatorParameterTypeNames = {"Trigger", "Bool"};

template <>
struct Serializer<AnimatorParameterType> {
    static void Read(AnimatorParameterType& value, const Json& json, LoadContext& context) {
        ReadNamedEnum(value, json, context, animatorParameterTypeNames);
    }
    static Json Write(AnimatorParameterType value) { return WriteNamedEnum(value, animatorParameterTypeNames); }
};

}  // namespace mw
