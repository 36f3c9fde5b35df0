#pragma once
#include "platform/core/object.h"

namespace mw {

class LoadContext;
struct TypeInfo;

// Base of the data assets (level settings, skins, configurations) loaded by name.
class DataAsset : public Object {
public:
    virtual const TypeInfo& type() const = 0;
    // Called once every field is read: a value that is wrong only together with others fails here,
    // through context.Fail.
    virtual void CheckLoaded(LoadContext& /*context*/) const {}
};

}  // namespace mw
