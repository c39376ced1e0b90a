#pragma once

namespace qy {

// Raised when a leaf is collected.
struct LeavesCollectedEvent {
    int Amount = 0;
};

}  // namespace qy
