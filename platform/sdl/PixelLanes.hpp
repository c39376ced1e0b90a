#pragma once

// The four 8-bit channels of two 32-bit pixels spread over eight 16-bit vector lanes (B, G, R,
// A of the first pixel from the low lane up, then the second's), for the copies that draw
// straight into the window's pixels. SSE2 on x86, the compiler's vector types elsewhere.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qy::lanes {

typedef std::uint16_t U16x8 __attribute__((vector_size(16)));
typedef std::uint8_t U8x8 __attribute__((vector_size(8)));

#if defined(__SSE2__)
// Two pixels side by side in 64 bits, the first in the low half.
inline U16x8 Widen(std::uint64_t both) {
    return reinterpret_cast<U16x8>(
        _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(both)), _mm_setzero_si128()));
}
inline U16x8 Widen(std::uint32_t low, std::uint32_t high) {
    return Widen(static_cast<std::uint64_t>(high) << 32 | static_cast<std::uint64_t>(low));
}
// Both pixels back from their lanes (each at most 255), the first in the low half.
inline std::uint64_t Narrow2(U16x8 lanes) {
    const __m128i v = reinterpret_cast<__m128i>(lanes);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(v, v)));
}
// The first pixel's four lanes back into a pixel.
inline std::uint32_t Narrow(U16x8 lanes) {
    const __m128i v = reinterpret_cast<__m128i>(lanes);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}
#else
inline U16x8 Widen(std::uint64_t both) {
    U8x8 bytes;
    std::memcpy(&bytes, &both, sizeof bytes);
    return __builtin_convertvector(bytes, U16x8);
}
inline U16x8 Widen(std::uint32_t low, std::uint32_t high) {
    return Widen(static_cast<std::uint64_t>(high) << 32 | low);
}
inline std::uint64_t Narrow2(U16x8 lanes) {
    const U8x8 bytes = __builtin_convertvector(lanes, U8x8);
    std::uint64_t out;
    std::memcpy(&out, &bytes, sizeof out);
    return out;
}
inline std::uint32_t Narrow(U16x8 lanes) {
    return static_cast<std::uint32_t>(Narrow2(lanes));
}
#endif

// Each lane (at most 255 * 255) divided by 255, rounded down: exact over that whole range.
inline U16x8 Div255(U16x8 v) {
    return (v + 1 + (v >> 8)) >> 8;
}

}  // namespace qy::lanes
