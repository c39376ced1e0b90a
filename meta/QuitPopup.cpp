/*
 * Ends the application's run when the popup's quit handler is called.
 */
#include "meta/QuitPopup.hpp"

#include "platform/loop/Application.hpp"

namespace qy {

void QuitPopup::OnQuitPressed() {
    Application::Quit();
}

}  // namespace qy
