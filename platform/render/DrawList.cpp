#include "platform/render/DrawList.hpp"

#include <cstring>
#include <string_view>

namespace qy {
namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

struct Hasher {
    std::uint64_t h = kFnvOffset;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= kFnvPrime;
        }
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof(v));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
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

DrawCommand& DrawList::Add() {
    if (bands.empty()) BeginBand(0);
    commands.emplace_back();
    bands.back().count++;
    return commands.back();
}

std::uint64_t DrawList::HashCommand(const DrawCommand& c) {
    Hasher h;
    h.Add(static_cast<std::uint8_t>(c.kind));
    h.Add(static_cast<std::uint8_t>((c.flipX ? 1 : 0) | (c.flipY ? 2 : 0) | (c.clipped ? 4 : 0) |
                                    (c.additive ? 8 : 0)));
    h.Add(c.sprite);
    h.Add(c.center);
    h.Add(c.size);
    h.Add(c.rotation);
    h.Add(c.color);
    if (c.clipped) {
        h.Add(c.clip.x);
        h.Add(c.clip.y);
        h.Add(c.clip.width);
        h.Add(c.clip.height);
    }
    h.Add(c.polygon.size());
    for (Vector2 p : c.polygon) h.Add(p);
    if (c.text) {
        h.Bytes(c.text->data(), c.text->size());
        h.Add(c.fontPixels);
        h.Add(c.outlinePixels);
        h.Add(c.outlineColor);
        h.Add(c.alignment);
        h.Add(c.wrap);
    }
    return h.h;
}

void DrawList::Finish() {
    Hasher frame;
    frame.Add(background);
    frame.Add(width);
    frame.Add(height);
    hashes.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) hashes[i] = HashCommand(commands[i]);
    for (Band& b : bands) {
        Hasher band;
        band.Add(b.key);
        for (std::size_t i = b.first; i < b.first + b.count; ++i) band.Add(hashes[i]);
        b.hash = band.h;
        frame.Add(b.hash);
    }
    signature_ = frame.h;
}

}  // namespace qy
