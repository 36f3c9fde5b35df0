/*
 * Turns the loader's current position into error text, which Fail throws as a DataError.
 */
#include "platform/core/load_context.h"

namespace mw {

// With file a.json, objects Root and Arm, and fields pos and x, this gives: a.json: object
// 'Root/Arm': field 'pos.x'. An empty stack adds nothing.
std::string LoadContext::Where() const {
    std::string where = file_;
    if (!objects_.empty()) {
        where += ": object '";
        for (size_t i = 0; i < objects_.size(); ++i) where += (i ? "/" : "") + objects_[i];
        where += "'";
    }
    if (!fields_.empty()) {
        where += ": field '";
        for (size_t i = 0; i < fields_.size(); ++i) where += (i ? "." : "") + fields_[i];
        where += "'";
    }
    return where;
}

void LoadContext::Fail(const std::string& message) const { throw DataError(Where() + ": " + message); }

}  // namespace mw
