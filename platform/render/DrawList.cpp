/*
 * Collects one frame's draw commands into consecutive bands and hashes them, so that frames can be
 * compared without reading the commands again. A list is emptied with Clear, filled by turns of
 * BeginBand and Add, and closed with Finish. Finish folds each command's hash into its band and
 * the band hashes into the signature, so a change made after it goes unnoticed until it runs
 * again.
 */
#include "platform/render/DrawList.hpp"

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

namespace qy {
namespace {

// Word at a time: a frame hashes every command, so this runs thousands of times a second.
// Each word is folded in with a multiply and a shift (the multiply alone would leave low
// input bits out of the high ones), and the result gets a full avalanche at the end.
struct Hasher {
    static constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0x6A09E667F3BCC909ull;

    void Word(std::uint64_t w) {
        h = (h ^ w) * kMul;
        h ^= h >> 29;
    }
    void Add(float a, float b) {
        Word(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(a)) |
             static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(b)) << 32);
    }
    void Add(Vector2 v) { Add(v.x, v.y); }
    void Add(Color c) {
        Add(c.r, c.g);
        Add(c.b, c.a);
    }
    void Add(const std::string& text) {
        Word(text.size());
        Word(std::hash<std::string_view>{}(text));
    }
    std::uint64_t Final() const {
        std::uint64_t z = h;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

}  // namespace

void DrawList::Clear() {
    commands.clear();
    bands.clear();
    hashes.clear();
    signature_ = 0;
}

void DrawList::BeginBand(std::uint64_t key) {
    if (!bands.empty() && bands.back().key == key) return;
    if (!bands.empty() && bands.back().count == 0) {
        bands.back().key = key;  // nothing went into it: reuse
        return;
    }
    bands.push_back({key, commands.size(), 0, 0});
}

// The reference holds only until the next Add, which may move the whole vector. With no band open,
// the command goes into one with key 0.
DrawCommand& DrawList::Add() {
    if (bands.empty()) BeginBand(0);
    commands.emplace_back();
    bands.back().count++;
    return commands.back();
}

std::uint64_t DrawList::HashCommand(const DrawCommand& c) {
    Hasher h;
    // Kind sits in the low byte and the flags start at bit 8: a clipped Solid flipped in x gives
    // 0x501.
    h.Word(static_cast<std::uint64_t>(c.kind) |
           static_cast<std::uint64_t>((c.flipX ? 1 : 0) | (c.flipY ? 2 : 0) | (c.clipped ? 4 : 0) |
                                      (c.additive ? 8 : 0))
               << 8);
    // Hashed by address, so a command matches its earlier self only while its SpriteInfo stays in
    // the same place.
    h.Word(reinterpret_cast<std::uintptr_t>(c.sprite));
    h.Add(c.center);
    h.Add(c.size);
    h.Add(c.rotation, 0.0f);
    h.Add(c.color);
    // An unused clip is left out, so a stale rectangle in it cannot make equal commands differ.
    if (c.clipped) {
        h.Add(c.clip.x, c.clip.y);
        h.Add(c.clip.width, c.clip.height);
    }
    h.Word(c.polygon.size());
    for (Vector2 p : c.polygon) h.Add(p);
    if (c.text) {
        h.Add(*c.text);
        h.Add(c.fontPixels, c.outlinePixels);
        h.Add(c.outlineColor);
        h.Word(static_cast<std::uint64_t>(c.alignment) | (c.wrap ? 1ull << 32 : 0ull));
    }
    return h.Final();
}

void DrawList::Finish() {
    Hasher frame;
    frame.Add(background);
    // Narrowed to 32 bits first: a negative width would otherwise spread its sign bits over the
    // height's half.
    frame.Word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(height)) << 32);
    hashes.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) hashes[i] = HashCommand(commands[i]);
    for (Band& b : bands) {
        Hasher band;
        band.Word(b.key);
        for (std::size_t i = b.first; i < b.first + b.count; ++i) band.Word(hashes[i]);
        b.hash = band.Final();
        frame.Word(b.hash);
    }
    signature_ = frame.Final();
}

}  // namespace qy
