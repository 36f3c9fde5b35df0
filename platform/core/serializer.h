#pragma once
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/data_asset.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"
#include "platform/math/animation_curve.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/layer_mask.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mw {

// A JSON integer that fits the range, else a loading error naming the range.
long long ReadInteger(const Json& json, long long lowest, long long highest, LoadContext& context);
// A JSON number that is finite and fits a float, else a loading error.
double ReadFinite(const Json& json, double largest, LoadContext& context);

// The C++ name of a type without its namespaces ("EngineConfig"), for messages.
std::string ReadableTypeName(const std::type_info& type);

// Reads and writes one field type of the data files. Specialise it for new field types.
// Records (types with a Reflect) are JSON objects of their fields. Every number is
// checked where it is read: an integer within its type, a float finite and within
// float range.
template <class T>
struct Serializer {
    static void Read(T& value, const Json& json, LoadContext& context) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) context.Fail("expected true or false, got " + json.dump());
            value = json.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>, "no unsigned 64-bit fields");
            value = static_cast<T>(
                ReadInteger(json, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), context));
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(ReadFinite(json, std::numeric_limits<float>::max(), context));
        } else if constexpr (std::is_enum_v<T>) {
            using Number = std::underlying_type_t<T>;
            if (!json.is_number_integer()) context.Fail("expected the enumeration's number, got " + json.dump());
            value = static_cast<T>(
                ReadInteger(json, std::numeric_limits<Number>::lowest(), std::numeric_limits<Number>::max(), context));
        } else if constexpr (Reflectable<T>) {
            ReadRecord(&value, TypeInfoOf<T>(ReadableTypeName(typeid(T)).c_str()), json, context);
        } else {
            static_assert(sizeof(T) == 0, "no Serializer for this field type");
        }
    }
    static Json Write(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (Reflectable<T>) {
            Json out = Json::object();
            for (const FieldInfo& f : TypeInfoOf<T>(ReadableTypeName(typeid(T)).c_str()).fields) {
                out[f.name] = f.write(&value);
            }
            return out;
        } else {
            return Json(value);
        }
    }
};

// Sets the fields named in json on a record or object; an unknown name is an error.
void ReadRecord(void* object, const TypeInfo& type, const Json& json, LoadContext& context,
                const std::vector<std::string>& skipKeys = {});

template <>
struct Serializer<std::string> {
    static void Read(std::string& value, const Json& json, LoadContext& context);
    static Json Write(const std::string& value) { return value; }
};

template <>
struct Serializer<Vector2> {
    static void Read(Vector2& value, const Json& json, LoadContext& context);
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct Serializer<Vector3> {
    static void Read(Vector3& value, const Json& json, LoadContext& context);
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Euler angles in degrees [x, y, z], or [x, y, z, w].
template <>
struct Serializer<Quaternion> {
    static void Read(Quaternion& value, const Json& json, LoadContext& context);
    static Json Write(const Quaternion& q);
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB[AA]".
template <>
struct Serializer<Color> {
    static void Read(Color& value, const Json& json, LoadContext& context);
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// [[time, value, inTangent, outTangent], ...]; keys of two numbers get the slopes of straight segments.
template <>
struct Serializer<AnimationCurve> {
    static void Read(AnimationCurve& value, const Json& json, LoadContext& context);
    static Json Write(const AnimationCurve& curve);
};

// A number (the bit mask) or a list of layer names.
template <>
struct Serializer<LayerMask> {
    static void Read(LayerMask& value, const Json& json, LoadContext& context);
    static Json Write(const LayerMask& mask) { return mask.value; }
};

template <>
struct Serializer<Bounds> {
    static void Read(Bounds& value, const Json& json, LoadContext& context);
    static Json Write(const Bounds& b);
};

// A template by its asset name.
template <>
struct Serializer<Prefab> {
    static void Read(Prefab& value, const Json& json, LoadContext& context);
    static Json Write(const Prefab& p) { return p.name.empty() ? Json() : Json(p.name); }
};

template <class T>
struct Serializer<std::vector<T>> {
    static void Read(std::vector<T>& value, const Json& json, LoadContext& context) {
        if (!json.is_array()) context.Fail("expected a list, got " + json.dump());
        value.clear();
        value.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            std::string field = "[";  // built in steps: gcc 12 warns falsely on "[" + std::string
            field += std::to_string(i);
            field += ']';
            FieldScope scope(context, field);
            Serializer<T>::Read(value[i], json[i], context);
        }
    }
    static Json Write(const std::vector<T>& value) {
        Json out = Json::array();
        for (const T& item : value) out.push_back(Serializer<T>::Write(item));
        return out;
    }
};

// Finds the object a reference path names inside the file being loaded.
GameObject* ResolveReference(const Json& json, LoadContext& context);

// A reference to an object, or to a component on it, by its path in the same file.
template <class T>
struct Serializer<Ref<T>> {
    static void Read(Ref<T>& value, const Json& json, LoadContext& context) {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        GameObject* object = ResolveReference(json, context);
        if constexpr (std::is_same_v<T, GameObject>) {
            value = object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            value = object->transform();
        } else {
            T* component = object->GetComponent<T>();
            if (!component) context.Fail("'" + json.get<std::string>() + "' has no such component");
            value = component;
        }
    }
    static Json Write(const Ref<T>& value) { return value ? Json(value->name()) : Json(); }
};

// A data asset by its name.
DataAsset* LoadAssetForField(const Json& json, LoadContext& context);
// The refusal of an asset of another type than the field's, naming the asset's file.
[[noreturn]] void FailAssetType(const DataAsset& asset, const std::string& wanted, LoadContext& context);

template <class T>
    requires std::is_base_of_v<DataAsset, T>
struct Serializer<T*> {
    static void Read(T*& value, const Json& json, LoadContext& context) {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        DataAsset* asset = LoadAssetForField(json, context);
        value = dynamic_cast<T*>(asset);
        if (!value) FailAssetType(*asset, ReadableTypeName(typeid(T)), context);
    }
    static Json Write(T* const& value) { return value ? Json(value->name()) : Json(); }
};

}  // namespace mw
