/*
 * Scales the turn by the frame's delta time: 90 degrees per second over 0.5 s gives 45 degrees.
 */
#include "platform/render/spinner.h"

#include "platform/core/serializer.h"
#include "platform/core/time.h"

namespace mw {

MW_REGISTER_TYPE(Spinner);

void Spinner::Update() { transform()->Rotate(axis, degreesPerSecond * Time::deltaTime(), Space::Self); }

}  // namespace mw
