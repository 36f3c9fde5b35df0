/*
 * Writes a clip's values onto the objects under a root. Bind makes one target per curve, at the
 * same index, and finds its object; Sample evaluates the curves and applies each to the transform,
 * the active state or a bound component property. Components are looked up on first use and then
 * cached. As targets pair with curves by index, a change to the clip's list of curves needs a new
 * Bind.
 */
#include "platform/anim/clip_sampler.h"

#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/property_bindings.h"

namespace mw {

void ClipSampler::Bind(const AnimationClip* clip, GameObject* root) {
    clip_ = clip;
    root_ = root;
    // Fresh targets drop the objects, components and warning flags of the previous binding, even
    // when there is no clip or root to bind.
    targets_.assign(clip ? clip->curves.size() : 0, Target{});
    if (!clip || !root) return;
    for (size_t i = 0; i < clip->curves.size(); ++i) {
        const std::string& path = clip->curves[i].path;
        Transform* found = path.empty() ? root->transform() : root->transform()->Find(path);
        if (found) {
            targets_[i].object = found->gameObject();
        } else {
            Log::Warning(Log::Cat("[", root->name(), "] animation clip '", clip->name(), "': no object at path '", path,
                                  "'"));
            // The target stays without an object, so an object that appears at this path later is
            // not animated until the next Bind.
            targets_[i].reported = true;
        }
    }
}

// Only success is cached. A failed lookup is repeated at each sample, so a component added later
// starts to be animated, while the reported flag keeps the warning to one.
bool ClipSampler::ResolveComponent(Target& target, size_t curve) {
    if (target.component) return true;
    const ClipCurve& c = clip_->curves[curve];
    bool isColor = c.kind == ClipProperty::Color;
    Component* component = nullptr;
    if (isColor) {
        if (auto* binding = PropertyBindings<Color>::Find(c.property)) component = binding->find(*target.object);
    } else if (auto* binding = PropertyBindings<float>::Find(c.property)) {
        component = binding->find(*target.object);
    }
    target.component = component;
    if (!component && !target.reported) {
        target.reported = true;
        Log::Warning(Log::Cat("[", target.object->name(), "] animation clip '", clip_->name(), "': no property '",
                              c.property, "' to animate"));
    }
    return component != nullptr;
}

void ClipSampler::Sample(float time) {
    if (!clip_ || !root_) return;
    // Curves are applied in clip order, so when two drive the same property of one object, the
    // later one wins.
    for (size_t i = 0; i < clip_->curves.size(); ++i) {
        Target& target = targets_[i];
        if (!target.object) continue;
        const ClipCurve& curve = clip_->curves[i];
        std::array<float, 4> v = curve.Sample(time);
        Transform* t = target.object->transform();
        switch (curve.kind) {
        case ClipProperty::LocalPosition: t->SetLocalPosition({v[0], v[1], v[2]}); break;
        case ClipProperty::LocalEulerAngles: t->SetLocalEulerAngles({v[0], v[1], v[2]}); break;
        case ClipProperty::LocalScale: t->SetLocalScale({v[0], v[1], v[2]}); break;
        case ClipProperty::Active:
            // The curve gives the same state on many samples in a row, so SetActive is called only
            // when it differs from the object's own flag.
            if (target.object->activeSelf() != (v[0] != 0.0f)) target.object->SetActive(v[0] != 0.0f);
            break;
        case ClipProperty::Color:
            // A true result means the component came from this property's binding, which is why
            // the result of Find is used without a null check.
            if (ResolveComponent(target, i))
                PropertyBindings<Color>::Find(curve.property)->set(*target.component, Color(v[0], v[1], v[2], v[3]));
            break;
        case ClipProperty::Float:
            if (ResolveComponent(target, i)) PropertyBindings<float>::Find(curve.property)->set(*target.component, v[0]);
            break;
        }
    }
}

}  // namespace mw
