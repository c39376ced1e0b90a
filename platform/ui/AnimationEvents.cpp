/*
 * Holds the one installed event sink in a function-local static, null until Install sets it; a
 * replaced sink is not deleted.
 */
#include "platform/ui/AnimationEvents.hpp"

namespace qy {
namespace {

AnimationEventSink*& Slot() {
    static AnimationEventSink* sink = nullptr;
    return sink;
}

}  // namespace

AnimationEventSink* AnimationEventSink::Installed() {
    return Slot();
}

void AnimationEventSink::Install(AnimationEventSink* sink) {
    Slot() = sink;
}

}  // namespace qy
