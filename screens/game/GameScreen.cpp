/*
 * Runs one play of a level on screen, from loading its record to the popup that ends it. Start
 * measures a tile, builds the board and hands it to the rules, scroll, shooter and queue, then
 * plays the camera intro, after which the goals popup opens and input is released. The ends of a
 * play are coroutines that wait, settle the stars, life or offer, and only then open their popup.
 * CanPlayerShoot combines the input lock, the open popups, the queue and the rules' state.
 * OnGameRestarted clears the play and schedules the intro again.
 */
#include "screens/game/GameScreen.hpp"

#include <algorithm>

#include "audio/SoundPlayer.hpp"
#include "economy/CheckForFreeLives.hpp"
#include "level/board/BoardPlacement.hpp"
#include "level/board/GameplayConstants.hpp"
#include "level/bubbles/Bubble.hpp"
#include "level/bubbles/CloudCover.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/bubbles/IceCover.hpp"
#include "level/bubbles/Leaf.hpp"
#include "level/content/FileUtils.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/GameLogic.hpp"
#include "rules/GoalRules.hpp"
#include "rules/widgets/GameUi.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "rules/widgets/ScoreWidget.hpp"
#include "screens/Popup.hpp"
#include "screens/endgame/EndGamePopups.hpp"
#include "screens/endgame/OutOfBubblesPopup.hpp"
#include "screens/endgame/PausePopup.hpp"
#include "screens/game/LevelGoalsPopup.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"
#include "shooting/GameScroll.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/StarEnergy.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {

// Both methods are registered by name because AfterIntro and OnGameRestarted schedule them with
// Invoke and a name alone.
GameScreen::GameScreen() {
    RegisterInvokable("UnlockInput", [this] { UnlockInput(); });
    RegisterInvokable("ShowCamera", [this] { ShowCamera(); });
}

// The order matters: the tile size is needed to lay out the board, the level record to set up the
// booster row and background, and the finished board for the height where the intro begins.
// started_ is set late so that Update leaves the camera alone until there is a board to refit, and
// it tells OnDestroy that the Win listener was added.
void GameScreen::Start() {
    BaseScreen::Start();
    if (!maincamera) maincamera = Camera::main();
    MeasureTile();
    InitializePools();
    InitializeLevel();
    if (inGameBoostersWidget) inGameBoostersWidget->Initialize(GameConfig, levelInfo);
    ShowBackground();
    MessageCenter::AddMsgListener("Win", this, &GameScreen::OnWin);
    continuePrice_.Reset();
    RestartNum = continuePrice_.multiplier();
    started_ = true;
    ShowCamera();
}

// Refits only when the view's pixel size differs from the one last fitted. During the intro the
// tween owns the camera, so a resize has to wait; the sizes still differ once introRunning_
// clears, and the next Update catches up.
void GameScreen::Update() {
    Camera* cam = maincamera.get();
    if (!cam || !started_ || introRunning_) return;
    if (cam->pixelWidth() == fittedWidth_ && cam->pixelHeight() == fittedHeight_) return;
    RefitView();
}

void GameScreen::RefitView() {
    Camera* cam = maincamera.get();
    if (!cam) return;
    fittedWidth_ = cam->pixelWidth();
    fittedHeight_ = cam->pixelHeight();
    // Fit a copy, then move the camera so the new base line lands on the one the board was
    // built on: cells, rules and scroll keep their world positions.
    ScreenLayoutInfo fitted = layout_;
    BoardPlacement::FitCamera(*cam, fitted, TopStripPixels());
    Vector2 at = cam->transform().position();
    // If the board's base line is at -3 and the new fit puts it at -2.5, the camera moves down by
    // 0.5. layout_ itself stays as built, so each resize is measured against the same line.
    cam->transform().SetPosition({at.x, at.y + (layout_.BaseLineY - fitted.BaseLineY)});
    CameraStartPos = cam->transform().position();
    ShowBackground();
    if (Shooter) Shooter->PlaceWalls();
    if (PlayerBubbles) PlayerBubbles->SnapToSlots();
}

void GameScreen::OnDestroy() {
    if (started_) MessageCenter::RemoveMsgListener("Win", this, &GameScreen::OnWin);
}

// A tile is the picture's size times its local scale: 1.28 at a scale of 0.5 gives 0.64. The
// picture is looked for on the bubble's first child, and the borrowed bubble goes back to the pool
// even when none is found. The tile size then keeps its earlier value.
void GameScreen::MeasureTile() {
    // The size of the black bubble's picture: every colour bubble has the same.
    ObjectPool* pool =
        BubblePool ? BubblePool->GetColorBubblePool(ColorBubbleType::Black) : nullptr;
    GameObject* sample = pool ? pool->GetObject() : nullptr;
    SpriteRenderer* picture = nullptr;
    if (sample && sample->transform().childCount() > 0)
        picture = sample->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
    if (picture) {
        Vector2 size = picture->size();
        Vector2 scale = picture->transform().localScale();
        tileWidth = size.x * scale.x;
        tileHeight = size.y * scale.y;
    } else {
        Debug::LogError("game screen: no black bubble picture to measure the board by");
    }
    if (sample) pool->ReturnObject(sample);
}

void GameScreen::InitializePools() {
    if (FxPool)
        for (ObjectPool* pool : FxPool->AllPools()) pool->Initialize();
    if (ScoreTextPool) ScoreTextPool->Initialize();
}

void GameScreen::ShowBackground() {
    if (!BackgroundImage) return;
    if (!levelInfo.BackgroundSprite.empty()) BackgroundImage->SetSprite(levelInfo.BackgroundSprite);
    if (!maincamera) return;
    // Cover the view, keeping the picture's shape.
    Rect view = maincamera->ViewRect();
    BackgroundImage->SetSize({1.0f, 1.0f});
    Vector2 own = BackgroundImage->spriteInfo() ? BackgroundImage->spriteInfo()->size
                                                : Vector2{view.width, view.height};
    // The larger ratio covers both directions: a 4 by 8 picture in a 9 by 16 view gives 2.25 and
    // 2, so it is drawn 9 by 18 and the extra height falls outside. Without sprite info the view's
    // own size is used, at a scale of 1.
    float scale = std::max(view.width / own.x, view.height / own.y);
    BackgroundImage->SetSize(own * scale);
}

void GameScreen::InitializeLevel() {
    int n =
        PlayerPrefs::GetInt(PrefKeys::LastSelectedLevel.Name, PrefKeys::LastSelectedLevel.Default);
    if (n == 0) n = LevelNum;
    std::optional<LevelInfo> loaded = FileUtils::LoadLevel(n);
    if (!loaded) {
        // The map never starts a level without a record; a hand-set key or a --level beyond
        // the shipped set falls back to the scene's own level instead of an empty board.
        Debug::LogError("game screen: no level " + std::to_string(n) + "; playing level " +
                        std::to_string(LevelNum));
        loaded = FileUtils::LoadLevel(LevelNum);
        if (!loaded) return;
    }
    levelInfo = std::move(*loaded);
    level = qy::Level(levelInfo.Rows, levelInfo.Columns);
    // The factory is told of the level before the board asks it for bubbles, and is shown the
    // board once it is filled, so these three calls must keep their order.
    if (BubbleFactory) BubbleFactory->PreLevelInitialize(levelInfo);
    CreateLevel();
    if (BubbleFactory) BubbleFactory->PostLevelInitialize(level);
    if (Shooter) Shooter->Initialize(tileHeight);
    if (GameUi && GameUi->ScoreWidget)
        GameUi->ScoreWidget->Fill(levelInfo.Star1Score, levelInfo.Star2Score, levelInfo.Star3Score);
    if (LevelGoalsWidget) {
        std::vector<Ref<ObjectPool>> none;
        LevelGoalsWidget->Initialize(
            levelInfo.Goals, BubbleFactory ? BubbleFactory->RandomizedColorBubblePools : none);
    }
    if (PlayerBubbles) PlayerBubbles->Initialize(levelInfo);
    if (GameLogic) {
        std::vector<Ref<Leaf>> leafList;
        for (auto& leaf : leaves)
            leafList.emplace_back(leaf ? leaf->GetComponent<Leaf>() : nullptr);
        GameLogic->gameScreen = this;
        GameLogic->SetGameInfo(level, levelInfo, layout_, tilePositions, std::move(leafList));
    }
    if (GameScroll) GameScroll->SetGameInfo(level, tileHeight, tilePositions, topLine, leaves);
}

// Measures the board, fits the camera to it and fills level.Tiles from the record. The layout must
// be measured before positions are taken from it, and the line and leaves come last because they
// are placed by the height of the top row's bubbles.
void GameScreen::CreateLevel() {
    layout_ = BoardPlacement::Measure(tileWidth, tileHeight, levelInfo.Rows, levelInfo.Columns);
    if (maincamera) {
        BoardPlacement::FitCamera(*maincamera, layout_, TopStripPixels());
        fittedWidth_ = maincamera->pixelWidth();
        fittedHeight_ = maincamera->pixelHeight();
    }
    totalWidth = layout_.TotalWidth;
    totalHeight = layout_.TotalHeight;
    tilePositions = BoardPlacement::TilePositions(layout_, levelInfo.Rows, levelInfo.Columns);
    for (int r = 0; r < level.Rows && r < static_cast<int>(levelInfo.Tiles.size()); ++r) {
        const auto& row = levelInfo.Tiles[static_cast<std::size_t>(r)].Tiles;
        // The record may hold fewer tiles than the row has room for: 9 entries in a width of 11
        // fill columns 0 to 8.
        int width = std::min(level.WidthOf(r), static_cast<int>(row.size()));
        for (int c = 0; c < width; ++c) {
            Bubble* bubble = BubbleFactory
                                 ? BubbleFactory->CreateBubble(row[static_cast<std::size_t>(c)])
                                 : nullptr;
            if (!bubble) continue;
            bubble->transform().SetPosition(
                tilePositions[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            level.Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = bubble;
            bubble->Row = r;
            bubble->Column = c;
        }
    }
    DrawTopLine();
    DrawTopLeaves();
}

// In a view 1920 pixels high, a bar whose lower edge is at 1720 takes a strip of 200. A missing
// bar, canvas or camera reserves nothing, and the clamp does the same for a bar wholly above the
// view.
float GameScreen::TopStripPixels() const {
    if (!canvas || !maincamera) return 0.0f;
    Transform* bar = canvas->transform().Find("TopBar");
    if (!bar) return 0.0f;
    Rect r = RectTransform::Of(bar->gameObject()).screenRect();
    // Screen pixels run up from the bottom; the strip reaches down to its lower edge.
    return std::max(0.0f, static_cast<float>(maincamera->pixelHeight()) - r.y);
}

// The first bubble present in row 0 gives the height for the whole row. An empty top row gives 0.
float GameScreen::GetTopRowHeight() const {
    if (level.Tiles.empty()) return 0.0f;
    for (Bubble* bubble : level.Tiles.front())
        if (bubble) return bubble->transform().position().y;
    return 0.0f;
}

void GameScreen::DrawTopLine() {
    if (TopLineTemplate.empty()) return;
    auto source = Resources::LoadTemplate(TopLineTemplate);
    GameObject* line = Instantiate(source);
    if (!line) return;
    Vector2 at = line->transform().position();
    line->transform().SetPosition({at.x, GetTopRowHeight() + tileHeight * kTopLineRaise});
    topLine = line;
}

// Leaves appear only when a goal asks for them, one tile above the top row. The list then gets one
// entry per column, null where there is no top bubble or no leaf to take, so that leaves[c]
// belongs to column c.
void GameScreen::DrawTopLeaves() {
    leaves.clear();
    bool wanted = std::any_of(levelInfo.Goals.begin(), levelInfo.Goals.end(), [](const auto& g) {
        return std::holds_alternative<CollectLeavesGoal>(g);
    });
    if (!wanted || level.Tiles.empty()) return;
    ObjectPool* pool = BubblePool ? BubblePool->LeafPool.get() : nullptr;
    for (int c = 0; c < levelInfo.Columns; ++c) {
        Bubble* top = level.GetTile(0, c);
        GameObject* leaf = (top && pool) ? pool->GetObject() : nullptr;
        if (leaf) {
            if (auto* component = leaf->GetComponent<Leaf>()) component->FxPool = FxPool;
            leaf->transform().SetPosition(
                {tilePositions[0][static_cast<std::size_t>(c)].x, GetTopRowHeight() + tileHeight});
        }
        leaves.emplace_back(leaf);
    }
}

bool GameScreen::ReducedMotion() {
    return PlayerPrefs::GetInt(PrefKeys::ReducedMotion.Name, PrefKeys::ReducedMotion.Default) != 0;
}

// Slides the view from the top row to where the fitted camera stands, which is saved first as the
// tween's end point. Interface and input are off meanwhile. With reduced motion the camera stays
// put, and a timed call leads to the same AfterIntro.
void GameScreen::ShowCamera() {
    if (canvas) canvas->gameObject().SetActive(false);
    LockInput();
    if (!maincamera) return;
    Transform& cam = maincamera->transform();
    CameraStartPos = cam.position();
    introRunning_ = true;
    if (ReducedMotion()) {
        Invoke("AfterIntro", kReducedIntroDuration, [this] { AfterIntro(); });
        return;
    }
    cam.SetPosition({CameraStartPos.x, GetTopRowHeight()});
    Tweens::Move(cam, CameraStartPos, kIntroDuration).SetEase(Ease::InOutSine).OnComplete([this] {
        AfterIntro();
    });
}

// Clearing introRunning_ lets Update refit the view again. The unlock follows after a delay, and
// even then CanPlayerShoot refuses while a popup is open.
void GameScreen::AfterIntro() {
    introRunning_ = false;
    Request("Popups/LevelGoalsPopup");
    OpenPopup<LevelGoalsPopup>("Popups/LevelGoalsPopup",
                               [this](LevelGoalsPopup& popup) { popup.SetGoals(levelInfo); });
    if (canvas) canvas->gameObject().SetActive(true);
    if (StarEnergy) StarEnergy->SetTargetPos();
    if (PlayerBubbles) PlayerBubbles->BirthFirstBubble();
    Invoke("UnlockInput", kUnlockAfterIntro);
}

// Every condition must hold: a bubble left, no input lock, a started game and no open popup.
// Without a queue or rules the answer is no.
bool GameScreen::CanPlayerShoot() const {
    bool shotsLeft = PlayerBubbles && PlayerBubbles->NumBubblesLeft > 0;
    bool started = GameLogic && GameLogic->GameStarted();
    return shotsLeft && !IsInputLockedFlag && started && CurrentPopups.empty();
}

void GameScreen::LockInput() {
    IsInputLockedFlag = true;
}

void GameScreen::UnlockInput() {
    // A void chain holds the lock until its last step; the rules unlock then.
    if (GameLogic && GameLogic->IsChainingVoids()) return;
    IsInputLockedFlag = false;
}

void GameScreen::OnGameContinued() {
    CloseTopCanvas();
    UnlockInput();
}

void GameScreen::OnWin() {
    OpenWinPopupAsync();
}

// Thresholds are inclusive and tested from the top. With 1000, 2000 and 3000, a score of 2500
// gives 2 stars, 1000 gives 1 and 999 gives 0.
int GameScreen::StarsFor(int score) const {
    if (score >= levelInfo.Star3Score) return 3;
    if (score >= levelInfo.Star2Score) return 2;
    if (score < levelInfo.Star1Score) return 0;
    return 1;
}

// Stars and score are kept as separate bests. With 3 stars saved, a play worth 2 leaves the 3 in
// place but still returns 2, because the popup shows this play's result. A play without stars does
// not write the star key.
int GameScreen::SaveLevelResult(int score) {
    int n = levelInfo.Number;
    std::string starsKey = PrefKeys::LevelStars(n);
    int old = PlayerPrefs::GetInt(starsKey, 0);
    int stars = StarsFor(score);
    if (stars > 0 && stars >= old) PlayerPrefs::SetInt(starsKey, stars);
    std::string scoreKey = PrefKeys::LevelScore(n);
    if (PlayerPrefs::GetInt(scoreKey, 0) < score) PlayerPrefs::SetInt(scoreKey, score);
    return stars;
}

void GameScreen::OpenWinPopupAsync() {
    StartCoroutine(WinRoutine());
}
void GameScreen::OpenLosePopupAsync() {
    StartCoroutine(LoseRoutine());
}
void GameScreen::OpenOutOfBubblesPopupAsync() {
    StartCoroutine(OutOfBubblesRoutine());
}

// Gives one entry per goal, in the order of levelInfo.Goals. A win marks them all. After a loss
// the rules' state decides each one, except that a goal accepted by IsAllBubble counts as missed;
// without rules none is marked.
std::vector<bool> GameScreen::CompletedGoals(bool win) const {
    std::vector<bool> done;
    for (const LevelGoal& goal : levelInfo.Goals) {
        if (win || !GameLogic)
            done.push_back(win);
        else
            done.push_back(!IsAllBubble(goal) && IsComplete(goal, GameLogic->GameState()));
    }
    return done;
}

Routine GameScreen::WinRoutine() {
    co_await WaitForSeconds{GameplayConstants::WinPopupDelay};
    // The result is kept as soon as the win is final, before the popup's template loads:
    // a popup that fails to open (or a game closed meanwhile) must not cost the stars.
    int score = CurrentScore();
    int stars = SaveLevelResult(score);
    lastWinStars_ = stars;
    Request("Popups/WinPopup");
    OpenPopup<WinPopup>("Popups/WinPopup", [this, score, stars](WinPopup& popup) {
        popup.Win = true;
        popup.SetStars(stars);
        popup.SetScore(score);
        if (LevelGoalsWidget) popup.SetGoals(*LevelGoalsWidget, CompletedGoals(true));
    });
}

// The life is taken before the popup is asked for, so a popup that fails to open does not spare
// it.
Routine GameScreen::LoseRoutine() {
    co_await WaitForSeconds{GameplayConstants::LosePopupDelay};
    PenalizePlayer();
    Request("Popups/LosePopup");
    OpenPopup<LosePopup>("Popups/LosePopup", [this](LosePopup& popup) {
        popup.Win = false;
        popup.SetScore(CurrentScore());
        if (LevelGoalsWidget) popup.SetGoals(*LevelGoalsWidget, CompletedGoals(false));
    });
}

Routine GameScreen::OutOfBubblesRoutine() {
    co_await WaitForSeconds{GameplayConstants::OutOfBubblesPopupDelay};
    // The offer is fixed (and the next one doubled) when it is made, not when the popup's
    // template has loaded, so a popup that is slow or fails to open cannot skip a doubling.
    // The price doubles with every offer; it stops growing long before it could overflow.
    ContinuePrice::Offer next = continuePrice_.Next(GameConfig.ExtraBubblesCost);
    lastOffer_ = ContinueOffer{next.cost, next.first};
    RestartNum = continuePrice_.multiplier();
    OpenTopCanvas();
    Request("Popups/OutOfBubblesPopup");
    // The callback carries its own copy, so the popup shows the price made for it even if
    // lastOffer_ has changed by the time it opens.
    ContinueOffer offer = lastOffer_;
    OpenPopup<OutOfBubblesPopup>(
        "Popups/OutOfBubblesPopup",
        [this, offer](OutOfBubblesPopup& popup) { popup.SetInfo(this, offer.price, offer.first); });
}

void GameScreen::OpenLevelCompletedAnimation() {
    if (LevelCompletedAnimationTemplate.empty() || !canvas) return;
    GameObject* banner =
        Instantiate(Resources::LoadTemplate(LevelCompletedAnimationTemplate), &canvas->transform());
    levelCompletedAnimation = banner;
    SoundPlayer::PlaySoundFx("LevelComplete");
}

void GameScreen::CloseLevelCompletedAnimation() {
    if (levelCompletedAnimation) GameObject::Destroy(levelCompletedAnimation.get());
    levelCompletedAnimation = nullptr;
}

void GameScreen::OpenTopCanvas() {
    if (TopCanvas) TopCanvas->SetActive(true);
}
void GameScreen::CloseTopCanvas() {
    if (TopCanvas) TopCanvas->SetActive(false);
}

// Ignored while the end-of-game sequence plays. The lock is taken before the popup is requested,
// so CanPlayerShoot already refuses while it is still opening.
void GameScreen::OnPauseButtonPressed() {
    if (IsPlayingEndGameSequence()) return;
    LockInput();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent("a_gq_stop");
    Request("Popups/PausePopup");
    OpenPopup<PausePopup>("Popups/PausePopup");
}

// False once the life for this play has been taken or the game is won. Asking this before charging
// keeps a loss followed by a restart from costing two lives.
bool GameScreen::IsLifeAtStake() const {
    if (penalized_) return false;
    return !(GameLogic && GameLogic->GameWon());
}

// Each call takes a life; the flag is recorded for IsLifeAtStake, not tested here. A checker
// linked in the scene is preferred to one that has to be searched for.
void GameScreen::PenalizePlayer() {
    penalized_ = true;
    CheckForFreeLives* lives =
        FreeLivesChecker ? FreeLivesChecker.get() : CheckForFreeLives::Find();
    if (lives) lives->RemoveLife();
}

void GameScreen::ContinueGame(int bubbles) {
    if (GameLogic) GameLogic->ContinueGame(bubbles);
}

void GameScreen::RestartGame() {
    if (GameLogic) GameLogic->RestartGame();
}

void GameScreen::StartGame() {
    if (GameLogic) GameLogic->StartGame();
}

bool GameScreen::IsChainingVoids() const {
    return GameLogic && GameLogic->IsChainingVoids();
}

int GameScreen::NumBubblesLeft() const {
    return PlayerBubbles ? PlayerBubbles->NumBubblesLeft : 0;
}

void GameScreen::AddBubbles(int count) {
    if (PlayerBubbles) PlayerBubbles->AddBubbles(count);
}

bool GameScreen::HasSpecialBubble() const {
    return PlayerBubbles && PlayerBubbles->IsSpecialBubbleActive;
}

bool GameScreen::IsPlayingEndGameSequence() const {
    return PlayerBubbles && PlayerBubbles->IsPlayingEndGameSequence();
}

bool GameScreen::IsSuperAimEnabled() const {
    return Shooter && Shooter->IsSuperAimEnabled();
}

// Super aim acts on the shooter, while the next three types become a bubble in the player's queue.
// Other values are ignored.
void GameScreen::ApplyBooster(PurchasableBoosterBubbleType type) {
    switch (type) {
        case PurchasableBoosterBubbleType::SuperAim:
            if (Shooter) Shooter->ApplySuperAim();
            break;
        case PurchasableBoosterBubbleType::RainbowBubble:
        case PurchasableBoosterBubbleType::HorizontalBomb:
        case PurchasableBoosterBubbleType::CircleBomb:
            if (PlayerBubbles) PlayerBubbles->CreatePurchasableBoosterBubble(type);
            break;
        default:
            break;
    }
}

// Covers are gathered first and returned afterwards, so the engine's object list is not being
// walked if returning them changes it. Inactive covers are passed over.
void GameScreen::ReturnCovers() {
    std::vector<PooledObject*> covers;
    for (const auto& object : engine().objects()) {
        if (!object->activeInHierarchy()) continue;
        if (!object->GetComponent<IceCover>() && !object->GetComponent<CloudCover>()) continue;
        if (auto* pooled = object->GetComponent<PooledObject>()) covers.push_back(pooled);
    }
    for (PooledObject* cover : covers) cover->ReturnToPool();
}

void GameScreen::ResetPools() {
    if (BubblePool)
        for (ObjectPool* pool : BubblePool->AllPools()) pool->Reset();
    if (FxPool)
        for (ObjectPool* pool : FxPool->AllPools()) pool->Reset();
    if (ScoreTextPool) ScoreTextPool->Reset();
}

// Covers go back before the pools are reset because they sit on pooled bubbles. The top line was
// instantiated, not pooled, so it has to be destroyed. Clearing penalized_ puts a life at stake
// again, and the continue price returns to its start. The delayed ShowCamera then plays the intro
// as at the first start.
void GameScreen::OnGameRestarted() {
    ReturnCovers();
    ResetPools();
    if (topLine) GameObject::Destroy(topLine.get());
    topLine = nullptr;
    leaves.clear();
    tilePositions.clear();
    if (GameLogic) GameLogic->Reset();
    penalized_ = false;
    if (GameScroll) GameScroll->isScrollDisabled = false;
    if (LevelGoalsWidget) LevelGoalsWidget->Reset();
    if (BubbleFactory) BubbleFactory->Reset();
    continuePrice_.Reset();
    RestartNum = continuePrice_.multiplier();
    Invoke("ShowCamera", kRestartIntroDelay);
}

// For a shot in column 4 this nudges the bubbles in columns 3 to 5 of the given row, each directly
// away from the shot. A row outside the board is ignored.
void GameScreen::MoveNeighbours(Bubble& shot, int row, float strength) {
    if (row < 0 || row >= level.Rows || ReducedMotion()) return;
    for (Bubble* bubble : level.Tiles[static_cast<std::size_t>(row)]) {
        if (!bubble || std::abs(bubble->Column - shot.Column) > 1) continue;
        Vector2 away = bubble->transform().position() - shot.transform().position();
        ShakeBubble(*bubble, away.normalized(), strength);
    }
}

// Moves the picture out by direction times strength and back by the same amount, so it ends where
// it began: strength 0.1 to the right gives +0.1, then -0.1. A covered colour bubble shakes its
// second child alongside the picture, and that child's sequence is then the one returned; both
// last equally long. Reduced motion is not tested here, so callers do that first.
Sequence GameScreen::ShakeBubble(Bubble& bubble, Vector2 direction, float strength) {
    auto shake = [&](Transform& part) {
        Sequence s = Tweens::NewSequence();
        Vector2 delta = direction * strength;
        s.Append(Tweens::LocalMoveBy(part, delta, kShakeOut).SetEase(Ease::Linear));
        s.Append(Tweens::LocalMoveBy(part, delta * -1.0f, kShakeBack).SetEase(Ease::Linear));
        return s;
    };
    Transform& self = bubble.transform();
    Sequence picture = self.childCount() > 0 ? shake(*self.GetChild(0)) : Tweens::NewSequence();
    auto* colour = dynamic_cast<ColorBubble*>(&bubble);
    if (colour && colour->CoverType != CoverType::None && self.childCount() > 1)
        return shake(*self.GetChild(1));
    return picture;
}

void GameScreen::ShakeBubble(Bubble& bubble, Vector2 direction, float strength,
                             std::function<void()> onDone) {
    if (ReducedMotion()) {
        // Nothing moves, but what follows the shake still comes when it would have.
        Sequence wait = Tweens::NewSequence().AppendInterval(kShakeOut + kShakeBack);
        if (onDone) wait.AppendCallback(std::move(onDone));
        return;
    }
    Sequence shake = ShakeBubble(bubble, direction, strength);
    // The callback joins the end of the returned sequence, so it comes after the way back as well.
    if (onDone) shake.AppendCallback(std::move(onDone));
}

int GameScreen::CurrentScore() const {
    return GameLogic ? GameLogic->GameState().Score : 0;
}

}  // namespace qy
