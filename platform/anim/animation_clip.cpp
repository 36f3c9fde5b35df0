/*
 * Reads and writes a clip's curves as JSON and evaluates them at a given time. Read fixes a
 * curve's kind once, and the parsing of its keys, Sample and Write all follow that kind. Values of
 * every kind share one array of four floats, with unused places left at zero. Read rejects empty
 * or unordered key lists, because Sample and duration take the first or last key without a check
 * and Sample searches by time.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/core/log.h"

namespace mw {

MW_REGISTER_TYPE(AnimationClip);

namespace {

// A name other than the four built-in ones is a bound property, told apart by its first value: a
// number such as 0.5 makes a Float curve, anything else a Color one.
ClipProperty KindOf(const std::string& property, const Json& firstValue) {
    if (property == "localPosition") return ClipProperty::LocalPosition;
    if (property == "localEulerAngles") return ClipProperty::LocalEulerAngles;
    if (property == "localScale") return ClipProperty::LocalScale;
    if (property == "active") return ClipProperty::Active;
    return firstValue.is_number() ? ClipProperty::Float : ClipProperty::Color;
}

std::array<float, 4> ReadValue(ClipProperty kind, const Json& json, LoadContext& context) {
    std::array<float, 4> value{};
    switch (kind) {
    case ClipProperty::LocalPosition:
    case ClipProperty::LocalEulerAngles:
    case ClipProperty::LocalScale: {
        Vector3 v;
        Serializer<Vector3>::Read(v, json, context);
        value = {v.x, v.y, v.z, 0.0f};
        break;
    }
    case ClipProperty::Active: {
        bool active = false;
        Serializer<bool>::Read(active, json, context);
        // Stored as 1 or 0 in the first place; Write turns it back into a bool by testing for
        // non-zero.
        value[0] = active ? 1.0f : 0.0f;
        break;
    }
    case ClipProperty::Color: {
        Color c;
        Serializer<Color>::Read(c, json, context);
        value = {c.r, c.g, c.b, c.a};
        break;
    }
    case ClipProperty::Float: Serializer<float>::Read(value[0], json, context); break;
    }
    return value;
}

}  // namespace

void Serializer<ClipCurve>::Read(ClipCurve& curve, const Json& json, LoadContext& context) {
    if (!json.is_object() || !json.contains("property") || !json.contains("keys"))
        context.Fail("a curve is {\"path\", \"property\", \"keys\": [[time, value], ...]}, got " + json.dump());
    // An unknown field fails the load, so a misspelt "path" is not silently taken for the animated
    // object itself.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            context.Fail(Log::Cat("a curve has no field '", it.key(), "'"));
    if (json.contains("path")) {
        FieldScope scope(context, "path");
        Serializer<std::string>::Read(curve.path, json["path"], context);
    }
    {
        FieldScope scope(context, "property");
        Serializer<std::string>::Read(curve.property, json["property"], context);
    }
    FieldScope scope(context, "keys");
    const Json& keys = json["keys"];
    if (!keys.is_array() || keys.empty()) context.Fail("expected a list of keys [time, value], got " + keys.dump());
    curve.keys.clear();
    for (size_t i = 0; i < keys.size(); ++i) {
        FieldScope keyScope(context, Log::Cat("[", i, "]"));
        const Json& key = keys[i];
        if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            context.Fail("expected a key [time, value], got " + key.dump());
        // Must come before ReadValue, which parses this key and the later ones as the kind chosen
        // here.
        if (i == 0) curve.kind = KindOf(curve.property, key[1]);
        ClipKey parsed;
        Serializer<float>::Read(parsed.time, key[0], context);
        // Equal times pass: two keys at 0.5 inside a curve make a jump, and Sample at exactly 0.5
        // gives the later one's value.
        if (!curve.keys.empty() && parsed.time < curve.keys.back().time)
            context.Fail(Log::Cat("keys must be in time order, got ", key.dump(), " after time ", curve.keys.back().time));
        parsed.value = ReadValue(curve.kind, key[1], context);
        curve.keys.push_back(parsed);
    }
}

Json Serializer<ClipCurve>::Write(const ClipCurve& curve) {
    Json keys = Json::array();
    for (const ClipKey& key : curve.keys) {
        Json value;
        switch (curve.kind) {
        case ClipProperty::Active: value = key.value[0] != 0.0f; break;
        case ClipProperty::Float: value = key.value[0]; break;
        case ClipProperty::Color: value = Json::array({key.value[0], key.value[1], key.value[2], key.value[3]}); break;
        default: value = Json::array({key.value[0], key.value[1], key.value[2]}); break;
        }
        keys.push_back(Json::array({key.time, value}));
    }
    return {{"path", curve.path}, {"property", curve.property}, {"keys", keys}};
}

std::array<float, 4> ClipCurve::Sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly between the first and last keys, so both next and
    // the key before it exist. With keys at 0, 0.1 and 0.3 and time 0.2, a is the key at 0.1, b
    // the one at 0.3, and f is 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ClipKey& key) { return t < key.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    if (kind == ClipProperty::Active) return a.value;
    float span = b.time - a.time;
    float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    std::array<float, 4> value{};
    // Euler angles blend per component too: halfway from 350 to 10 degrees is 180, not 0.
    for (size_t i = 0; i < value.size(); ++i) value[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return value;
}

float AnimationClip::duration() const {
    // Only a negative length falls back to the keys; 0 is taken as given. Without curves the
    // fallback is 0.
    if (length >= 0.0f) return length;
    float last = 0.0f;
    for (const ClipCurve& curve : curves) last = std::max(last, curve.keys.back().time);
    return last;
}

}  // namespace mw
