#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "level/board/TileInfo.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class Bubble;
class BubblePool;
class ColorBubble;
class GameObject;
class Level;
class ObjectPool;
class PlayerBubblesBase;
class ShotResolver;
class UpdateVisibility;
struct LevelInfo;

// Decides which pooled object becomes each board bubble and each bubble the player is handed.
// Board tiles map to their kind's pool; random tiles to the level's shuffled colour slots.
// Shooting colours follow three rules in order: the level's preset sequence, then the colour
// of a visible board bubble, then a colour still on the board.
class BubbleFactory : public Component {
  public:
    static constexpr int kFreeBubblesFromLevel = 16;
    static constexpr int kFreeBubblesMaxShotsLeft = 5;
    static constexpr int kFreeBubblesMaxVisible = 34;
    static constexpr float kFindDelay = 0.2f;
    static constexpr float kLowestCountedY = -1.0f;
    static constexpr int kSwapGuideLevel = 3;

    Ref<ShotResolver> GameLogic;
    Ref<qy::BubblePool> BubblePool;
    // The ten colour pools' objects in ColorBubbleType order.
    std::vector<Ref<GameObject>> Allpool;
    Ref<PlayerBubblesBase> PlayerBubbles;
    Ref<GameObject> changepanel;

    // Scratch: colour bubbles visible on the board at the last FlushAllactiveBob.
    std::vector<Ref<GameObject>> AllactiveBob;
    std::vector<Ref<ObjectPool>> RandomizedColorBubblePools;
    std::vector<Ref<ObjectPool>> ShootingColorBubblePools;
    std::vector<Ref<ObjectPool>> CopyShootingColorBubblePools;
    bool CopyListHaveInit = false;
    std::map<std::string, int, std::less<>> GetBubble;
    std::optional<std::vector<std::string>> names;
    bool poolsInitialized = false;
    bool Sended = false;
    int Level = 0;
    int index = 0;
    Ref<UpdateVisibility> topvisiable;

    BubbleFactory();

    void PreLevelInitialize(LevelInfo& levelInfo);
    void PostLevelInitialize(const qy::Level& level);
    void Reset();
    void ResetAvailableShootingBubbles(const LevelInfo& levelInfo);
    // The board bubble for a tile, or null for an empty cell. Placing it is the caller's job.
    Bubble* CreateBubble(const TileEntry& tile);
    Bubble* CreateBubble(const TileInfo& tile);
    // A colour bubble that joins the board in place of a void; it falls by itself if nothing
    // holds it.
    ColorBubble* CreateColorBubble(ColorBubbleType type);
    ColorBubble* CreateRandomColorBubble();
    ColorBubble* CreateControlColorBubble();
    void AddCover(ColorBubble& bubble, CoverType type);
    void FlushAllactiveBob();
    void InitGetBubble();
    void FindTopLine();
    void FindPanel();

    void Start() override;

  private:
    void BubbleJson();
    ColorBubble* TakeColour(ObjectPool* pool);
    ColorBubble* TakePreset();
    ObjectPool* ColourPool(ColorBubbleType type) const;
    Bubble* Take(ObjectPool* pool);
};

}  // namespace qy
