/*
 * Checks JSON values from the data files and converts them into typed field values, and writes
 * some of those types back as JSON. ReadRecord matches the keys of an object to the fields of a
 * TypeInfo and lets each field read its own value; the Serializer readers share ReadInteger,
 * ReadFinite and ReadNumbers for their range checks. Bad input ends in LoadContext::Fail, which
 * does not return, so the code after a check relies on what was checked. References and assets are
 * looked up through the same context.
 */
#include "platform/core/serializer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace mw {

// Fields that json does not name keep the value they had. Fields are set one at a time, so a
// failure part way leaves the earlier ones already changed.
void ReadRecord(void* object, const TypeInfo& type, const Json& json, LoadContext& context,
                const std::vector<std::string>& skipKeys) {
    if (!json.is_object()) context.Fail("expected an object of " + type.name + " fields, got " + json.dump());
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Skipped keys are passed over before the lookup, so they need not be fields of the type.
        if (std::find(skipKeys.begin(), skipKeys.end(), it.key()) != skipKeys.end()) continue;
        // Opened before the lookup because the message for an unknown field does not itself
        // contain the key.
        FieldScope scope(context, it.key());
        const FieldInfo* field = type.FindField(it.key());
        if (!field) context.Fail(type.name + " has no such field");
        field->read(object, it.value(), context);
    }
}

// Expects lowest <= 0 <= highest, as the callers here pass: the unsigned branch does not test
// lowest, and it converts highest to unsigned.
long long ReadInteger(const Json& json, long long lowest, long long highest, LoadContext& context) {
    if (!json.is_number_integer()) context.Fail("expected an integer, got " + json.dump());
    // Unsigned values are compared as unsigned, since reading 18446744073709551615 as a long long
    // would give -1 and pass for a small number.
    bool fits = json.is_number_unsigned() ? json.get<unsigned long long>() <= static_cast<unsigned long long>(highest)
                                          : json.get<long long>() >= lowest && json.get<long long>() <= highest;
    if (!fits) context.Fail(Log::Cat("expected an integer from ", lowest, " to ", highest, ", got ", json.dump()));
    return json.get<long long>();
}

double ReadFinite(const Json& json, double largest, LoadContext& context) {
    if (!json.is_number()) context.Fail("expected a number, got " + json.dump());
    double value = json.get<double>();
    // The range test comes before callers narrow to float: 1e39 is a finite double but exceeds the
    // largest float, about 3.4e38.
    if (!std::isfinite(value) || std::abs(value) > largest)
        context.Fail("expected a finite number within float range, got " + json.dump());
    return value;
}

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with free, not
    // delete. When demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps what follows the last "::", so "mw::EngineConfig" becomes "EngineConfig"; a name
    // without a namespace is returned whole.
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The result has between minCount and maxCount numbers, which lets callers index up to minCount
// without a check. With a range, such as 3 to 4, they must look at the size before using the last
// one.
static std::vector<float> ReadNumbers(const Json& json, LoadContext& context, size_t minCount, size_t maxCount) {
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount)
        context.Fail("expected a list of " + std::to_string(minCount) +
                     (maxCount > minCount ? " to " + std::to_string(maxCount) : "") + " numbers, got " + json.dump());
    std::vector<float> numbers;
    for (const Json& item : json) {
        numbers.push_back(static_cast<float>(ReadFinite(item, std::numeric_limits<float>::max(), context)));
    }
    return numbers;
}

void Serializer<std::string>::Read(std::string& value, const Json& json, LoadContext& context) {
    if (!json.is_string()) context.Fail("expected a text, got " + json.dump());
    value = json.get<std::string>();
}

void Serializer<Vector2>::Read(Vector2& value, const Json& json, LoadContext& context) {
    auto n = ReadNumbers(json, context, 2, 2);
    value = {n[0], n[1]};
}

void Serializer<Vector3>::Read(Vector3& value, const Json& json, LoadContext& context) {
    auto n = ReadNumbers(json, context, 3, 3);
    value = {n[0], n[1], n[2]};
}

void Serializer<Quaternion>::Read(Quaternion& value, const Json& json, LoadContext& context) {
    auto n = ReadNumbers(json, context, 3, 4);
    // Four numbers are taken as x, y, z, w and scaled to unit length, so [0, 0, 0, 2] becomes (0,
    // 0, 0, 1).
    value = n.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion{n[0], n[1], n[2], n[3]}.normalized();
}

// Writes the Euler form whichever form was read, so a rotation given as four numbers comes back as
// three.
Json Serializer<Quaternion>::Write(const Quaternion& q) {
    Vector3 e = q.eulerAngles();
    return Json::array({e.x, e.y, e.z});
}

void Serializer<Color>::Read(Color& value, const Json& json, LoadContext& context) {
    if (json.is_string()) {
        if (!Color::TryParseHtml(json.get<std::string>().c_str(), value))
            context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + json.dump());
        return;
    }
    auto n = ReadNumbers(json, context, 3, 4);
    // Without a fourth number the colour is opaque.
    value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

void Serializer<AnimationCurve>::Read(AnimationCurve& value, const Json& json, LoadContext& context) {
    if (!json.is_array()) context.Fail("expected a list of keys [time, value, inTangent, outTangent], got " + json.dump());
    std::vector<Keyframe> keys;
    // Becomes true as soon as one key has only two numbers, and then the slopes are worked out
    // over the whole list.
    bool straight = false;
    for (const Json& key : json) {
        auto n = ReadNumbers(key, context, 2, 4);
        // ReadNumbers accepts 2 to 4 numbers, so a lone inTangent without its outTangent has to be
        // refused here.
        if (n.size() == 3) context.Fail("a key has two numbers or four, got " + key.dump());
        straight = straight || n.size() == 2;
        keys.push_back({n[0], n[1], n.size() == 4 ? n[2] : 0.0f, n.size() == 4 ? n[3] : 0.0f});
    }
    // Keys may stand in any order in the file; the slopes below need neighbours in time. Keys with
    // equal times end up in no guaranteed order.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (straight)
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            // Each segment sets the tangents at both its ends: keys [0, 0] and [2, 4] give a slope
            // of 4 / 2 = 2. Two keys at the same time get slope 0 instead of a division by zero.
            // The first inTangent and the last outTangent are not touched.
            float dt = keys[i + 1].time - keys[i].time;
            float slope = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
            keys[i].outTangent = slope;
            keys[i + 1].inTangent = slope;
        }
    value = AnimationCurve(std::move(keys));
}

Json Serializer<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json out = Json::array();
    for (const Keyframe& k : curve.keys()) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return out;
}

void Serializer<LayerMask>::Read(LayerMask& value, const Json& json, LoadContext& context) {
    if (json.is_number_integer()) {
        // A mask of all 32 layers is -1, or 4294967295 written unsigned.
        value = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(ReadInteger(json, INT32_MIN, UINT32_MAX, context))));
        return;
    }
    if (!json.is_array()) context.Fail("expected a mask number or a list of layer names, got " + json.dump());
    int32_t mask = 0;
    for (const Json& name : json) {
        if (!name.is_string()) context.Fail("expected layer names, got " + json.dump());
        int layer = Layers::NameToLayer(name.get<std::string>());
        if (layer < 0) context.Fail(Layers::UnknownLayer(name.get<std::string>()));
        // Shifts an unsigned 1 so that layer 31 does not overflow a signed int. Layers 0 and 5
        // give 1 | 32 = 33, and an empty list gives the mask 0.
        mask |= static_cast<int32_t>(1u << layer);
    }
    value = LayerMask(mask);
}

void Serializer<Bounds>::Read(Bounds& value, const Json& json, LoadContext& context) {
    // Both keys must be present before they are read below, because operator[] on a const Json
    // does not allow a missing key. Other keys are ignored.
    if (!json.is_object() || !json.contains("center") || !json.contains("size"))
        context.Fail("expected {\"center\": [x, y, z], \"size\": [x, y, z]}, got " + json.dump());
    Vector3 center, size;
    Serializer<Vector3>::Read(center, json["center"], context);
    Serializer<Vector3>::Read(size, json["size"], context);
    value = Bounds(center, size);
}

Json Serializer<Bounds>::Write(const Bounds& b) {
    return {{"center", Serializer<Vector3>::Write(b.center)}, {"size", Serializer<Vector3>::Write(b.size())}};
}

void Serializer<Prefab>::Read(Prefab& value, const Json& json, LoadContext& context) {
    // Null stands for no template, matching what Write produces for an empty name.
    if (json.is_null()) {
        value = {};
        return;
    }
    if (!json.is_string()) context.Fail("expected a template name, got " + json.dump());
    std::string name = json.get<std::string>();
    // The name can only be checked when the context has resources; without them it is stored
    // unchecked.
    if (context.resources() && !context.resources()->HasTemplate(name)) context.Fail("no template named '" + name + "'");
    value = Prefab{name};
}

// Never returns null: an unset resolveObject and a path that finds nothing both end in the same
// error, so callers use the result directly.
GameObject* ResolveReference(const Json& json, LoadContext& context) {
    if (!json.is_string()) context.Fail("expected the path of an object, got " + json.dump());
    std::string path = json.get<std::string>();
    GameObject* object = context.resolveObject ? context.resolveObject(path) : nullptr;
    if (!object) context.Fail("no object at path '" + path + "'");
    return object;
}

// Needs a context with resources, since it asks them for the asset's path. Serializer<T*> calls it
// after LoadAssetForField, which has already refused a context without them.
void FailAssetType(const DataAsset& asset, const std::string& wanted, LoadContext& context) {
    context.Fail("asset '" + asset.name() + "' (" + context.resources()->AssetPath(asset.name()) + ") is a " +
                 asset.type().name + ", not a " + wanted);
}

DataAsset* LoadAssetForField(const Json& json, LoadContext& context) {
    if (!json.is_string()) context.Fail("expected a data asset name, got " + json.dump());
    if (!context.resources()) context.Fail("data assets cannot be loaded here");
    try {
        return context.resources()->LoadAssetOrThrow(json.get<std::string>());
    } catch (const DataError& e) {
        // Reports the asset's own loading error through the context of the field that refers to
        // it.
        context.Fail(e.what());
    }
}

}  // namespace mw
