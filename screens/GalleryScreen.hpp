#pragma once

#include "screens/BaseScreen.hpp"

namespace qy {

class RectTransform;

// The art board: every sprite of the manifest on a grid with its key, in a scroll view,
// a button that opens the sample popup and one that goes to the effects page. Designers check the
// art with it, and tests check the renderer and the popup frame.
class GalleryScreen : public BaseScreen {
  public:
    static constexpr const char* kSamplePopup = "Popups/SamplePopup";
    static constexpr int kColumns = 4;
    static constexpr float kCellWidth = 250.0f;
    static constexpr float kCellHeight = 280.0f;
    static constexpr float kPictureBox = 170.0f;

    // Opens the sample popup as soon as the board is up (the "GalleryPopup" scene, so a
    // screenshot can show the popup over its backdrop).
    bool openPopupOnStart = false;

    void Start() override;
    void OpenSamplePopup();

  private:
    void BuildBoard(RectTransform& root);
    void BuildGrid(RectTransform& content);
    void BuildOpenButton(RectTransform& root);
};

}  // namespace qy
