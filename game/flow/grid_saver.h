#pragma once
#include "platform/core/component.h"

namespace mw {

// What the lobby needs of the merge grid: storing every platform's unit before a level
// is loaded. The grid controller implements it.
class GridSaver : public Component {
public:
    virtual void SavedGrid() = 0;
};

}  // namespace mw
