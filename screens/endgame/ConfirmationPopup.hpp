#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

enum class ConfirmationType { restart = 0, quit = 1, evaluate = 2 };

// A yes-or-no question: restarting or quitting a level (each costs a life), or the rating
// question after a win.
class ConfirmationPopup : public Popup {
  public:
    Ref<Text> primaryText, secondaryText, Ok, No;
    // The rating question shows its answers green and red.
    std::string greenbutton = "button_green";
    std::string redbutton = "button_red";
    Ref<Image> AcceeptBtn, NoBtn;
    std::function<void()> onAcceptAction;
    ConfirmationType confirmationType = ConfirmationType::restart;
    bool EvaluateYes = false;

    void Start() override;
    void SetInfo(ConfirmationType type, std::string primary, std::string secondary,
                 std::function<void()> onAccept, std::string yes, std::string no);
    void OnAcceptButtonPressed();
    void Close() override;
};

}  // namespace qy
