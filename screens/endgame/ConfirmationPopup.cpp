/*
 * Asks a yes-or-no question and runs the caller's action on yes. SetInfo supplies the type, texts
 * and action, and both it and Start apply the rating pictures, so either order works. Accepting
 * does not close the popup by itself; that is up to the action.
 */
#include "screens/endgame/ConfirmationPopup.hpp"

#include "services/AnalyticsManager.hpp"
#include "services/MessageCenter.hpp"

namespace qy {

void ConfirmationPopup::Start() {
    Popup::Start();
    if (confirmationType != ConfirmationType::evaluate) return;
    if (AcceeptBtn) AcceeptBtn->SetSprite(greenbutton);
    if (NoBtn) NoBtn->SetSprite(redbutton);
}

void ConfirmationPopup::SetInfo(ConfirmationType type, std::string primary, std::string secondary,
                                std::function<void()> onAccept, std::string yes, std::string no) {
    confirmationType = type;
    onAcceptAction = std::move(onAccept);
    if (primaryText) primaryText->SetText(std::move(primary));
    if (secondaryText) secondaryText->SetText(std::move(secondary));
    if (Ok) Ok->SetText(std::move(yes));
    if (No) No->SetText(std::move(no));
    // Set after Start has run (the popup opens first): the pictures follow the type now.
    if (type == ConfirmationType::evaluate) {
        if (AcceeptBtn) AcceeptBtn->SetSprite(greenbutton);
        if (NoBtn) NoBtn->SetSprite(redbutton);
    }
}

void ConfirmationPopup::OnAcceptButtonPressed() {
    if (isClosing()) return;
    // Both messages go out before the action, and also when no action was given.
    MessageCenter::SendMessage("ResetTxt");
    MessageCenter::SendMessage("RestartFreeBtn");
    // The action may close this popup (and others); keep it alive for the call.
    std::function<void()> action = onAcceptAction;
    if (action) action();
}

void ConfirmationPopup::Close() {
    if (isClosing()) return;
    if (confirmationType == ConfirmationType::evaluate) {
        // Sent once, since a repeated Close returns above. EvaluateYes starts false, so closing
        // counts as "close" unless it was set beforehand.
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->SendEvent(EvaluateYes ? "a_main_evaluate_yes" : "a_main_evaluate_close");
    }
    Popup::Close();
}

}  // namespace qy
