#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/tween/PathTween.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenBlocks.hpp"
#include "platform/tween/ValueTween.hpp"

namespace qy {

class Transform;
class SpriteRenderer;

// Making tweens on the current engine's TweenManager. Every tween starts at once (after
// its delay), eases out-quad unless told otherwise, and is tied to the object it changes:
// when that object (or component) is destroyed, the tween dies quietly.
//
// Any other property is a three-line wrapper over To(): pass the component as target and
// capture it raw in the getter and setter (they are never called once it is gone):
//
//   Tween FillAmount(Image& image, float to, float duration) {
//       return Tweens::To<float>(&image, [&image] { return image.fillAmount(); },
//                                [&image](float v) { image.SetFillAmount(v); }, to, duration);
//   }
//
// Vector2 (sizes, anchors) and Color (tints, text colours) work the same way. The interface
// ones (images, texts, canvas groups, rect layout) are in platform/ui/UiTweens.
class Tweens {
  public:
    // Generic tween of a float, Vector2 or Color. target may be nullptr (tied to nothing).
    template <TweenValue T>
    static Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue,
                    float duration) {
        auto core =
            std::allocate_shared<ValueTween<T>>(TweenAllocator<ValueTween<T>>{}, std::move(getter),
                                                std::move(setter), endValue, duration);
        return Register(std::move(core), target);
    }

    // Transform moves: world position, one world axis, local position, one local axis.
    static Tween Move(Transform& t, Vector2 to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vector2 to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    // Move(t, delta, duration).SetRelative(): by an offset from where the move starts.
    static Tween MoveBy(Transform& t, Vector2 delta, float duration);
    static Tween LocalMoveBy(Transform& t, Vector2 delta, float duration);
    // Along a Catmull-Rom curve through the points (see PathTween).
    static Tween Path(Transform& t, std::vector<Vector2> points, float duration,
                      PathSpace space = PathSpace::World);
    static Tween LocalPath(Transform& t, std::vector<Vector2> points, float duration) {
        return Path(t, std::move(points), duration, PathSpace::Local);
    }
    // Local scale, uniform or per axis.
    static Tween Scale(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, Vector2 to, float duration);
    // Z rotation in degrees, world or local.
    static Tween Rotate(Transform& t, float degrees, float duration);
    static Tween LocalRotate(Transform& t, float degrees, float duration);
    // Sprite tint: alpha alone, or the whole colour.
    static Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
    static Tween ColorTo(SpriteRenderer& sprite, Color to, float duration);

    // An empty sequence, playing from this frame (see Sequence).
    static Sequence NewSequence();

    // Kill the top-level tweens with this id; with complete each jumps to its end and runs
    // OnComplete first. Returns how many were killed.
    static int Kill(std::string_view id, bool complete = false);
    // Kill the tweens on this object or component, and the sequences holding one.
    static int KillTarget(const Object* target, bool complete = false);
    static int KillTarget(const Transform& t, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(std::string_view id);
    static bool IsTweening(const Object* target);

  private:
    static Tween Register(std::shared_ptr<TweenCore> core, const Object* target);
};

}  // namespace qy
