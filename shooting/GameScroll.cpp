/*
 * Runs the scroll that follows a shot: PerformScroll starts a delayed routine, UpdateScroll turns
 * the change in the level's ground row into a row count, and ScrollLevel either shifts everything
 * by that much or hands over to FixBubblePositions to pin it. The cell positions and the stored
 * height change at once, while the objects are tweened. SetGameInfo has to run first, as it
 * supplies the level and the cell list used here.
 */
#include "shooting/GameScroll.hpp"

#include "level/board/GameplayConstants.hpp"
#include "level/board/Level.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/tween/Tweens.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"
#include "shooting/ShootingScreen.hpp"

namespace qy {
namespace {

constexpr float kRowStep = GameplayConstants::TileHeightMultiplier;
constexpr float kTopLineAbove = 0.6f;

}  // namespace

void GameScroll::SetGameInfo(Level& lvl, float tileH, std::vector<std::vector<Vector2>>& positions,
                             Ref<GameObject> line, std::vector<Ref<GameObject>> levelLeaves) {
    // Kept as plain pointers: the level and the position list belong to the caller and must
    // outlive their use here.
    level_ = &lvl;
    tileHeight_ = tileH;
    tilePositions_ = &positions;
    topLine_ = line;
    leaves_ = std::move(levelLeaves);
    prevLevelGround = lvl.GetGround();
    PlayerPrefs::SetFloat(PrefKeys::ScrolledHeight.Name, 0.0f);
}

void GameScroll::PerformScroll() {
    if (pending_) StopCoroutine(pending_);
    pending_ = StartCoroutine(UpdateScrollAsync());
}

Routine GameScroll::UpdateScrollAsync() {
    // Locked before the wait, so input is held during the delay too, not just during the move.
    if (ShootingScreen* screen = FindShootingScreen(gameScreen.get())) screen->LockInput();
    co_await WaitForSeconds{kTriggerDelay};
    // Cleared before the scroll, so a PerformScroll from here on does not stop a routine that is
    // done waiting.
    pending_ = {};
    UpdateScroll();
}

void GameScroll::UpdateScroll() {
    // Drops a message still waiting from an earlier scroll, which would otherwise be posted as
    // well as the new one.
    CancelInvoke("SendMoveNextBubbleMsg");
    if (isScrollDisabled) {
        SendMoveNextBubbleMsg();
        return;
    }
    if (!level_) return;
    int ground = level_->GetGround();
    ScrollLevel(ground - prevLevelGround);
    prevLevelGround = ground;
    Invoke("SendMoveNextBubbleMsg", kNextBubbleDelay, [this] { SendMoveNextBubbleMsg(); });
}

float GameScroll::TopLimitY() const {
    Camera* cam = Camera::main();
    if (!cam) return 0.0f;
    float pixels = GameplayConstants::TopPivotHeight * static_cast<float>(cam->pixelHeight());
    return cam->ScreenToWorldPoint({0.0f, pixels}).y;
}

void GameScroll::AddScrolledHeight(float dy) {
    float stored = PlayerPrefs::GetFloat(PrefKeys::ScrolledHeight.Name, 0.0f);
    PlayerPrefs::SetFloat(PrefKeys::ScrolledHeight.Name, stored + dy);
    if (!tilePositions_) return;
    for (auto& row : *tilePositions_)
        for (Vector2& p : row) p.y += dy;
}

void GameScroll::ScrollLevel(int rows) {
    float delta = tileHeight_ * static_cast<float>(rows) * kRowStep;
    // The cells move first so that the test below sees where the top row would end up. With the
    // limit at 4.0 and a top row that would land at 3.6, the board is pinned and
    // FixBubblePositions adds the missing 0.4 to the cells.
    AddScrolledHeight(delta);
    if (!tilePositions_ || tilePositions_->empty() || tilePositions_->front().empty()) return;
    float y0 = tilePositions_->front().front().y;
    if (y0 <= TopLimitY()) {
        if (!isScrollDisabled) {
            FixBubblePositions(y0);
            isScrollDisabled = true;
        }
        return;
    }
    isScrollDisabled = false;
    if (level_)
        for (const auto& row : level_->Tiles)
            for (Bubble* bubble : row)
                if (bubble) MoveBy(bubble->gameObject(), delta);
    if (GameObject* line = topLine_.get()) MoveBy(*line, delta);
    for (const auto& leaf : leaves_)
        if (GameObject* l = leaf.get()) MoveBy(*l, delta);
}

void GameScroll::FixBubblePositions(float temptativePosY) {
    float topY = TopLimitY();
    if (level_) {
        // Targets are absolute, counted down from the limit by row index, so the result does not
        // depend on how high a bubble is now.
        for (std::size_t i = 0; i < level_->Tiles.size(); ++i)
            for (Bubble* bubble : level_->Tiles[i])
                if (bubble)
                    MoveToY(bubble->gameObject(),
                            topY - static_cast<float>(i) * tileHeight_ * kRowStep);
    }
    if (GameObject* line = topLine_.get()) MoveToY(*line, topY + tileHeight_ * kTopLineAbove);
    for (const auto& leaf : leaves_)
        if (GameObject* l = leaf.get()) MoveToY(*l, topY + tileHeight_);
    AddScrolledHeight(topY - temptativePosY);
}

void GameScroll::MoveBy(GameObject& object, float dy) {
    Vector2 p = object.transform().position();
    Tweens::Move(object.transform(), {p.x, p.y + dy}, GameplayConstants::LevelScrollSpeed);
}

void GameScroll::MoveToY(GameObject& object, float y) {
    Vector2 p = object.transform().position();
    Tweens::Move(object.transform(), {p.x, y}, GameplayConstants::LevelScrollSpeed);
}

void GameScroll::SendMoveNextBubbleMsg() {
    MessageCenter::SendMessage("MoveNextBubble");
}

void TopBound::Start() {
    if (GameObject* screen = GameObject::Find("GameScreen")) gameScreen = screen;
}

}  // namespace qy
