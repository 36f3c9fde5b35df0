/*
 * Enters the component in the PointerController's list at start and takes it out once, through
 * either Remove() or OnDestroy(), whichever comes first.
 */
#include "game/rider/bot_pointer.h"

#include "game/rider/pointer_controller.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(BotPointer);

void BotPointer::Start() {
    if (PointerController* controller = PointerController::Instance()) controller->AddToList(this);
}

void BotPointer::Remove() {
    if (removed_) return;
    removed_ = true;
    if (PointerController* controller = PointerController::Instance()) controller->RemoveFromList(this);
}

}  // namespace mw
