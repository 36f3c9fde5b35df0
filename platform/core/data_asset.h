#pragma once
#include "platform/core/object.h"

namespace mw {

struct TypeInfo;

// Base of the data assets (level settings, skins, configurations) loaded by name.
class DataAsset : public Object {
public:
    virtual const TypeInfo& type() const = 0;
};

}  // namespace mw
