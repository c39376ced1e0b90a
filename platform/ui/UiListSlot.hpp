#pragma once

#include <cstddef>
#include <cstdint>

namespace qy {

// Where a component sits in one of UiSystem's lists while it is registered there. The
// component carries it, so registering and unregistering (every enable and disable of a
// pooled effect or bubble) need neither a search nor a map; only UiSystem reads it.
class UiListSlot {
  private:
    friend class UiSystem;
    std::size_t index_ = SIZE_MAX;
};

}  // namespace qy
