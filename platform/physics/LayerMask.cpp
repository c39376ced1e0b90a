/*
 * Maps layer names to numbers and back through one fixed table, and builds layer masks from names.
 */
#include "platform/physics/LayerMask.hpp"

#include <array>
#include <string>

#include "platform/debug/Debug.hpp"

namespace qy {

namespace {

// An entry's index is its layer number, so reordering the table would change what existing numbers
// and masks mean.
constexpr std::array<std::string_view, 8> kLayerNames = {
    "Default", "Ignore Raycast", "UI", "Bubble", "Wall", "Return", "TopLine", "Fx",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (std::size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    // Checked before the cast, since a negative layer would turn into a huge index.
    if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
    return kLayerNames[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogError("LayerMask: no layer named \"" + std::string(name) + "\"");
            continue;
        }
        // "Bubble" (3) and "Wall" (4) give 8 | 16 = 24; a repeated name just sets the same bit
        // again.
        mask |= 1 << layer;
    }
    return mask;
}

}  // namespace qy
