/*
 * Opens the wheel through the map screen, or does nothing without one.
 */
#include "meta/SpinButton.hpp"

#include "meta/LevelScreen.hpp"

namespace qy {

void SpinButton::OpenSpinPopup() {
    if (LevelScreen* screen = LevelScreen::Find()) screen->OpenSpin();
}

}  // namespace qy
