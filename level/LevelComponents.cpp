/*
 * Registers the level's components by name, each with the fields templates can fill in.
 * RegisterLevelComponents makes one pass over pools, bubbles, covers and effects; the helpers
 * above it add the shared bubble fields first and then, for the two booster families, the Type
 * member. The strings are the names the data uses and the member pointers say where a value lands,
 * so renaming a member leaves the data alone, while renaming a string breaks templates that use
 * the old one.
 */
#include "level/LevelComponents.hpp"

#include "level/PlayerBubblesBase.hpp"
#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/BombBoosterBubble.hpp"
#include "level/bubbles/BombBubble.hpp"
#include "level/bubbles/CloudCover.hpp"
#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/ColorBombBubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/bubbles/Falling.hpp"
#include "level/bubbles/HorizontalBombBoosterBubble.hpp"
#include "level/bubbles/HorizontalBombBubble.hpp"
#include "level/bubbles/IceCover.hpp"
#include "level/bubbles/Leaf.hpp"
#include "level/bubbles/RainbowBoosterBubble.hpp"
#include "level/bubbles/SpecialBubble.hpp"
#include "level/bubbles/UpdateVisibility.hpp"
#include "level/pools/AutoKillPooled.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace qy {
namespace {

// Every bubble kind shares the base's template fields.
template <class C>
ComponentTypeBuilder<C> RegisterBubble(ComponentRegistry& registry, std::string name) {
    // The builder is returned so that a caller can chain the kind's own fields: ColorBubble ends
    // up with Speed, Row, Column, Type and CoverType.
    auto builder = registry.Register<C>(std::move(name));
    builder.Field("Speed", &Bubble::Speed)
        .Field("Row", &Bubble::Row)
        .Field("Column", &Bubble::Column);
    return builder;
}

// Type is bound through BoosterBubble, so C has to be a class that inherits that member.
template <class C>
void RegisterBooster(ComponentRegistry& registry, std::string name) {
    RegisterBubble<C>(registry, std::move(name)).Field("Type", &BoosterBubble::Type);
}

// Kept apart from RegisterBooster because Type here belongs to PurchasableBoosterBubble, a
// different member under the same field name.
template <class C>
void RegisterPurchasable(ComponentRegistry& registry, std::string name) {
    RegisterBubble<C>(registry, std::move(name)).Field("Type", &PurchasableBoosterBubble::Type);
}

}  // namespace

void RegisterLevelComponents(ComponentRegistry& registry) {
    // The field called Template is bound to templateKey along with a setter, SetTemplateKey, while
    // InitialSize is bound to its member alone.
    registry.Register<ObjectPool>("ObjectPool")
        .Field("Template", &ObjectPool::templateKey, &ObjectPool::SetTemplateKey)
        .Field("InitialSize", &ObjectPool::InitialSize);
    registry.Register<PooledObject>("PooledObject");
    registry.Register<AutoKillPooled>("AutoKillPooled").Field("Delay", &AutoKillPooled::Delay);

    RegisterBubble<ColorBubble>(registry, "ColorBubble")
        .Field("Type", &ColorBubble::Type)
        .Field("CoverType", &ColorBubble::CoverType);
    RegisterBubble<BlockerBubble>(registry, "BlockerBubble").Field("Type", &BlockerBubble::Type);
    RegisterBooster<BombBubble>(registry, "BombBubble");
    RegisterBooster<HorizontalBombBubble>(registry, "HorizontalBombBubble");
    RegisterBooster<ColorBombBubble>(registry, "ColorBombBubble");
    RegisterPurchasable<BombBoosterBubble>(registry, "BombBoosterBubble");
    RegisterPurchasable<HorizontalBombBoosterBubble>(registry, "HorizontalBombBoosterBubble");
    RegisterPurchasable<RainbowBoosterBubble>(registry, "RainbowBoosterBubble");
    RegisterBubble<CollectableBubble>(registry, "CollectableBubble")
        .Field("Type", &CollectableBubble::Type);
    // No Type field is added here, so this kind gets just the three shared ones.
    RegisterBubble<SpecialBubble>(registry, "SpecialBubble");
    // This and the next three are registered without fields, so a template can name them but has
    // no values to set.
    registry.Register<Falling>("Falling");
    registry.Register<UpdateVisibility>("UpdateVisibility");
    registry.Register<IceCover>("IceCover");
    registry.Register<CloudCover>("CloudCover");
    registry.Register<Leaf>("Leaf").Field("FxPool", &Leaf::FxPool);

    registry.Register<BubblePool>("BubblePool")
        .Field("ColorBubblePools", &BubblePool::ColorBubblePools)
        .Field("BoosterBubblePools", &BubblePool::BoosterBubblePools)
        .Field("BlockerBubblePools", &BubblePool::BlockerBubblePools)
        .Field("CollectableBubblePools", &BubblePool::CollectableBubblePools)
        .Field("CoverPools", &BubblePool::CoverPools)
        .Field("PurchasableBoosterBubblePools", &BubblePool::PurchasableBoosterBubblePools)
        .Field("EnergyBubblePool", &BubblePool::EnergyBubblePool)
        .Field("LeafPool", &BubblePool::LeafPool);
    // FxPool and BubblePool each have an EnergyBubblePool field bound to their own member, so one
    // has to be filled in separately from the other.
    registry.Register<FxPool>("FxPool")
        .Field("ColorBubbleParticlePools", &FxPool::ColorBubbleParticlePools)
        .Field("BlockerBubbleParticlePools", &FxPool::BlockerBubbleParticlePools)
        .Field("BoosterBubbleParticlePools", &FxPool::BoosterBubbleParticlePools)
        .Field("CollectableBubbleParticlePools", &FxPool::CollectableBubbleParticlePools)
        .Field("CoverParticlePools", &FxPool::CoverParticlePools)
        .Field("LeafParticlePool", &FxPool::LeafParticlePool)
        .Field("EnergyBubblePool", &FxPool::EnergyBubblePool);
    // BubblePool below is a field of the factory, separate from the component registered under
    // that name above.
    registry.Register<BubbleFactory>("BubbleFactory")
        .Field("GameLogic", &BubbleFactory::GameLogic)
        .Field("BubblePool", &BubbleFactory::BubblePool)
        .Field("Allpool", &BubbleFactory::Allpool)
        .Field("PlayerBubbles", &BubbleFactory::PlayerBubbles)
        .Field("changepanel", &BubbleFactory::changepanel);
}

}  // namespace qy
