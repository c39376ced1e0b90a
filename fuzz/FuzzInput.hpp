#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/debug/Debug.hpp"

namespace qy::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The readers log every fault; a fuzzer run would print millions of lines.
inline void QuietLog() {
    static bool once = [] {
        Debug::SetEchoToStderr(false);
        return true;
    }();
    (void)once;
    Debug::ClearRecord();
}

}  // namespace qy::fuzz
