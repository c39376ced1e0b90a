/*
 * Runs the player's queue of shots: a bubble in the launcher, the next one beside it and the count
 * left. ShootBubble fires currentBubble and locks input; a MoveNextBubble message then starts
 * Refill, which slides the next bubble into the launcher, has a new one made and unlocks input.
 * Energy and booster bubbles take over currentBubble for one shot while primaryBubble waits
 * beneath. The flags swappingBubbles_, spawningNextBubbles_ and ISChangingBubble keep player swaps
 * and repositioning away from bubbles in motion. Initialize must run before BirthFirstBubble,
 * because it clears the bubble references.
 */
#include "shooting/PlayerBubbles.hpp"

#include <string>

#include "audio/SoundPlayer.hpp"
#include "level/board/GameplayConstants.hpp"
#include "level/bubbles/Bubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/bubbles/UpdateVisibility.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTweens.hpp"
#include "rules/GameLogic.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/MessageCenter.hpp"
#include "shooting/InterfacePoint.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/ShootingScreen.hpp"

namespace qy {
namespace {

constexpr const char* kColorLoop = "docolor";
constexpr const char* kScaleLoop = "doscale";
const Color kWarningColor = Color::FromRgba8(255, 0, 0, 255);

// The win throw's landing area, in world units around the board's middle.
constexpr float kThrowMinX = -2.2f;
constexpr float kThrowMaxX = 2.2f;
constexpr float kThrowMinY = -2.0f;
constexpr float kThrowMaxY = 2.5f;

Vector2 Path3Mid(Vector2 from, Vector2 offset) {
    return from + offset;
}

}  // namespace

ShootingScreen* PlayerBubbles::screen() const {
    return FindShootingScreen(GameScreen.get());
}

// Without a shooting screen there is no lock to ask about, so input counts as open.
bool PlayerBubbles::InputLocked() const {
    ShootingScreen* s = screen();
    return s && s->IsInputLocked();
}

// Undoes both locks that ShootBubble sets, the screen's and the shooter's; releasing just one
// would leave the other refusing input.
void PlayerBubbles::Unlock() {
    if (ShootingScreen* s = screen()) s->UnlockInput();
    if (qy::Shooter* aim = Shooter.get()) aim->CanInput = true;
}

// Read from the pivot on each call, so a changed layout is picked up; without a pivot it falls
// back to a default Vector2.
Vector2 PlayerBubbles::PrimarySlot() const {
    return primaryBubblePivot ? WorldPointOf(*primaryBubblePivot) : Vector2{};
}

Vector2 PlayerBubbles::SecondarySlot() const {
    return secondaryBubblePivot ? WorldPointOf(*secondaryBubblePivot) : Vector2{};
}

void PlayerBubbles::SnapToSlots() {
    Vector2 primarySlot = PrimarySlot();
    if (qy::Shooter* aim = Shooter.get()) aim->transform().SetPosition(primarySlot);
    // A swap, refill or replacement is still moving or exchanging these bubbles, so only the
    // shooter is moved in that case.
    if (swappingBubbles_ || spawningNextBubbles_ || ISChangingBubble) return;
    // Both are listed because a special bubble in currentBubble lies over the primary one;
    // otherwise the two name the same bubble and the second move changes nothing.
    for (Bubble* b : {primaryBubble.get(), currentBubble.get()})
        if (b && !b->shooting()) b->transform().SetPosition(primarySlot);
    if (Bubble* next = secondaryBubble.get(); next && !next->shooting())
        next->transform().SetPosition(SecondarySlot());
}

void PlayerBubbles::Start() {
    // Taken before a warning can tint the text; Dcolor returns to this colour.
    if (Text* text = numBubblesText.get()) startcolor = text->color;
    // Guards against registering twice, which could run each handler twice for one message.
    // OnDestroy uses the same flag to remove only what was added.
    if (listening_) return;
    listening_ = true;
    MessageCenter::AddMsgListener("MoveNextBubble", this, &PlayerBubbles::MoveNextBubble);
    MessageCenter::AddMsgListener("SpecialChange", this, &PlayerBubbles::SpecialChange);
    MessageCenter::AddMsgListener("ResetTxt", this, &PlayerBubbles::ResetTxt);
}

void PlayerBubbles::OnDestroy() {
    if (!listening_) return;
    MessageCenter::RemoveMsgListener("MoveNextBubble", this, &PlayerBubbles::MoveNextBubble);
    MessageCenter::RemoveMsgListener("SpecialChange", this, &PlayerBubbles::SpecialChange);
    MessageCenter::RemoveMsgListener("ResetTxt", this, &PlayerBubbles::ResetTxt);
}

// Resets the state for a level and shows its count, but makes no bubbles: that is left to
// BirthFirstBubble. The level info is kept because the bonus throws hand it to the factory again.
void PlayerBubbles::Initialize(const LevelInfo& levelInfo) {
    if (qy::Shooter* aim = Shooter.get()) aim->CanInput = true;
    HaveBubble = true;
    ISChangingBubble = false;
    GameEnded = false;
    IsSpecial = false;
    IsSpecialBubbleActive = false;
    swappingBubbles_ = false;
    spawningNextBubbles_ = false;
    CanMove = true;
    energyOrbFillLevel = 0.0f;
    primaryBubble = {};
    secondaryBubble = {};
    currentBubble = {};
    currentLevelInfo = levelInfo;
    if (GameObject* charged = LoadAlready.get()) charged->SetActive(false);
    if (GameObject* orb = EnergyOrb.get()) orb->SetActive(true);
    if (Image* fill = EnergyOrbFill.get()) fill->SetFillAmount(0.0f);
    NumBubblesLeft = levelInfo.NumBubbles;
    ShowCount();
}

// ---------------------------------------------------------------- the count

void PlayerBubbles::ShowText(const std::string& value) {
    if (Text* text = numBubblesText.get()) text->SetText(value);
    if (Text* border = numBubblesTextBorder.get()) border->SetText(value);
}

void PlayerBubbles::ShowCount() {
    ShowText(std::to_string(NumBubblesLeft));
}

// Killing the loops runs their OnKill handlers, which put the text colour and the holder's scale
// back to rest.
void PlayerBubbles::StopWarning() {
    Tweens::Kill(kColorLoop);
    Tweens::Kill(kScaleLoop);
}

void PlayerBubbles::ResetTxt() {
    StopWarning();
}

// Blinks the count between red and its resting colour while its parent pulses between 1.0 and 1.2.
// Both loops run without end until StopWarning kills them by id, each half cycle lasting 0.75 s.
void PlayerBubbles::Dcolor() {
    Text* text = numBubblesText.get();
    if (!text) return;
    // Starting again while the loops run would stack two of each on the same text.
    StopWarning();
    Ref<Text> ref = text;
    Color rest = startcolor;
    Sequence colour = Tweens::NewSequence();
    colour.Append(UiTweens::ColorTo(*text, kWarningColor, kWarningHalfCycle))
        .Append(UiTweens::ColorTo(*text, rest, kWarningHalfCycle));
    // The handler holds a Ref and checks it, since the text may be gone by the time the loop is
    // killed.
    colour.SetLoops(-1).SetId(kColorLoop).SetTarget(text).OnKill([ref, rest] {
        if (Text* t = ref.get()) t->color = rest;
    });
    Transform* parent = text->transform().parent();
    if (!parent) return;
    Sequence scale = Tweens::NewSequence();
    scale.Append(Tweens::Scale(*parent, 1.2f, kWarningHalfCycle))
        .Append(Tweens::Scale(*parent, 1.0f, kWarningHalfCycle));
    Ref<GameObject> holder = &parent->gameObject();
    scale.SetLoops(-1).SetId(kScaleLoop).SetTarget(holder).OnKill([holder] {
        if (GameObject* h = holder.get()) h->transform().SetLocalScale(Vector2::one());
    });
}

// ---------------------------------------------------------------- spawning

Bubble* PlayerBubbles::Place(Bubble* bubble, Vector2 at) {
    // A null bubble passes straight through, so factory calls can be nested in Place without a
    // check of their own.
    if (!bubble) return nullptr;
    bubble->transform().SetPosition(at);
    return bubble;
}

Routine PlayerBubbles::SpawnInitialBubbles() {
    // The slots are read only after this wait, at the end of the frame.
    co_await EndOfFrame{};
    Vector2 primarySlot = PrimarySlot();
    if (qy::Shooter* aim = Shooter.get()) aim->transform().SetPosition(primarySlot);
    qy::BubbleFactory* factory = BubbleFactory.get();
    if (!factory) co_return;
    primaryBubble = Place(factory->CreateRandomColorBubble(), primarySlot);
    secondaryBubble = Place(factory->CreateRandomColorBubble(), SecondarySlot());
    // For an ordinary shot currentBubble and primaryBubble name the same bubble; they part only
    // while a special bubble is loaded or after a shot.
    currentBubble = primaryBubble;
}

void PlayerBubbles::BirthFirstBubble() {
    StartCoroutine(SpawnInitialBubbles());
}

// ---------------------------------------------------------------- shooting

void PlayerBubbles::ShootBubble(Vector2 shootDir, Vector2 hitPoint, bool nearWall,
                                Vector2 overPos) {
    Bubble* shot = currentBubble.get();
    // currentBubble is empty from one shot until the next bubble is loaded, so a second call in
    // between does nothing.
    if (!shot || swappingBubbles_ || InputLocked() || GameEnded) return;
    SoundPlayer::PlaySoundFx("Shoot");
    if (qy::GameLogic* rules = GameLogic.get()) rules->CanShowLight = true;
    if (ShootingScreen* s = screen()) s->LockInput();
    if (qy::Shooter* aim = Shooter.get()) aim->CanInput = false;
    LastShotDir = shootDir;

    Vector2 at = shot->transform().position();
    // Only the height is taken from hitPoint; the bubble keeps its own x.
    shot->transform().SetPosition({at.x, hitPoint.y});
    shot->Shoot(shootDir, nearWall, overPos);
    LastShotBubble = shot;
    currentBubble = {};

    // A special bubble costs no shot: the count, the goal message and the warning are left as they
    // were.
    if (!IsSpecialBubbleActive) {
        NumBubblesLeft -= 1;
        MessageCenter::SendMessage("AddGoalBubble");
        if (NumBubblesLeft <= 0) {
            // HasBubblesLeftToShoot reads this reference, so clearing it is what reports that the
            // shots have run out.
            primaryBubble = {};
            ShowText("0");
        } else {
            ShowCount();
            // The running loops and a still pending start are both dropped, so each shot restarts
            // the 1.5 s delay. Going from 4 shots to 3 is the first time the warning is scheduled.
            StopWarning();
            CancelInvoke("Dcolor");
            if (NumBubblesLeft <= kWarningShots)
                Invoke("Dcolor", kWarningDelay, [this] { Dcolor(); });
        }
    }
    CanMove = true;
}

// ShootBubble sets CanMove, and the first message after it uses it up. Further messages before the
// next shot only unlock input, so one shot cannot load two bubbles.
void PlayerBubbles::MoveNextBubble() {
    if (GameEnded) return;
    if (CanMove) {
        CanMove = false;
        StartCoroutine(Refill(GameplayConstants::NewBubbleSpawningDelay));
    } else {
        Unlock();
    }
}

Routine PlayerBubbles::Refill(float delay) {
    if (spawningNextBubbles_) co_await NextFrame{};
    spawningNextBubbles_ = true;
    co_await WaitForSeconds{delay};
    // The shot was a special one and the primary bubble is still in the launcher, so nothing moves
    // up; ChangeBubble only checks whether it should be replaced.
    if (IsSpecial) {
        IsSpecial = false;
        ChangeBubble();
        spawningNextBubbles_ = false;
        Unlock();
        co_return;
    }
    Bubble* next = secondaryBubble.get();
    // With no shot left the next-bubble reference still names the bubble just fired, which
    // now sits on the board: there is nothing to load.
    if (NumBubblesLeft <= 0 || !next) {
        spawningNextBubbles_ = false;
        Unlock();
        co_return;
    }
    UseRef<Bubble> moving = next;
    Tweens::Path(next->transform(), {next->transform().position(), PrimarySlot()}, kRefillMove)
        .OnComplete([this, moving] {
            // The bubble may be gone by the time the move ends, so it is looked up again here
            // rather than captured as a raw pointer.
            Bubble* b = moving.get();
            if (!b) return;
            // The slot is read afresh, as the view may have changed shape during the 0.25 s move.
            b->transform().SetPosition(PrimarySlot());
            primaryBubble = b;
            currentBubble = b;
            // The bubble just loaded is the last one, so no next bubble is made and the flag is
            // cleared here. With more shots left it stays set until CreateNextSecondaryBubble,
            // which keeps swaps out while the slot is empty.
            if (NumBubblesLeft == 1) {
                spawningNextBubbles_ = false;
            } else if (NumBubblesLeft > 1) {
                Invoke("CreateNextSecondaryBubble", kNextSecondaryDelay,
                       [this] { CreateNextSecondaryBubble(); });
            }
            ChangeBubble();
            Unlock();
        });
}

void PlayerBubbles::CreateNextSecondaryBubble() {
    if (qy::BubbleFactory* factory = BubbleFactory.get())
        secondaryBubble = Place(factory->CreateControlColorBubble(), SecondarySlot());
    // Cleared even when there is no factory, or swaps would stay blocked.
    spawningNextBubbles_ = false;
}

// Replaces the launcher's bubble with one from CreateControlColorBubble when no visible bubble is
// counted on the board. The board is searched through the children of the primary bubble's parent,
// so the bubbles must share that parent to be counted.
void PlayerBubbles::ChangeBubble() {
    Bubble* primary = primaryBubble.get();
    if (!primary) return;
    Transform* holder = primary->transform().parent();
    childcount_ = 0;
    if (holder) {
        const auto& children = holder->children();
        for (std::size_t i = 0; i + 1 < children.size(); ++i) {
            GameObject& child = children[i]->gameObject();
            // Inactive objects and those at or below -1.0 are not on the board; this also leaves
            // out the launcher's own bubble.
            if (!child.activeInHierarchy() || child.transform().position().y <= kLowestBoardY)
                continue;
            auto* bubble = child.GetComponent<Bubble>();
            if (bubble && (bubble->ExplodeOrFall || bubble->IsBeingDestroyed)) continue;
            // Visibility is held by the first child, the picture, not by the bubble itself; a
            // bubble without it is not counted.
            Transform* picture = child.transform().GetChild(0);
            auto* visibility =
                picture ? picture->gameObject().GetComponent<UpdateVisibility>() : nullptr;
            if (visibility && visibility->Visible) ++childcount_;
        }
    }
    if (childcount_ > 0) return;
    qy::BubbleFactory* factory = BubbleFactory.get();
    if (!factory) return;
    // Made before the old bubble is given up, so a factory that returns nothing leaves the
    // launcher loaded.
    ColorBubble* replacement = factory->CreateControlColorBubble();
    if (!replacement) return;
    if (!HaveBubble) {
        ReturnToPool(*replacement);
        return;
    }
    // Holds off swaps and SnapToSlots for 0.04 s while the launcher's bubble is exchanged.
    ISChangingBubble = true;
    Vector2 slot = PrimarySlot();
    ReturnToPool(*primary);
    replacement->transform().SetPosition(slot);
    primaryBubble = replacement;
    currentBubble = primaryBubble;
    if (qy::Shooter* aim = Shooter.get()) aim->CanChangeRayColor = true;
    Invoke("ClearChangingBubble", kChangeBubbleTime, [this] { ISChangingBubble = false; });
}

// A bubble without a pool, or one its pool does not take back, is switched off instead so that it
// leaves the screen.
void PlayerBubbles::ReturnToPool(Bubble& bubble) {
    if (auto* pooled = bubble.GetComponent<PooledObject>(); pooled && pooled->ReturnToPool())
        return;
    bubble.gameObject().SetActive(false);
}

// ---------------------------------------------------------------- swapping

void PlayerBubbles::ProcessInput(GameObject* object) {
    // Touching the next bubble or the swap icon swaps; touching the charged orb loads the energy
    // bubble. Other objects are ignored.
    if (!object) return;
    Bubble* secondary = secondaryBubble.get();
    if ((secondary && object == &secondary->gameObject()) || object == SwapBubblesIcon.get()) {
        SwapBubbles();
    } else if (object == LoadAlready.get()) {
        CreateEnergyBubble();
    }
}

void PlayerBubbles::SwapBubbles() {
    // A swap needs two real bubbles: with one shot left, secondaryBubble can still name the bubble
    // already in the launcher.
    if (NumBubblesLeft < 2 || swappingBubbles_ || spawningNextBubbles_ || ISChangingBubble ||
        InputLocked() || !secondaryBubble || IsSpecialBubbleActive || isPlayingEndGameSequence)
        return;
    SoundPlayer::PlaySoundFx("Bubble");
    DoSwapAnimation();
}

// Goes straight to the animation, without the checks and the sound of SwapBubbles.
void PlayerBubbles::SpecialChange() {
    DoSwapAnimation();
}

// The bubbles pass each other on opposite curves, one bent up and left, the other down and right.
// The references are exchanged only when the move ends, so until then primaryBubble still names
// the bubble leaving the launcher, and swappingBubbles_ must stop a shot.
void PlayerBubbles::DoSwapAnimation() {
    Bubble* primary = primaryBubble.get();
    Bubble* secondary = secondaryBubble.get();
    if (!primary || !secondary) return;
    Vector2 from = primary->transform().position();
    Vector2 to = secondary->transform().position();
    Tweens::Path(secondary->transform(), {to, Path3Mid(to, {-0.2f, 0.8f}), from}, kSwapMove);
    swappingBubbles_ = true;
    Sequence swap = Tweens::NewSequence();
    swap.Append(Tweens::Path(primary->transform(), {from, Path3Mid(from, {0.2f, -0.8f}), to},
                             kSwapMove))
        .AppendCallback([this] {
            std::swap(primaryBubble, secondaryBubble);
            currentBubble = primaryBubble;
            swappingBubbles_ = false;
        });
    swap.SetTarget(this);
}

// ---------------------------------------------------------------- energy orb

void PlayerBubbles::FillEnergyOrb() {
    // The clamp makes a full orb exactly 1.0f, which the equality test below relies on. At 0.05 a
    // call, filling takes about twenty calls.
    energyOrbFillLevel = std::min(energyOrbFillLevel + kOrbStep, 1.0f);
    if (Image* fill = EnergyOrbFill.get())
        UiTweens::FillAmount(*fill, energyOrbFillLevel, kOrbFillTime);
    // Waits as long as the fill animation, so the orb is seen full before the charged picture
    // replaces it.
    if (energyOrbFillLevel == 1.0f)
        Invoke("SetActiveBoom", kOrbFillTime, [this] { SetActiveBoom(); });
}

void PlayerBubbles::SetActiveBoom() {
    if (GameObject* orb = EnergyOrb.get()) orb->SetActive(false);
    if (GameObject* charged = LoadAlready.get()) charged->SetActive(true);
}

void PlayerBubbles::SetPrimaryCollider(bool on) {
    if (Bubble* primary = primaryBubble.get()) primary->SetColliderEnabled(on);
}

// Spends a full orb on a special bubble that flies from the orb to the launcher and becomes the
// next shot. The primary bubble stays in place with its collider off, and OnSpecialBubbleShot
// brings it back into use.
void PlayerBubbles::CreateEnergyBubble() {
    if (energyOrbFillLevel < 1.0f || IsSpecialBubbleActive || isPlayingEndGameSequence ||
        GameEnded || InputLocked())
        return;
    if (GameObject* charged = LoadAlready.get()) charged->SetActive(false);
    if (GameObject* orb = EnergyOrb.get()) orb->SetActive(true);
    // Set until the special bubble is shot; it stops swaps and keeps ShootBubble from counting the
    // shot.
    IsSpecialBubbleActive = true;
    energyOrbFillLevel = 0.0f;
    if (Image* fill = EnergyOrbFill.get()) fill->SetFillAmount(0.0f);
    SetPrimaryCollider(false);
    qy::BubblePool* pools = BubblePool.get();
    ObjectPool* pool = pools ? pools->EnergyBubblePool.get() : nullptr;
    GameObject* object = pool ? pool->GetObject() : nullptr;
    Bubble* energy = object ? object->GetComponent<Bubble>() : nullptr;
    if (energy) {
        energy->GameLogic = GameLogic.get();
        Vector2 there = EnergyOrb ? WorldPointOf(*EnergyOrb) : PrimarySlot();
        energy->transform().SetPosition(there);
        Tweens::Path(energy->transform(), {there, there + Vector2{-1.5f, 0.5f}, PrimarySlot()},
                     kEnergyMove);
        currentBubble = energy;
    }
    // Unlike IsSpecialBubbleActive, this outlives the shot: Refill reads and clears it to know
    // that the primary bubble was not used.
    IsSpecial = true;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent("a_gq_dj_A");
}

// Makes the waiting primary bubble the current one again and turns its collider back on. IsSpecial
// is left set for Refill.
void PlayerBubbles::OnSpecialBubbleShot() {
    IsSpecialBubbleActive = false;
    currentBubble = primaryBubble;
    SetPrimaryCollider(true);
    SoundPlayer::PlaySoundFx("Energy");
}

void PlayerBubbles::CreatePurchasableBoosterBubble(PurchasableBoosterBubbleType type) {
    int index = static_cast<int>(type);
    // Only the three booster bubbles lie over the launcher; anything else would leave the
    // queue waiting for a special bubble that never comes.
    if (index < 1 || index > 3) return;
    IsSpecialBubbleActive = true;
    SetPrimaryCollider(false);
    qy::BubblePool* pools = BubblePool.get();
    ObjectPool* pool = pools ? pools->GetPurchasableBoosterBubblePool(index) : nullptr;
    GameObject* object = pool ? pool->GetObject() : nullptr;
    Bubble* booster = object ? object->GetComponent<Bubble>() : nullptr;
    if (!booster) return;
    booster->GameLogic = GameLogic.get();
    Bubble* primary = primaryBubble.get();
    // Laid exactly over the primary bubble, with no flight as the energy bubble has.
    booster->transform().SetPosition(primary ? primary->transform().position() : PrimarySlot());
    currentBubble = booster;
    IsSpecial = true;
}

// ---------------------------------------------------------------- end and continue

void PlayerBubbles::OnGameContinued(int numbubbles) {
    if (qy::Shooter* aim = Shooter.get()) aim->CanInput = true;
    GameEnded = false;
    NumBubblesLeft = numbubbles;
    // With 3 shots or fewer the warning starts at once, without the 1.5 s delay used after a shot.
    if (numbubbles > kWarningShots)
        StopWarning();
    else
        Dcolor();
    ShowCount();
    // Cleared because the new pair replaces whatever a swap or refill was working on; a flag left
    // set would block later swaps.
    swappingBubbles_ = false;
    spawningNextBubbles_ = false;
    StartCoroutine(ContinueSpawn());
}

Routine PlayerBubbles::ContinueSpawn() {
    co_await EndOfFrame{};
    qy::BubbleFactory* factory = BubbleFactory.get();
    if (!factory) co_return;
    primaryBubble = Place(factory->CreateControlColorBubble(), PrimarySlot());
    secondaryBubble = Place(factory->CreateControlColorBubble(), SecondarySlot());
    currentBubble = primaryBubble;
}

void PlayerBubbles::AddBubbles(int addnum) {
    // With one shot left the next slot is empty, since Refill makes no bubble for it, so one is
    // added before the count grows.
    if (NumBubblesLeft == 1)
        if (qy::BubbleFactory* factory = BubbleFactory.get())
            secondaryBubble = Place(factory->CreateRandomColorBubble(), SecondarySlot());
    spawningNextBubbles_ = false;
    NumBubblesLeft += addnum;
    StopWarning();
    ShowCount();
}

void PlayerBubbles::ShowStopBubble(Vector2 position) {
    GameObject* effect = ShowStopBubbleobj.get();
    if (!effect) return;
    effect->transform().SetPosition(position);
    effect->SetActive(true);
    Ref<GameObject> ref = effect;
    // The effect may be destroyed before the time is up, so it is looked up again through the Ref.
    Invoke("HideStopBubble", kStopBubbleTime, [ref] {
        if (GameObject* e = ref.get()) e->SetActive(false);
    });
}

// ---------------------------------------------------------------- the bonus throws

void PlayerBubbles::PlayEndOfGameSequence() {
    StartCoroutine(PlayEndGameSequence());
}

// Throws the shots left onto the board and sends Win once: at the end of the last throw, or
// directly when no throw can carry it. The count shows 0 from the start, while NumBubblesLeft
// keeps its value to work out the number of throws.
Routine PlayerBubbles::PlayEndGameSequence() {
    isPlayingEndGameSequence = true;
    co_await WaitForSeconds{GameplayConstants::EndOfGameBubbleSequenceStartingDelay};
    if (qy::BubbleFactory* factory = BubbleFactory.get())
        factory->ResetAvailableShootingBubbles(currentLevelInfo);
    ShowText("0");
    Vector2 slot = SecondarySlot();

    if (NumBubblesLeft <= 0) {
        // Nothing to throw (the next-bubble reference names the bubble that won).
        MessageCenter::SendMessage("Win");
    } else if (NumBubblesLeft == 1) {
        // When the win comes before the refill is done, currentBubble is empty and the last shot
        // is still the next bubble.
        Bubble* last = currentBubble ? currentBubble.get() : secondaryBubble.get();
        if (last)
            DoWinBubble(*last, true);
        else
            MessageCenter::SendMessage("Win");
        co_await WaitForSeconds{kWinThrowGap};
        co_await EndOfFrame{};
    } else {
        // Shots beyond the current and next bubble. With 5 left and a loaded launcher, 2 + 3 are
        // thrown; with an empty launcher, 1 + 4.
        int extra = NumBubblesLeft - 2 + (currentBubble ? 0 : 1);
        // With no extra throws, neither throw below is marked as last, so Win has to be sent here.
        if (extra == 0) MessageCenter::SendMessage("Win");
        if (Bubble* current = currentBubble.get()) {
            DoWinBubble(*current, false);
            co_await WaitForSeconds{kWinThrowGap};
        }
        if (Bubble* secondary = secondaryBubble.get()) {
            DoWinBubble(*secondary, false);
            co_await WaitForSeconds{kWinThrowGap};
        }
        for (int i = 0; i < extra; ++i) {
            qy::BubbleFactory* factory = BubbleFactory.get();
            Bubble* bubble = factory ? Place(factory->CreateControlColorBubble(), slot) : nullptr;
            bool last = i == extra - 1;
            if (bubble)
                DoWinBubble(*bubble, last);
            else if (last)
                MessageCenter::SendMessage("Win");
            co_await WaitForSeconds{kWinThrowGap};
        }
        co_await EndOfFrame{};
    }
    // Reached about 0.1 s after the final throw begins, while its 0.5 s move is still running.
    if (ShootingScreen* s = screen()) s->CloseLevelCompletedAnimation();
    isPlayingEndGameSequence = false;
}

// Sends the bubble to a random point over the board. The handler captures only references and the
// last flag, not this, and sends Win even when the bubble is gone by then.
void PlayerBubbles::DoWinBubble(Bubble& bubble, bool last) {
    SoundPlayer::PlaySoundFx("Shoot");
    Vector2 target{Random::Range(kThrowMinX, kThrowMaxX), Random::Range(kThrowMinY, kThrowMaxY)};
    UseRef<Bubble> thrown = &bubble;
    Ref<qy::GameLogic> rules = GameLogic;
    Tweens::Move(bubble.transform(), target, kWinThrowMove).OnComplete([thrown, rules, last] {
        if (Bubble* b = thrown.get()) {
            auto* colour = b->GetComponent<ColorBubble>();
            // The rules score and remove it; a scene without rules just takes it back.
            if (qy::GameLogic* logic = rules.get(); logic && colour)
                logic->DestroyBubble(*colour, true);
            else
                ReturnToPool(*b);
        }
        if (last) MessageCenter::SendMessage("Win");
    });
}

}  // namespace qy
