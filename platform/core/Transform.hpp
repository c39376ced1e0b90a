#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

class GameObject;

// Position, z rotation (degrees, counter-clockwise) and scale of an object relative to its
// parent, and the ordered list of its children. World values are composed through the
// parents on demand.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 p) {
        if (feedsLayout_ && !(p == localPosition_)) ++layoutVersion_;
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Invalidate(kWorldPosition, kWorldPosition);
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        if (SameBits(degrees, localRotation_)) return;
        localRotation_ = degrees;
        Invalidate(kWorldRotation, kWorldPosition | kWorldRotation);
    }
    Vector2 localScale() const { return localScale_; }
    void SetLocalScale(Vector2 s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        Invalidate(kWorldScale, kWorldPosition | kWorldScale);
    }

    Vector2 position() const;
    void SetPosition(Vector2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // The accumulated scale of this transform and its parents.
    Vector2 lossyScale() const;
    void Translate(Vector2 delta) { SetPosition(position() + delta); }

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    // Moves whenever one of the world values above may have changed since they were all
    // last read: one who read all three and sees the same count again may keep what it read.
    std::uint32_t worldStamp() const { return worldStamp_; }

    Transform* parent() const { return parent_; }
    // Moves this transform under a new parent (nullptr: to the root) as its last child.
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a path of child names, "a/b/c". Inactive children count.
    Transform* Find(std::string_view path) const;

    // A count that moves whenever something the interface layout reads from transforms may
    // have changed: the local position of a transform that feeds the layout, a parent, the
    // order of children, an object turned on or off. A layout that saw the same count has
    // nothing new to read here.
    static std::uint64_t layoutVersion() { return layoutVersion_; }
    static void NoteLayoutChange() { ++layoutVersion_; }
    // Set by the interface layout on the transforms it places.
    void SetFeedsLayout(bool on) { feedsLayout_ = on; }

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

  private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();

    // World values are kept once worked out, until a local value of this transform or of a
    // parent changes, or the parent does. They are worked out exactly as without the cache
    // (the same walk up the parents), so a cached value is the same to the last bit. A value
    // is kept here only while the parent keeps its own, so a change stops going down the tree
    // where the value is already gone.
    static constexpr std::uint8_t kWorldPosition = 1, kWorldRotation = 2, kWorldScale = 4,
                                  kWorldAll = 7;
    // Drops `self` of this transform and `below` of every descendant.
    void Invalidate(std::uint8_t self, std::uint8_t below);
    void InvalidateTree(std::uint8_t mask);
    // Equal to the bit, so a value written again unchanged keeps the cache (a signed zero is
    // a change: it can show through the sums).
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector2 localPosition_{};
    float localRotation_ = 0.0f;
    Vector2 localScale_ = Vector2::one();
    bool feedsLayout_ = false;
    mutable std::uint8_t worldKnown_ = 0;
    std::uint32_t worldStamp_ = 0;
    mutable float worldRotation_ = 0.0f;
    mutable Vector2 worldPosition_{};
    mutable Vector2 worldScale_{};
    static inline std::uint64_t layoutVersion_ = 0;
};

}  // namespace qy
