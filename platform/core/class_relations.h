#pragma once
#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace mw {

// Whether a class derives from another, found once per pair of classes: a dynamic_cast across the
// shared libraries compares type names along the hierarchy every time.
class ClassRelations {
public:
    enum Answer : int8_t { kUnknown = 0, kDerives = 1, kUnrelated = 2 };

    static ClassRelations& Get();
    // A small number for the class, the same from every library.
    int IdOf(const std::type_info& type);
    // The kept answer for an object of class `objectClass` asked for class `askedClass`; kUnknown
    // until the caller stores one.
    Answer& AnswerFor(int objectClass, int askedClass) {
        std::vector<Answer>& row = answers_[static_cast<size_t>(objectClass)];
        if (row.size() <= static_cast<size_t>(askedClass)) row.resize(static_cast<size_t>(askedClass) + 1, kUnknown);
        return row[static_cast<size_t>(askedClass)];
    }

private:
    std::unordered_map<std::type_index, int> ids_;
    std::vector<std::vector<Answer>> answers_;  // by object class, then asked class
};

}  // namespace mw
