/*
 * Counts afresh on each call by walking the holders' children, so there is no running total to
 * keep in step with the board.
 */
#include "shooting/BubbleNum.hpp"

#include "level/bubbles/Bubble.hpp"
#include "platform/core/GameObject.hpp"

namespace qy {

int BubbleNum::intChangeNum() const {
    int count = 0;
    for (const auto& ref : holders) {
        GameObject* holder = ref.get();
        if (!holder) continue;
        for (Transform* child : holder->transform().children()) {
            GameObject& object = child->gameObject();
            if (!object.activeSelf() || object.transform().position().y <= kLowestBoardY) continue;
            // A child without a Bubble component still counts; only a bubble marked as leaving is
            // skipped.
            if (auto* bubble = object.GetComponent<Bubble>();
                bubble && (bubble->ExplodeOrFall || bubble->IsBeingDestroyed))
                continue;
            ++count;
        }
    }
    return count;
}

}  // namespace qy
