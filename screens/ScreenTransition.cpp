/*
 * Leaves the current scene by clearing the message bus and then asking Transition for the next
 * one.
 */
#include "screens/ScreenTransition.hpp"

#include "screens/Transition.hpp"
#include "services/MessageCenter.hpp"

namespace qy {

void ScreenTransition::PerformTransition() {
    MessageCenter::ClearALLMessageListener();
    // Color is the member here, not the type.
    Transition::LoadLevel(Scene, Duration, Color);
}

}  // namespace qy
