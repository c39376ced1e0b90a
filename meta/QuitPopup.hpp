#pragma once

#include "screens/Popup.hpp"

namespace qy {

// "Leave the game?" on the desktop map: Escape opens it, Quit ends the run (everything is
// already stored), Stay closes it.
class QuitPopup : public Popup {
  public:
    void OnQuitPressed();
};

}  // namespace qy
