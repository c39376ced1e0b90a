/*
 * Works out world position, rotation and scale from local values along the parent chain, keeps the
 * results until they go stale, and edits the tree's links and child order. The readers fill the
 * cache on demand; local setters that see a changed value, and parent changes, drop it through
 * Invalidate. The world setters convert their target into the parent's space and pass it to the
 * local setters. SetParent ends in GameObject::OnHierarchyChanged, which may run component hooks.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.hpp"
#include "platform/debug/Assert.hpp"

namespace qy {
namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Scale, then rotate, then move, one level at a time up to the root. With position (10,0),
// rotation 90 and scale (2,2), local (1,0) becomes (2,0), then (0,2), then (10,2).
Vector2 Transform::TransformPoint(Vector2 local) const {
    Vector2 p = localPosition_ + Rotate(Vector2::Scale(local, localScale_), localRotation_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, starting from the root. An axis scaled to zero has no inverse
// and yields 0 instead of a division by zero.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    Vector2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector2 v = Rotate(inParent - localPosition_, -localRotation_);
    return {localScale_.x != 0.0f ? v.x / localScale_.x : 0.0f,
            localScale_.y != 0.0f ? v.y / localScale_.y : 0.0f};
}

// The masks differ because turning or scaling a transform moves its children's world positions but
// not its own. Children are visited even if nothing in self was kept: this transform may hold just
// its position, with a child's position kept on top of it.
void Transform::Invalidate(std::uint8_t self, std::uint8_t below) {
    // A value not kept has not been read since it last changed: the stamp moved then.
    if (worldKnown_ & self) ++worldStamp_;
    worldKnown_ &= static_cast<std::uint8_t>(~self);
    for (Transform* child : children_) child->InvalidateTree(below);
}

void Transform::InvalidateTree(std::uint8_t mask) {
    if (!(worldKnown_ & mask)) return;  // nothing below keeps it either
    ++worldStamp_;
    worldKnown_ &= static_cast<std::uint8_t>(~mask);
    for (Transform* child : children_) child->InvalidateTree(mask);
}

Vector2 Transform::position() const {
    if (worldKnown_ & kWorldPosition) return worldPosition_;
    if (parent_) {
        // TransformPoint caches nothing on its way up. If this position were kept while the
        // parent's was not, InvalidateTree would stop at the parent when a grandparent moved,
        // leaving a stale value here.
        parent_->position();  // the parent keeps its own first (see Invalidate)
        worldPosition_ = parent_->TransformPoint(localPosition_);
    } else {
        worldPosition_ = localPosition_;
    }
    worldKnown_ |= kWorldPosition;
    return worldPosition_;
}

void Transform::SetPosition(Vector2 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    if (worldKnown_ & kWorldRotation) return worldRotation_;
    // Angles add up without wrapping: 350 under a parent at 20 reads 370.
    worldRotation_ = parent_ ? parent_->rotation() + localRotation_ : localRotation_;
    worldKnown_ |= kWorldRotation;
    return worldRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vector2 Transform::lossyScale() const {
    if (worldKnown_ & kWorldScale) return worldScale_;
    // Multiplied per axis, ignoring rotation: a child turned 90 degrees under a parent scaled
    // (2,1) still reports (2,1), though its own x axis lies along the unscaled one.
    worldScale_ = parent_ ? Vector2::Scale(parent_->lossyScale(), localScale_) : localScale_;
    worldKnown_ |= kWorldScale;
    return worldScale_;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    ++layoutVersion_;
    Invalidate(kWorldAll, kWorldAll);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Both would corrupt the tree: a cycle never reaches a root, and a child of an object
    // already destroyed would point at it once it is freed. The hierarchy stays as it was.
    if (!QY_ASSERT(!newParent || !newParent->IsChildOf(*this),
                   "SetParent: " + owner_->name() + " cannot become its own ancestor"))
        return;
    if (!QY_ASSERT(!newParent || newParent->owner_->IsAlive(),
                   "SetParent: " + owner_->name() + " cannot join the destroyed object " +
                       newParent->owner_->name()))
        return;
    // Read while the old parent is still linked; after the detach these would be composed
    // differently.
    Vector2 worldPos = position();
    float worldRot = rotation();
    Vector2 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    ++layoutVersion_;
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    // A former root gets its cache dropped here, since DetachFromParent returns early without a
    // parent.
    Invalidate(kWorldAll, kWorldAll);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector2 ps = parent_ ? parent_->lossyScale() : Vector2::one();
        SetLocalScale(
            {ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f});
    }
    // Comes last so that hooks see the final links and local values.
    owner_->OnHierarchyChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as its own child, so SetParent also refuses a transform as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// An empty path returns this transform. The first child with a matching name is taken without
// backtracking, so "a/b" fails if the first of two "a" children lacks a "b".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    ++layoutVersion_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after removal: among three siblings the last is 2, so the 3 passed
    // by SetAsLastSibling is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

}  // namespace qy
