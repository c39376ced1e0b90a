/*
 * Forwards each building call to the sequence's core, looked up afresh every time through the weak
 * handle. When the lookup gives nothing the call does nothing, yet it still returns the handle, so
 * a chain of calls carries on.
 */
#include "platform/tween/Sequence.hpp"

namespace qy {

Sequence::Sequence(std::weak_ptr<SequenceCore> core)
    : Tween(std::weak_ptr<TweenCore>(core.lock())) {}

std::shared_ptr<SequenceCore> Sequence::Seq() const {
    // The static cast relies on the constructor, which accepts only a SequenceCore.
    auto c = Live();
    return c ? std::static_pointer_cast<SequenceCore>(c) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto s = Seq()) s->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = Seq()) s->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto s = Seq()) s->Insert(at, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = Seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto s = Seq()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto s = Seq()) s->InsertCallback(at, std::move(fn));
    return *this;
}

}  // namespace qy
