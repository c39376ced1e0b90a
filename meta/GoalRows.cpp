/*
 * Turns a level's goals into rows of picture and amount, and those rows into scene objects. For
 * chooses the pictures and touches no scene object, while Build makes one copy of the template per
 * row and centres them on the group. A picture that cannot be looked up becomes an empty sprite
 * name, so its row and amount are still made.
 */
#include "meta/GoalRows.hpp"

#include <type_traits>
#include <variant>

#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "rules/widgets/GoalItem.hpp"

namespace qy {
namespace {

// An index outside the list gives an empty name instead of a read past its end.
std::string At(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
    return list[static_cast<size_t>(index)];
}

}  // namespace

std::vector<GoalRows::Row> GoalRows::For(const LevelInfo& level,
                                         const std::vector<ColorBubbleType>& shuffled,
                                         const GoalPictures& pictures) {
    std::vector<Row> rows;
    for (const LevelGoal& goal : level.Goals) {
        // The lambda is compiled once for each goal kind, so a branch reads only fields its own
        // kind has.
        std::visit(
            [&](const auto& g) {
                using G = std::decay_t<decltype(g)>;
                Row row{{}, g.Amount};
                if constexpr (std::is_same_v<G, CollectBubblesGoal>) {
                    row.Sprite = At(pictures.ColorBubbleSprites, static_cast<int>(g.Type));
                } else if constexpr (std::is_same_v<G, CollectRandomBubblesGoal>) {
                    // Two lookups: the goal's type is a slot in the shuffled list, and the colour
                    // found there picks the sprite. If slot 1 holds colour 4, the row shows
                    // ColorBubbleSprites[4].
                    int slot = static_cast<int>(g.Type);
                    if (slot >= 0 && static_cast<size_t>(slot) < shuffled.size())
                        row.Sprite = At(pictures.ColorBubbleSprites,
                                        static_cast<int>(shuffled[static_cast<size_t>(slot)]));
                } else if constexpr (std::is_same_v<G, CollectCollectablesGoal>) {
                    row.Sprite = At(pictures.CollectableBubbleSprites, static_cast<int>(g.Type));
                } else {
                    // Any kind not named above lands here and shows the leaf.
                    row.Sprite = pictures.LeafSprite;
                }
                rows.push_back(std::move(row));
            },
            goal);
    }
    return rows;
}

void GoalRows::Build(Transform& group, const std::string& rowTemplate,
                     const std::vector<Row>& rows) {
    auto source = Resources::LoadTemplate(rowTemplate);
    if (!source) {
        Debug::LogError("cannot load the goal row \"" + rowTemplate + "\"");
        return;
    }
    // Centres the row on x 0: three rows stand at -190, 0 and 190. With no rows the value is not
    // used.
    const float first = -kRowSpacing * 0.5f * static_cast<float>(rows.size() - 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* obj = Instantiate(source, &group);
        if (!obj) return;
        RectTransform::Of(*obj).anchoredPosition = {first + kRowSpacing * static_cast<float>(i),
                                                    0.0f};
        if (auto* item = obj->GetComponent<GoalItem>())
            item->Initialize(rows[i].Sprite, rows[i].Amount);
    }
}

}  // namespace qy
