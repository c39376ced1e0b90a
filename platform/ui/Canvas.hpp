#pragma once

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/UiListSlot.hpp"

namespace qy {

class RectTransform;

// The root of an interface tree. A root canvas covers the screen and scales its contents
// from the reference resolution, matching the width, the height or a blend of the two
// (0 width, 1 height, in between on a logarithmic scale). Canvases draw above the world
// sprites, in order of sortingOrder (then creation order). A canvas below another canvas is
// part of it unless overrideSorting gives it its own place in that order.
class Canvas : public Component {
  public:
    enum class RenderMode {
        ScreenSpaceOverlay,  // world corners are screen pixels
        ScreenSpaceCamera,   // world corners are the main camera's world units
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    // Canvases that do not take pointer events are skipped by the ray cast.
    bool raycastTarget = true;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // A canvas with no canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas that decides this one's drawing order: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    RectTransform& rectTransform() const;
    std::uint64_t creationIndex() const { return creationIndex_; }

    // Puts a root canvas over the whole screen (run before every layout pass).
    void FitScreen();

    // The nearest canvas on the object or above it, or nullptr.
    static Canvas* Of(const GameObject& object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiSystem;
    UiListSlot uiSlot_;
    std::uint64_t creationIndex_ = 0;
    // The last scale and the screen and settings it was worked out for.
    struct ScaleInputs {
        int width, height;
        Vector2 reference;
        float match;
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs scaleFrom_{};
    mutable float scale_ = 1.0f;
    mutable bool hasScale_ = false;
};

}  // namespace qy
