#include "platform/sdl/SdlSpriteCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/debug/Debug.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/sdl/ReadableTexture.hpp"
#include "platform/sdl/RotatedCopy.hpp"

namespace qy {
namespace {

constexpr std::size_t kBudget = 600;
constexpr int kMaxSide = 2048;
constexpr unsigned kMaxRasterThreads = 4;

// The rasteriser's pictures come as ABGR8888: swapping red and blue in each pixel gives the
// same values a conversion to ARGB8888 gives, without a second picture beside the first
// (for a background, 2.5 MB on each of the threads rasterising a new screen). The surface
// handed back owns the pixels; the one handed in is let go.
SDL_Surface* ToArgbInPlace(SDL_Surface* abgr) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(abgr->pixels, abgr->w, abgr->h, 32,
                                                           abgr->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(abgr, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(abgr);
        return converted;
    }
    for (int y = 0; y < abgr->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(abgr->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * abgr->pitch);
        for (int x = 0; x < abgr->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
    // The pixels change hands: the new surface frees them the way they were allocated.
    argb->flags = (argb->flags & ~static_cast<Uint32>(SDL_PREALLOC)) |
                  (abgr->flags & (SDL_PREALLOC | SDL_SIMD_ALIGNED));
    abgr->flags |= SDL_PREALLOC;
    SDL_FreeSurface(abgr);
    return argb;
}

// Rasterises an SVG at a size into a surface of the textures' format. Touches nothing but
// its arguments, so several run at once.
SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (surface && surface->format->format == SDL_PIXELFORMAT_ABGR8888) {
        surface = ToArgbInPlace(surface);
    } else if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    // Copied as it is into the sized pictures, not blended onto them.
    if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return surface;
}

// Whether every pixel of an ARGB8888 surface has full alpha.
bool OpaqueWithin(const SDL_Surface* s, int inset) {
    for (int y = inset; y < s->h - inset; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = inset; x < s->w - inset; ++x)
            if ((row[x] >> 24) != 0xFFu) return false;
    }
    return true;
}

bool Opaque(const SDL_Surface* s) {
    return s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && OpaqueWithin(s, 0);
}

// How far in from its edges a picture is fully opaque: 0 for all of it, 1 or 2 for a picture
// whose edges are smoothed (a background stretched to the screen), -1 otherwise.
int OpaqueInset(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return -1;
    for (int inset = 0; inset <= SdlSpriteCache::kMaxOpaqueInset; ++inset) {
        if (s->w <= 2 * inset || s->h <= 2 * inset) return -1;
        if (OpaqueWithin(s, inset)) return inset;
    }
    return -1;
}

}  // namespace

SdlSpriteCache::~SdlSpriteCache() {
    Clear();
}

void SdlSpriteCache::Clear() {
    for (auto& p : pending_) {
        Join(*p);
        if (p->out) SDL_FreeSurface(p->out);
    }
    pending_.clear();
    for (auto& [k, e] : standIns_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    standIns_.clear();
    for (auto& [k, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures_.clear();
    for (auto& [k, r] : rasters_)
        if (r.surface) SDL_FreeSurface(r.surface);
    rasters_.clear();
    for (auto& [k, r] : pixels_)
        if (r.surface) SDL_FreeSurface(r.surface);
    pixels_.clear();
}

namespace {

long PixelCount(int w, int h) {
    return static_cast<long>(w) * h;
}

}  // namespace

void SdlSpriteCache::WholeFrameDrawn() {
    lastWhole_ = frame_;
    // Every texture this frame needs was just asked for: one that was not and is a size an
    // animation passed through, or a large picture of another screen, is not wanted now.
    for (auto it = textures_.begin(); it != textures_.end();) {
        const auto& [key, e] = *it;
        const bool large = PixelCount(std::get<1>(key), std::get<2>(key)) >= kLargePixels;
        if (e.lastUsed < frame_ && (e.passing || large)) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // A large bucket picture is kept only while its sprite is still changing size.
    for (auto it = rasters_.begin(); it != rasters_.end();) {
        const auto& [key, r] = *it;
        if (exact_ && PixelCount(std::get<1>(key), std::get<2>(key)) >= kLargePixels &&
            r.lastUsed + kPassingFrames <= frame_) {
            if (r.surface) SDL_FreeSurface(r.surface);
            it = rasters_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlSpriteCache::BeginFrame() {
    ++frame_;
    if (exact_) DropOutgrownBuckets();
    if (frame_ % 16 != 0) return;
    auto drop = [](auto& entries, auto gone, auto release) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (gone(it->second)) {
                release(it->second);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    };
    const auto freeSurface = [](Raster& r) {
        if (r.surface) SDL_FreeSurface(r.surface);
    };
    if (exact_)
        drop(
            rasters_, [&](const Raster& r) { return r.lastUsed + kAnimatingFrames < frame_; },
            freeSurface);
    const auto offScreen = [&](const auto& e) {
        return e.lastUsed < lastWhole_ && e.lastUsed + kKeepFrames < frame_;
    };
    drop(textures_, offScreen, [](Entry& e) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    });
    drop(pixels_, offScreen, freeSurface);
}

void SdlSpriteCache::DropOutgrownBuckets() {
    // Entries of one sprite sit side by side in the map: find each sprite's latest use, then
    // let its sizable buckets used before that go.
    for (auto first = rasters_.begin(); first != rasters_.end();) {
        const SpriteInfo* sprite = std::get<0>(first->first);
        auto end = first;
        std::uint64_t latest = 0;
        for (; end != rasters_.end() && std::get<0>(end->first) == sprite; ++end)
            latest = std::max(latest, end->second.lastUsed);
        for (auto it = first; it != end;) {
            const auto& [key, r] = *it;
            if (r.lastUsed < latest &&
                PixelCount(std::get<1>(key), std::get<2>(key)) >= kOutgrownPixels) {
                if (r.surface) SDL_FreeSurface(r.surface);
                it = rasters_.erase(it);
            } else {
                ++it;
            }
        }
        first = end;
    }
}

void SdlSpriteCache::DropBucketOutgrownNow(const SpriteInfo& sprite) {
    // Of the sprite's buckets, the one it was last stretched from, if it is the only one then
    // and none has been used in this frame yet, and the last frame drew the sprite at one
    // size at most: one copy of the sprite moving on to a new bucket. Several copies at
    // different sizes keep theirs until the next frame shows which are still used.
    int sizesDrawn = 0;
    for (auto it = textures_.lower_bound({&sprite, 0, 0});
         it != textures_.end() && std::get<0>(it->first) == &sprite; ++it)
        if (it->second.lastUsed + 1 >= frame_ && ++sizesDrawn > 1) return;
    auto latest = rasters_.end();
    int atLatest = 0;
    for (auto it = rasters_.lower_bound({&sprite, 0, 0});
         it != rasters_.end() && std::get<0>(it->first) == &sprite; ++it) {
        const std::uint64_t used = it->second.lastUsed;
        if (used >= frame_) return;
        if (latest == rasters_.end() || used > latest->second.lastUsed) {
            latest = it;
            atLatest = 1;
        } else if (used == latest->second.lastUsed) {
            ++atLatest;
        }
    }
    if (atLatest != 1 ||
        PixelCount(std::get<1>(latest->first), std::get<2>(latest->first)) < kOutgrownPixels)
        return;
    if (latest->second.surface) SDL_FreeSurface(latest->second.surface);
    rasters_.erase(latest);
}

int SdlSpriteCache::Bucket(float px) {
    if (px <= 8.0f) return 8;
    // Quarter-octave steps: at most 19% larger than needed.
    float steps = std::ceil(std::log2(px) * 4.0f - 1e-3f);
    int side = static_cast<int>(std::ceil(std::exp2(steps / 4.0f)));
    return std::min(side, kMaxSide);
}

int SdlSpriteCache::ExactSide(float px) {
    if (!(px >= 1.0f)) return 0;
    return static_cast<int>(std::min(px, static_cast<float>(kMaxSide)));
}

namespace {

// The largest picture file read; the shipped ones are a few kilobytes.
constexpr std::uintmax_t kMaxSvgBytes = 4u << 20;

}  // namespace

// Only a plain file of a sensible size is read: a manifest entry that names a pipe would hang
// the game, and one that names /dev/zero would read until memory runs out.
std::string SdlSpriteCache::ReadSvg(const SpriteInfo& sprite) {
    std::error_code ec;
    auto status = std::filesystem::status(sprite.file, ec);
    std::string problem;
    if (ec) {
        problem = ec.message();
    } else if (!std::filesystem::is_regular_file(status)) {
        problem = "not a plain file";
    } else if (auto size = std::filesystem::file_size(sprite.file, ec); ec || size > kMaxSvgBytes) {
        problem = ec ? ec.message() : "larger than " + std::to_string(kMaxSvgBytes) + " bytes";
    }
    std::ostringstream s;
    if (problem.empty()) {
        std::ifstream in(sprite.file, std::ios::binary);
        if (in) s << in.rdbuf();
        if (!in) problem = "cannot be read";
    }
    if (!problem.empty()) {
        Debug::LogError("sprite \"" + sprite.key + "\": " + sprite.file.string() + ": " + problem);
        return {};
    }
    return s.str();
}

const std::string& SdlSpriteCache::SvgOf(const SpriteInfo& sprite) {
    auto text = svgText_.find(&sprite);
    if (text == svgText_.end()) {
        text = svgText_.emplace(&sprite, ReadSvg(sprite)).first;
    }
    return text->second;
}

SDL_Surface* SdlSpriteCache::Rasterised(const SpriteInfo& sprite, SDL_Surface* surface) {
    if (!surface) {
        Debug::LogError("sprite \"" + sprite.key + "\": cannot rasterise: " + IMG_GetError());
        svgText_[&sprite].clear();  // do not try every frame
        return nullptr;
    }
    ++rasterised_;
    return surface;
}

SDL_Surface* SdlSpriteCache::BucketSurface(const SpriteInfo& sprite, int w, int h) {
    Key key{&sprite, w, h};
    auto it = rasters_.find(key);
    if (it == rasters_.end()) {
        if (exact_) DropBucketOutgrownNow(sprite);
        const std::string& svg = SvgOf(sprite);
        SDL_Surface* s = svg.empty() ? nullptr : Rasterised(sprite, RasteriseSvg(svg, w, h));
        it = rasters_.emplace(key, Raster{s}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.surface;
}

void SdlSpriteCache::Join(Pending& p) {
    if (p.thread.joinable()) p.thread.join();
}

bool SdlSpriteCache::IsPending(const Key& bucket) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const auto& p) { return p->bucket == bucket; });
}

void SdlSpriteCache::WaitDeferred() {
    for (auto& p : pending_) Join(*p);
}

bool SdlSpriteCache::Landed() {
    bool any = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        Pending& p = **it;
        if (!p.done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        Join(p);
        const SpriteInfo* sprite = std::get<0>(p.bucket);
        SDL_Surface* surface = Rasterised(*sprite, p.out);
        auto [slot, fresh] = rasters_.try_emplace(p.bucket, Raster{surface, frame_});
        if (!fresh && surface) SDL_FreeSurface(surface);
        for (auto s = standIns_.begin(); s != standIns_.end();) {
            if (std::get<0>(s->first) == sprite) {
                if (s->second.texture) SDL_DestroyTexture(s->second.texture);
                s = standIns_.erase(s);
            } else {
                ++s;
            }
        }
        it = pending_.erase(it);
        any = true;
    }
    // Only the first screen is shown early: later ones wait for their pictures as before, so
    // a stand-in never costs memory beside the pictures of a screen being built.
    if (any && pending_.empty()) deferLarge_ = false;
    return any;
}

SDL_Texture* SdlSpriteCache::StandIn(const SpriteInfo& sprite, const Key& key, bool* opaque) {
    auto it = standIns_.find(key);
    if (it == standIns_.end()) {
        const int w = std::get<1>(key), h = std::get<2>(key);
        SDL_Texture* texture = nullptr;
        bool solid = false;
        const std::string& svg = SvgOf(sprite);
        // An eighth of the bucket the picture itself is rasterised at, stretched as it is, so
        // both cover the same part of the box.
        const int bw = exact_ ? Bucket(static_cast<float>(w)) : w;
        const int bh = exact_ ? Bucket(static_cast<float>(h)) : h;
        SDL_Surface* small =
            svg.empty() ? nullptr : RasteriseSvg(svg, std::max(1, bw / 8), std::max(1, bh / 8));
        SDL_Surface* sized =
            small ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
        if (sized && SDL_SoftStretchLinear(small, nullptr, sized, nullptr) == 0) {
            // Blending opaque pixels gives opaque ones: the small picture says it.
            solid = Opaque(small);
            texture = MakeTexture(renderer_, sized, exact_);
        }
        if (sized) SDL_FreeSurface(sized);
        if (small) SDL_FreeSurface(small);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        it = standIns_.emplace(key, Entry{texture, frame_, solid && texture}).first;
    }
    it->second.lastUsed = frame_;
    if (opaque) *opaque = it->second.opaque;
    return it->second.texture;
}

void SdlSpriteCache::Prefetch(const std::vector<Wanted>& wanted) {
    struct Job {
        Key key;
        const std::string* svg;
        SDL_Surface* out = nullptr;
    };
    std::vector<Job> jobs;
    for (const Wanted& w : wanted) {
        if (!w.sprite) continue;
        const Key texture = exact_ ? Key{w.sprite, ExactSide(w.width), ExactSide(w.height)}
                                   : Key{w.sprite, Bucket(w.width), Bucket(w.height)};
        const Key bucket = exact_ ? Key{w.sprite, Bucket(static_cast<float>(std::get<1>(texture))),
                                        Bucket(static_cast<float>(std::get<2>(texture)))}
                                  : texture;
        if (exact_ && (std::get<1>(texture) == 0 || std::get<2>(texture) == 0)) continue;
        if (textures_.contains(texture) || rasters_.contains(bucket) || IsPending(bucket)) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == bucket; }))
            continue;
        const std::string& svg = SvgOf(*w.sprite);
        if (svg.empty()) continue;
        if (deferLarge_ && PixelCount(std::get<1>(bucket), std::get<2>(bucket)) >= kLargePixels) {
            // Its own copy of the text: the cache's may be cleared while the thread reads.
            auto p = std::make_unique<Pending>();
            p->bucket = bucket;
            p->svg = svg;
            Pending* job = p.get();
            p->thread = std::thread([job] {
                job->out =
                    RasteriseSvg(job->svg, std::get<1>(job->bucket), std::get<2>(job->bucket));
                job->done.store(true, std::memory_order_release);
            });
            pending_.push_back(std::move(p));
            continue;
        }
        jobs.push_back({bucket, &svg});
    }
    if (jobs.size() < 2) return;  // Get does one as quickly
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].out =
                RasteriseSvg(*jobs[i].svg, std::get<1>(jobs[i].key), std::get<2>(jobs[i].key));
    };
    unsigned helpers = std::min<unsigned>({kMaxRasterThreads - 1,
                                           std::max(1u, std::thread::hardware_concurrency()) - 1,
                                           static_cast<unsigned>(jobs.size()) - 1});
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (Job& j : jobs) rasters_[j.key] = Raster{Rasterised(*std::get<0>(j.key), j.out), frame_};
}

SDL_Texture* SdlSpriteCache::Get(const SpriteInfo& sprite, float widthPx, float heightPx,
                                 bool* opaque, int* opaqueInset) {
    Key key = exact_ ? Key{&sprite, ExactSide(widthPx), ExactSide(heightPx)}
                     : Key{&sprite, Bucket(widthPx), Bucket(heightPx)};
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        if (opaque) *opaque = it->second.opaque;
        if (opaqueInset) *opaqueInset = it->second.opaqueInset;
        return it->second.texture;
    }
    if (opaqueInset) *opaqueInset = -1;
    if (deferLarge_ && !pending_.empty()) {
        const Key bucket = exact_ ? Key{&sprite, Bucket(static_cast<float>(std::get<1>(key))),
                                        Bucket(static_cast<float>(std::get<2>(key)))}
                                  : key;
        if (std::get<1>(key) > 0 && std::get<2>(key) > 0 && IsPending(bucket))
            return StandIn(sprite, key, opaque);
    }
    SDL_Texture* texture = nullptr;
    int inset = -1;
    bool passing = false;
    if (exact_) {
        auto [seen, first] = lastNewSize_.try_emplace(&sprite, frame_);
        const bool animating = !first && seen->second + kAnimatingFrames >= frame_;
        // Several sizes asked for in one frame are several copies of the sprite, not one
        // changing size.
        passing = animating && seen->second < frame_;
        seen->second = frame_;
        texture = SizedTexture(sprite, widthPx, heightPx, animating, inset);
    } else {
        // The texture keeps the picture: a prefetched surface is not needed after this.
        SDL_Surface* surface = nullptr;
        if (auto r = rasters_.find(key); r != rasters_.end()) {
            surface = r->second.surface;
            rasters_.erase(r);
        } else if (const std::string& svg = SvgOf(sprite); !svg.empty()) {
            surface = Rasterised(sprite, RasteriseSvg(svg, std::get<1>(key), std::get<2>(key)));
        }
        if (surface) {
            inset = OpaqueInset(surface);
            texture = MakeTexture(renderer_, surface, exact_);
            SDL_FreeSurface(surface);
        }
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    if (!texture) inset = -1;
    const bool solid = inset == 0;
    if (passing) {
        // The size it started from was passed through as well. A sizable one not drawn in
        // this frame goes now: the popup it belongs to has grown past it.
        for (auto it = textures_.lower_bound({&sprite, 0, 0});
             it != textures_.end() && std::get<0>(it->first) == &sprite;) {
            Entry& e = it->second;
            if (e.lastUsed < frame_ &&
                PixelCount(std::get<1>(it->first), std::get<2>(it->first)) >= kOutgrownPixels) {
                if (e.texture) SDL_DestroyTexture(e.texture);
                it = textures_.erase(it);
                continue;
            }
            if (e.lastUsed < frame_) e.passing = true;
            ++it;
        }
    }
    textures_[key] = {texture, frame_, solid, passing, static_cast<std::int8_t>(inset)};
    if (opaque) *opaque = solid;
    if (opaqueInset) *opaqueInset = inset;
    if (textures_.size() > kBudget || rasters_.size() > kBudget / 4) Trim();
    return texture;
}

namespace {

// Copies or stretches a bucket picture onto a surface of the drawn size.
bool StretchOnto(SDL_Surface* bucket, SDL_Surface* sized) {
    return bucket->w == sized->w && bucket->h == sized->h
               ? SDL_BlitSurface(bucket, nullptr, sized, nullptr) == 0
               : SDL_SoftStretchLinear(bucket, nullptr, sized, nullptr) == 0;
}

}  // namespace

void SdlSpriteCache::ReleaseStillBucket(const SpriteInfo& sprite, int bw, int bh, bool animating) {
    if (animating) return;
    const auto r = rasters_.find({&sprite, bw, bh});
    if (r != rasters_.end() && r->second.surface) {
        SDL_FreeSurface(r->second.surface);
        rasters_.erase(r);
    }
}

SDL_Texture* SdlSpriteCache::SizedTexture(const SpriteInfo& sprite, float widthPx, float heightPx,
                                          bool animating, int& inset) {
    const int w = ExactSide(widthPx), h = ExactSide(heightPx);
    const int bw = Bucket(static_cast<float>(w)), bh = Bucket(static_cast<float>(h));
    SDL_Surface* bucket = w > 0 && h > 0 ? BucketSurface(sprite, bw, bh) : nullptr;
    if (!bucket) return nullptr;
    // The picture is stretched straight into the texture's own pixels (a streaming ARGB8888
    // texture, readable as MakeTexture's are: the software renderer keeps it as a plain
    // picture in memory), not into a picture that is then copied in: for a background that
    // was a second 1.8 MB beside the texture.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    const bool locked = texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    SDL_Surface* view = locked ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch,
                                                                    SDL_PIXELFORMAT_ARGB8888)
                               : nullptr;
    const bool drawn = view && StretchOnto(bucket, view);
    if (drawn) inset = OpaqueInset(view);
    if (view) SDL_FreeSurface(view);
    if (locked) SDL_UnlockTexture(texture);
    if (texture && !drawn) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        // A renderer that cannot hand its texture's pixels out gets them copied in.
        if (SDL_Surface* sized = Sized(sprite, widthPx, heightPx, animating)) {
            inset = OpaqueInset(sized);
            texture = MakeTexture(renderer_, sized, exact_);
            SDL_FreeSurface(sized);
        }
        return texture;
    }
    ReleaseStillBucket(sprite, bw, bh, animating);
    return texture;
}

SDL_Surface* SdlSpriteCache::Sized(const SpriteInfo& sprite, float widthPx, float heightPx,
                                   bool animating) {
    const int w = ExactSide(widthPx), h = ExactSide(heightPx);
    // The bucket follows from the whole-pixel size alone, so a texture of a size is the same
    // picture whatever fraction of a pixel it was first asked for at.
    const int bw = Bucket(static_cast<float>(w)), bh = Bucket(static_cast<float>(h));
    SDL_Surface* bucket = w > 0 && h > 0 ? BucketSurface(sprite, bw, bh) : nullptr;
    if (!bucket) return nullptr;
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sized && !StretchOnto(bucket, sized)) {
        SDL_FreeSurface(sized);
        sized = nullptr;
    }
    ReleaseStillBucket(sprite, bw, bh, animating);
    return sized;
}

const SDL_Surface* SdlSpriteCache::Pixels(const SpriteInfo& sprite, float widthPx, float heightPx) {
    if (!exact_) return nullptr;
    const Key key{&sprite, ExactSide(widthPx), ExactSide(heightPx)};
    if (std::get<1>(key) == 0 || std::get<2>(key) == 0) return nullptr;
    auto it = pixels_.find(key);
    if (it == pixels_.end()) {
        // A picture still on its thread is drawn through its stand-in texture meanwhile.
        if (IsPending({&sprite, Bucket(static_cast<float>(std::get<1>(key))),
                       Bucket(static_cast<float>(std::get<2>(key)))}))
            return nullptr;
        // Made the way Get makes the texture, so both show the same picture.
        const auto seen = lastNewSize_.find(&sprite);
        const bool animating =
            seen != lastNewSize_.end() && seen->second + kAnimatingFrames >= frame_;
        SDL_Surface* sized = Sized(sprite, widthPx, heightPx, animating);
        SDL_Surface* framed = nullptr;
        if (sized) {
            // One clear texel around the picture (a new surface starts cleared), so drawing
            // it rotated samples its edges without bounds checks.
            framed = SDL_CreateRGBSurfaceWithFormat(0, sized->w + 2, sized->h + 2, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
            if (framed) {
                for (int y = 0; y < sized->h; ++y)
                    std::memcpy(static_cast<Uint8*>(framed->pixels) + (y + 1) * framed->pitch + 4,
                                static_cast<const Uint8*>(sized->pixels) + y * sized->pitch,
                                static_cast<std::size_t>(sized->w) * 4);
                RotatedCopy::Premultiply(static_cast<std::uint32_t*>(framed->pixels), framed->w,
                                         framed->h, framed->pitch);
            }
            SDL_FreeSurface(sized);
        }
        it = pixels_.emplace(key, Raster{framed, frame_}).first;
        if (pixels_.size() > kBudget / 4) Trim();
        it = pixels_.find(key);
        if (it == pixels_.end()) return nullptr;
    }
    it->second.lastUsed = frame_;
    return it->second.surface;
}

void SdlSpriteCache::Trim() {
    // Drop the least recently used quarter, never what this frame uses.
    auto trim = [this](auto& entries, std::size_t budget, auto release) {
        if (entries.size() <= budget) return;
        std::vector<std::pair<std::uint64_t, Key>> byAge;
        for (auto& [k, e] : entries)
            if (e.lastUsed < frame_) byAge.emplace_back(e.lastUsed, k);
        std::sort(byAge.begin(), byAge.end());
        std::size_t drop = std::min(byAge.size(), entries.size() / 4);
        for (std::size_t i = 0; i < drop; ++i) {
            auto it = entries.find(byAge[i].second);
            release(it->second);
            entries.erase(it);
        }
    };
    trim(textures_, kBudget, [](Entry& e) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    });
    trim(rasters_, kBudget / 4, [](Raster& r) {
        if (r.surface) SDL_FreeSurface(r.surface);
    });
    trim(pixels_, kBudget / 4, [](Raster& r) {
        if (r.surface) SDL_FreeSurface(r.surface);
    });
}

}  // namespace qy
