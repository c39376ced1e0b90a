/*
 * Supplies the board and the shooter with bubbles taken from object pools. PreLevelInitialize
 * loads the level's preset names and the attempt's colour order, CreateBubble turns board tiles
 * into bubbles, and PostLevelInitialize gathers the colours to shoot from the finished board.
 * CreateControlColorBubble and CreateRandomColorBubble use up the preset names first, then choose
 * among visible bubbles or board colours. Reset rewinds the preset position and empties the pool
 * lists, so it belongs before the next PreLevelInitialize, which appends to the random-slot list.
 * Every bubble handed out passes through Take.
 */
#include "level/pools/BubbleFactory.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "level/PlayerBubblesBase.hpp"
#include "level/board/Level.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/bubbles/UpdateVisibility.hpp"
#include "level/content/BubbleListReader.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/ListShuffle.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/math/Random.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

// Joins one lambda per tile kind into a single visitor for std::visit; a tile kind that no lambda
// accepts stops the build.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

BubbleFactory::BubbleFactory() {
    InitGetBubble();
}

// Maps each colour's bubble-list name to its enum value. TakePreset uses that value as an index
// into Allpool, so Allpool must be ordered like ColorBubbleType.
void BubbleFactory::InitGetBubble() {
    GetBubble.clear();
    for (int i = 0; i < EnumCount<ColorBubbleType>(); ++i) {
        auto type = static_cast<ColorBubbleType>(i);
        if (IsBubbleColor(type)) GetBubble.emplace(std::string(BubbleListName(type)), i);
    }
}

// Both lookups run kFindDelay after Start. Until then topvisiable may be empty, which
// CreateControlColorBubble checks for.
void BubbleFactory::Start() {
    Invoke("FindTopLine", kFindDelay, [this] { FindTopLine(); });
    Invoke("FindPanel", kFindDelay, [this] { FindPanel(); });
}

void BubbleFactory::FindTopLine() {
    GameObject* topLine = GameObject::Find("TopLine(Clone)");
    topvisiable = topLine ? topLine->GetComponentInChildren<UpdateVisibility>() : nullptr;
}

void BubbleFactory::FindPanel() {
    // Level is read when the delayed call fires, so PreLevelInitialize must have run by then for
    // the panel to appear.
    if (Level == kSwapGuideLevel)
        if (GameObject* panel = changepanel.get()) panel->SetActive(true);
}

void BubbleFactory::PreLevelInitialize(LevelInfo& levelInfo) {
    // Level has to be set first: BubbleJson reads the preset for it, and the error messages name
    // it.
    Level = levelInfo.Number;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent("a_gq_play", Level);
    BubbleJson();

    // The level-start popup normally stores this attempt's shuffled colours; a restarted
    // attempt finds them deleted (the goals popup read them) and shuffles afresh.
    if (!PlayerPrefs::HasKey(PrefKeys::NumAvailableColors.Name)) {
        // The shuffled order is what gives random tiles their colours in this attempt, so it is
        // saved as a count plus one key per position.
        ListShuffle::Shuffle(levelInfo.AvailableColors);
        PlayerPrefs::SetInt(PrefKeys::NumAvailableColors.Name,
                            static_cast<int>(levelInfo.AvailableColors.size()));
        for (std::size_t i = 0; i < levelInfo.AvailableColors.size(); ++i)
            PlayerPrefs::SetInt(PrefKeys::AvailableColors(static_cast<int>(i)),
                                static_cast<int>(levelInfo.AvailableColors[i]));
    }
    // The order is read back from the prefs whether it was stored earlier or just now. Position i
    // here becomes random slot i, except that a colour without a pool is skipped and the later
    // ones move up.
    int count = PlayerPrefs::GetInt(PrefKeys::NumAvailableColors.Name,
                                    PrefKeys::NumAvailableColors.Default);
    for (int i = 0; i < count; ++i) {
        auto colour =
            static_cast<ColorBubbleType>(PlayerPrefs::GetInt(PrefKeys::AvailableColors(i)));
        if (ObjectPool* pool = ColourPool(colour)) RandomizedColorBubblePools.emplace_back(pool);
    }

    if (!poolsInitialized) {
        poolsInitialized = true;
        for (auto& pool : RandomizedColorBubblePools)
            if (ObjectPool* p = pool.get()) p->Initialize();
        for (auto& pool : ShootingColorBubblePools)
            if (ObjectPool* p = pool.get()) p->Initialize();
    }
}

// Leaves names filled only when the list was read without faults; otherwise TakePreset finds no
// names and shots are chosen by the other rules. The position in the list is not touched here,
// Reset sets it back to 0.
void BubbleFactory::BubbleJson() {
    BubbleListResult preset = BubbleListReader::ReadLevel(Level);
    if (preset.Ok()) {
        names = std::move(preset.Names);
        return;
    }
    // A broken list must not hand out colours it cannot name; play goes on by the rules.
    names.reset();
    for (const LevelFault& fault : preset.Faults) Debug::LogError(fault.ToString());
}

Bubble* BubbleFactory::CreateBubble(const TileEntry& tile) {
    return tile ? CreateBubble(*tile) : nullptr;
}

// Returns null when the pools are missing or the tile's pool yields no fitting bubble, so callers
// must accept an empty cell.
Bubble* BubbleFactory::CreateBubble(const TileInfo& tile) {
    qy::BubblePool* pools = BubblePool.get();
    if (!pools) return nullptr;
    // Shared by fixed and random colour tiles. CoverType is written even when it is None, because
    // a pooled bubble may still carry the value from its last use.
    auto colour = [this](ObjectPool* pool, CoverType cover) -> Bubble* {
        ColorBubble* bubble = TakeColour(pool);
        if (!bubble) return nullptr;
        bubble->CoverType = cover;
        if (cover != CoverType::None) AddCover(*bubble, cover);
        return bubble;
    };
    return std::visit(
        Overloaded{
            [&](const BubbleTileInfo& t) { return colour(ColourPool(t.Type), t.CoverType); },
            [&](const RandomBubbleTileInfo& t) -> Bubble* {
                auto slots = static_cast<int>(RandomizedColorBubblePools.size());
                if (slots == 0) {
                    // Content fault (a random tile in a level without colours); a modulo by
                    // zero would be undefined, so the cell stays empty and says why.
                    Debug::LogError("level " + std::to_string(Level) +
                                    ": a random tile needs at least one available colour");
                    return nullptr;
                }
                // Wraps the slot number round when the level has fewer colours than slots: with 3
                // pools, a Type of value 4 uses pool 4 % 3 = 1, the same colour as value 1.
                int slot = static_cast<int>(t.Type) % slots;
                return colour(RandomizedColorBubblePools[static_cast<std::size_t>(slot)].get(),
                              t.CoverType);
            },
            [&](const BlockerTileInfo& t) {
                return Take(pools->GetBlockerBubblePool(t.BubbleType));
            },
            [&](const BoosterTileInfo& t) {
                return Take(pools->GetBoosterBubblePool(t.BubbleType));
            },
            [&](const CollectableTileInfo& t) {
                return Take(pools->GetCollectableBubblePool(t.Type));
            },
        },
        tile);
}

// Records the cover on the bubble before looking for its object, so without a cover object the
// bubble still counts as covered. The object becomes a child of the bubble and is centred on it.
void BubbleFactory::AddCover(ColorBubble& bubble, CoverType type) {
    bubble.CoverType = type;
    qy::BubblePool* pools = BubblePool.get();
    ObjectPool* pool = pools ? pools->GetCoverPool(type) : nullptr;
    GameObject* cover = pool ? pool->GetObject() : nullptr;
    if (!cover) return;
    cover->transform().SetParent(&bubble.transform(), false);
    cover->transform().SetLocalPosition({});
}

// Makes a bubble of a given colour outside the board's tiles and the shot queue's choices; unlike
// the other creators it also calls ReadyDofall on it.
ColorBubble* BubbleFactory::CreateColorBubble(ColorBubbleType type) {
    ColorBubble* bubble = TakeColour(ColourPool(type));
    if (bubble) bubble->ReadyDofall();
    return bubble;
}

void BubbleFactory::PostLevelInitialize(const qy::Level& level) {
    // The colours on the board in the order they are first met, row by row. Every shot that
    // bursts asks again, so a colour already met costs one bit test, and the list of pools is
    // left alone when the colours are those of last time.
    constexpr int kColours = static_cast<int>(ColorBubbleType::All);
    std::array<ColorBubbleType, kColours> seen{};
    int count = 0;
    std::uint32_t met = 0;
    for (const auto& row : level.Tiles) {
        for (Bubble* b : row) {
            const auto* colour = BubbleAs<ColorBubble>(b);
            if (!colour) continue;
            // The unsigned cast turns a negative value into a huge one, so the single comparison
            // below rejects both negative values and those from All upwards. It also keeps the
            // shift within met, which has 32 bits.
            const auto index = static_cast<std::uint32_t>(colour->Type);
            if (index >= static_cast<std::uint32_t>(kColours)) continue;
            // Colour value 2 gives the bit 1 << 2 = 4; once met holds it, later bubbles of that
            // colour are skipped.
            const std::uint32_t bit = 1u << index;
            if (met & bit) continue;
            met |= bit;
            seen[static_cast<std::size_t>(count++)] = colour->Type;
        }
        // With every colour met, the remaining rows cannot add anything.
        if (count == kColours) break;
    }
    std::array<ObjectPool*, kColours> pools{};
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (ObjectPool* pool = ColourPool(seen[static_cast<std::size_t>(i)]))
            pools[static_cast<std::size_t>(n++)] = pool;
    // The comparison includes the order, so the same colours first met in another order rebuild
    // the list.
    const bool same = static_cast<int>(ShootingColorBubblePools.size()) == n &&
                      std::equal(pools.begin(), pools.begin() + n, ShootingColorBubblePools.begin(),
                                 [](ObjectPool* pool, const Ref<ObjectPool>& held) {
                                     return held.get() == pool;
                                 });
    if (!same) {
        ShootingColorBubblePools.clear();
        for (int i = 0; i < n; ++i)
            ShootingColorBubblePools.emplace_back(pools[static_cast<std::size_t>(i)]);
    }
    // The copy is taken once, from the first board, and Reset keeps it. CreateRandomColorBubble
    // falls back on it when the board has no colour bubbles left.
    if (!CopyListHaveInit) {
        CopyShootingColorBubblePools = ShootingColorBubblePools;
        CopyListHaveInit = true;
    }
}

// Hands out the next bubble of the preset, or null when there is no preset, the names are used up
// or the name has no usable pool. Callers take null as the sign to choose a colour themselves.
ColorBubble* BubbleFactory::TakePreset() {
    if (!names || index >= static_cast<int>(names->size())) return nullptr;
    const std::string& name = (*names)[static_cast<std::size_t>(index)];
    // The position moves on before the lookup, so a name that cannot be served is used up and does
    // not block the names after it.
    ++index;
    auto it = GetBubble.find(name);
    // An unknown name gets the slot just past the end, which leads to the same null pool and error
    // message as a missing entry in Allpool.
    std::size_t slot =
        it == GetBubble.end() ? Allpool.size() : static_cast<std::size_t>(it->second);
    GameObject* poolObject = slot < Allpool.size() ? Allpool[slot].get() : nullptr;
    ObjectPool* pool = poolObject ? poolObject->GetComponent<ObjectPool>() : nullptr;
    if (!pool) {
        Debug::LogError("level " + std::to_string(Level) + ": no colour pool for preset \"" + name +
                        "\"");
        return nullptr;
    }
    return TakeColour(pool);
}

ColorBubble* BubbleFactory::CreateRandomColorBubble() {
    if (ColorBubble* preset = TakePreset()) return preset;
    const auto& choices =
        ShootingColorBubblePools.empty() ? CopyShootingColorBubblePools : ShootingColorBubblePools;
    if (choices.empty()) {
        // Content fault: the first board held no colour bubble. Nothing sensible to hand out.
        Debug::LogError("level " + std::to_string(Level) + ": no colour to shoot");
        return nullptr;
    }
    // The upper bound is exclusive: 3 choices give 0, 1 or 2.
    int i = Random::Range(0, static_cast<int>(choices.size()));
    return TakeColour(choices[static_cast<std::size_t>(i)].get());
}

// Chooses a shot by the bubbles now visible, so a colour shown on more bubbles is more likely. The
// visible list must be refreshed first, since both the free-bubbles offer and the choice depend on
// it.
ColorBubble* BubbleFactory::CreateControlColorBubble() {
    if (ColorBubble* preset = TakePreset()) return preset;
    FlushAllactiveBob();
    PlayerBubblesBase* queue = PlayerBubbles.get();
    UpdateVisibility* topLine = topvisiable.get();
    if (Level >= kFreeBubblesFromLevel && !Sended && topLine && topLine->Visible && queue &&
        queue->NumBubblesLeft <= kFreeBubblesMaxShotsLeft &&
        static_cast<int>(AllactiveBob.size()) <= kFreeBubblesMaxVisible) {
        MessageCenter::SendMessage("ShowFreeBubblesBtn");
        // Keeps the offer to one message per attempt; Reset clears the flag.
        Sended = true;
    }
    if (AllactiveBob.empty()) return CreateRandomColorBubble();
    // n - 1 values: the last visible bubble is chosen only when it is the only one.
    int n = static_cast<int>(AllactiveBob.size());
    int i = Random::Range(0, n - 1);
    GameObject* chosen = AllactiveBob[static_cast<std::size_t>(i)].get();
    // FlushAllactiveBob collects children of the pool objects, so the chosen bubble's parent
    // carries the pool of its colour. The shot is a new copy from that pool, and the chosen bubble
    // stays where it is.
    Transform* parent = chosen ? chosen->transform().parent() : nullptr;
    ObjectPool* pool = parent ? parent->gameObject().GetComponent<ObjectPool>() : nullptr;
    return TakeColour(pool);
}

// Rebuilds the list of colour bubbles that are active, above kLowestCountedY, visible and not
// already exploding or falling. Visibility is read from the tracker on the first child, not on the
// bubble itself.
void BubbleFactory::FlushAllactiveBob() {
    AllactiveBob.clear();
    for (const auto& poolRef : Allpool) {
        GameObject* pool = poolRef.get();
        if (!pool) continue;
        for (Transform* child : pool->transform().children()) {
            GameObject& object = child->gameObject();
            if (!object.activeSelf() || !object.activeInHierarchy()) continue;
            if (child->position().y <= kLowestCountedY) continue;
            Transform* sprite = child->GetChild(0);
            auto* tracker =
                sprite ? sprite->gameObject().GetComponent<UpdateVisibility>() : nullptr;
            if (!tracker || !tracker->Visible) continue;
            auto* bubble = object.GetComponent<ColorBubble>();
            if (!bubble || bubble->ExplodeOrFall) continue;
            AllactiveBob.emplace_back(&object);
        }
    }
    // The queue's flag is refreshed on each call, also when the list comes out empty.
    if (PlayerBubblesBase* queue = PlayerBubbles.get()) queue->HaveBubble = !AllactiveBob.empty();
}

// Prepares for another attempt: presets start again from the first name and the free-bubbles offer
// may be sent again. The top line is looked up anew after the delay.
void BubbleFactory::Reset() {
    index = 0;
    RandomizedColorBubblePools.clear();
    ShootingColorBubblePools.clear();
    Sended = false;
    MessageCenter::SendMessage("RestartFreeBtn");
    Invoke("FindTopLine", kFindDelay, [this] { FindTopLine(); });
}

// Replaces the colours to shoot with the level's available ones, whatever the board holds; the
// next PostLevelInitialize goes back to the board's colours.
void BubbleFactory::ResetAvailableShootingBubbles(const LevelInfo& levelInfo) {
    ShootingColorBubblePools.clear();
    for (ColorBubbleType type : levelInfo.AvailableColors)
        if (ObjectPool* pool = ColourPool(type)) ShootingColorBubblePools.emplace_back(pool);
}

// Filters out values that are not real bubble colours, such as All, before asking the pools.
// Callers can therefore pass stored or authored values and need only check for null.
ObjectPool* BubbleFactory::ColourPool(ColorBubbleType type) const {
    qy::BubblePool* pools = BubblePool.get();
    return pools && IsBubbleColor(type) ? pools->GetColorBubblePool(type) : nullptr;
}

namespace {

// A pool whose copy is not what the board asked for (a content fault: a wrong template in
// the pool's slot) gets its copy back at once, so nothing is left live and unowned.
void HandBack(ObjectPool& pool, GameObject& copy, std::string_view wanted) {
    Debug::LogError("pool " + pool.gameObject().name() + " handed out " + copy.name() +
                    ", which is not " + std::string(wanted) + "; it goes back to the pool");
    pool.ReturnObject(&copy);
}

}  // namespace

// Accepts a null pool and returns null for it, so callers can pass on a failed lookup unchecked.
// GameLogic is set on every take, before the bubble reaches the caller.
Bubble* BubbleFactory::Take(ObjectPool* pool) {
    GameObject* object = pool ? pool->GetObject() : nullptr;
    if (!object) return nullptr;
    auto* bubble = object->GetComponent<Bubble>();
    if (!bubble) {
        HandBack(*pool, *object, "a bubble");
        return nullptr;
    }
    bubble->GameLogic = GameLogic;
    return bubble;
}

ColorBubble* BubbleFactory::TakeColour(ObjectPool* pool) {
    Bubble* bubble = Take(pool);
    if (!bubble) return nullptr;
    if (auto* colour = BubbleAs<ColorBubble>(bubble)) return colour;
    // The pool cannot be null here, because Take returned a bubble from it.
    HandBack(*pool, bubble->gameObject(), "a colour bubble");
    return nullptr;
}

}  // namespace qy
