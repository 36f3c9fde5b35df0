#include "game/flow/so_level_settings.h"

#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(SO_LevelSettings);

namespace {

void Fail(LoadContext& context, const char* field, const std::string& message) {
    FieldScope scope(context, field);
    context.Fail(message);
}

}  // namespace

// The gate sequence reads a delay for every gate and a current stop whenever a gate opens: stops
// rise, lie between 1 and the gate count, and the last one is the last gate.
void SO_LevelSettings::CheckLoaded(LoadContext& context) const {
    size_t gates = gateTypes.size();
    if (dilay.size() < gates) Fail(context, "dilay", Log::Cat("has ", dilay.size(), " delays for ", gates, " gates"));
    for (size_t i = 0; i < dilay.size(); ++i)
        if (dilay[i] < 0.0f) Fail(context, "dilay", Log::Cat("delay ", i, " is ", dilay[i], " s; a delay is 0 or more"));
    if (gates == 0) return;
    if (indexToStop.empty()) Fail(context, "indexToStop", Log::Cat("is empty; ", gates, " gates need a stop at ", gates));
    for (size_t i = 0; i < indexToStop.size(); ++i) {
        int previous = i == 0 ? 0 : indexToStop[i - 1];
        if (indexToStop[i] <= previous || indexToStop[i] > static_cast<int>(gates))
            Fail(context, "indexToStop",
                 Log::Cat("stop ", i, " is ", indexToStop[i], "; stops rise from 1 to the ", gates, " gates"));
    }
    if (indexToStop.back() != static_cast<int>(gates))
        Fail(context, "indexToStop", Log::Cat("ends at ", indexToStop.back(), "; the last stop is the last gate, ", gates));
    for (size_t i = 0; i < gates; ++i)
        if (static_cast<int>(gateTypes[i]) < 0 || static_cast<int>(gateTypes[i]) > 2)
            Fail(context, "gateTypes", Log::Cat("gate ", i, " is ", static_cast<int>(gateTypes[i]), "; a type is 0 to 2"));
}

}  // namespace mw
