/*
 * Resolves the names in a controller asset to indices that animators can use directly. States and
 * parameters are found by linear search, and transitions become links on the first request. The
 * links are then kept, so later changes to transitions are not seen, and the states and parameters
 * must keep their order for the stored indices to stay right.
 */
#include "platform/anim/animator_controller.h"

#include "platform/core/log.h"

namespace mw {

MW_REGISTER_TYPE(AnimatorController);

// With duplicate names the first state wins, and later ones cannot be reached by name.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 only when there are no states, so a caller that has checked for that can index with the
// result.
int AnimatorController::defaultStateIndex() const {
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    int index = FindState(defaultState);
    if (index < 0 && !states.empty()) {
        Log::Error(Log::Cat("AnimatorController '", name(), "': default state '", defaultState,
                            "' does not exist; using '", states[0].name, "'"));
        return 0;
    }
    return index;
}

const std::vector<AnimatorController::Link>& AnimatorController::links() const {
    if (linked_) return links_;
    // A flag of its own is needed because links_ can stay empty: if every transition is rejected,
    // testing links_ would resolve and report them again on each call.
    linked_ = true;
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        auto reject = [&](const std::string& why) {
            Log::Error(Log::Cat("AnimatorController '", name(), "': transition ", i, " (", t.from.empty() ? "Any" : t.from,
                                " -> ", t.to, ") is left out: ", why));
        };
        Link link;
        // Here -1 stands for any state and also for a name not found, so the checks below go back
        // to the text to tell them apart.
        link.from = t.from.empty() || t.from == "Any" ? -1 : FindState(t.from);
        link.to = FindState(t.to);
        link.trigger = t.trigger.empty() ? -1 : FindParameter(t.trigger);
        link.boolParameter = t.boolParameter.empty() ? -1 : FindParameter(t.boolParameter);
        link.value = t.value;
        link.exitTime = t.exitTime;
        link.toSelf = t.toSelf;
        // The chain stops at the first problem, giving one message per rejected transition. Each
        // parameter index is tested for -1 before its type is looked up. A transition with no
        // condition is rejected because Allows would accept it on every pass.
        if (link.from < 0 && !(t.from.empty() || t.from == "Any")) reject("no state '" + t.from + "'");
        else if (link.to < 0) reject("no state '" + t.to + "'");
        else if (!t.trigger.empty() && (link.trigger < 0 || parameters[link.trigger].type != AnimatorParameterType::Trigger))
            reject("no trigger parameter '" + t.trigger + "'");
        else if (!t.boolParameter.empty() &&
                 (link.boolParameter < 0 || parameters[link.boolParameter].type != AnimatorParameterType::Bool))
            reject("no bool parameter '" + t.boolParameter + "'");
        else if (link.trigger < 0 && link.boolParameter < 0 && link.exitTime < 0.0f)
            reject("it has no trigger, bool or exit time");
        else
            links_.push_back(link);
    }
    return links_;
}

}  // namespace mw
