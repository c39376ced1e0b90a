#pragma once

#include <array>
#include <cstddef>

#include "platform/core/Component.hpp"
#include "platform/math/Rect.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Canvas;

// The interface layout of an object, beside its Transform: where its rectangle sits inside
// the parent's rectangle (anchors as fractions of the parent, a pivot as a fraction of its
// own size, an offset of the pivot from the anchors, and a size on top of the anchors'
// span). Units are canvas units (the 1080x1920 reference resolution, scaled by the canvas).
//
// The layout writes the Transform's local position (the pivot's place in the parent), so
// scale and rotation of the Transform and its parents apply to the drawing and the hit
// tests. Moving the Transform directly (a move tween) shifts anchoredPosition by the same
// amount, the way a mainstream engine treats a moved rect.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // Anchors and pivot to fill the parent exactly.
    void StretchToParent();
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The rectangle in the object's own space, relative to its pivot.
    Rect rect() const;
    Vector2 size() const { return {rect().width, rect().height}; }
    // Sets the size along one axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The four corners bottom-left, top-left, top-right, bottom-right. World space is screen
    // pixels for an overlay canvas and the camera's world units for a camera canvas.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The same corners in screen pixels (y up).
    std::array<Vector2, 4> GetScreenCorners() const;
    // The axis-aligned box around the screen corners.
    Rect screenRect() const;
    // Whether a screen point falls inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in the rectangle's own space (relative to the pivot).
    Vector2 ScreenToLocalPoint(Vector2 screen) const;

    // Writes the layout of this rect and its parents to their Transforms now. Queries above
    // do it themselves; the interface system does it for every canvas before drawing.
    void SyncLayout();

    // The canvas this rect is drawn by (the nearest one above it, itself included).
    Canvas* canvas() const;

    // The rectangle given the parent's rectangle, for walks that come down the tree and know
    // it already (saves asking every parent again). Not for a root canvas.
    Rect RectIn(const Rect& parentRect) const;

    // Rectangles and positions worked out anew since the program started. The layout keeps
    // its last answers and works one out again only when something it depends on changed
    // (anchors, pivot, size, position, the parent's rectangle, the screen), so a screen where
    // nothing changes adds nothing here.
    static long layoutComputations();

    // Looks at every rect's anchors, pivot, position and size for changes since the last
    // look (a rect made since counts as one). Written as plain fields, they have no other
    // signal; comparing them is far cheaper than walking the trees that hold them.
    static bool NoteFieldChanges();

    RectTransform();
    ~RectTransform() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    void Awake() override;

  private:
    friend class UiSystem;
    Rect ParentRect() const;
    Rect RootRect() const;
    Vector2 LocalPositionIn(const Rect& parentRect);
    void SyncSelf();
    void SyncSelfIn(const Rect& parentRect);

    Vector2 written_{};
    bool hasWritten_ = false;

    // The fields as NoteFieldChanges last saw them, and this rect's place in its list.
    struct Fields {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Fields fields() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    Fields seen_{};
    bool hasSeen_ = false;
    std::size_t slot_ = 0;

    // The last rectangle and what it was worked out from.
    struct RectInputs {
        Rect parent;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        bool operator==(const RectInputs&) const = default;
    };
    mutable RectInputs rectFrom_{};
    mutable Rect rect_{};
    mutable bool hasRect_ = false;
    // The last local position and what it was worked out from.
    struct PositionInputs {
        Rect parent;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition;
        bool operator==(const PositionInputs&) const = default;
    };
    PositionInputs positionFrom_{};
    Vector2 position_{};
    bool hasPosition_ = false;
};

}  // namespace qy
