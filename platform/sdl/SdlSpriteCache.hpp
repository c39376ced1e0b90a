#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace qy {

struct SpriteInfo;

// Sprite textures rasterised from their SVG files at about the pixel size they are drawn at.
// Sizes are rounded up to steps of a quarter octave, so a scale animation reuses a handful
// of rasterisations instead of rasterising every frame; the picture is then stretched the
// rest of the way with linear filtering. With exact sizes (the software renderer) the
// stretch is done here, once per drawn size, and the texture has exactly that size, so
// drawing it is a plain copy; otherwise the renderer stretches the texture as it draws.
// Textures not used for a while are dropped once the cache grows past its budget.
class SdlSpriteCache {
  public:
    explicit SdlSpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // nullptr when the picture cannot be loaded (reported once) or, with exact sizes, is
    // less than a pixel wide or high.
    // opaque, when given, is set to whether every pixel of the texture is fully opaque (such
    // a picture drawn at full alpha needs no blending); opaqueInset to how many pixels in from
    // every edge it is fully opaque (0 to kMaxOpaqueInset; -1 when it is not).
    SDL_Texture* Get(const SpriteInfo& sprite, float widthPx, float heightPx,
                     bool* opaque = nullptr, int* opaqueInset = nullptr);
    static constexpr int kMaxOpaqueInset = 2;
    // With exact sizes, the picture of the texture Get gives for this size as premultiplied
    // ARGB8888 pixels, kept beside it for drawing it rotated straight into the window (a rotated
    // copy through the renderer rotates the whole picture again every time), inside a clear
    // frame one texel wide: the surface is two texels wider and higher than the picture. Only
    // pictures drawn rotated are kept; nullptr when there is none.
    const SDL_Surface* Pixels(const SpriteInfo& sprite, float widthPx, float heightPx);
    std::size_t pixelsKept() const { return pixels_.size(); }
    void SetExactSizes(bool on) { exact_ = on; }
    // Rasterises, on a few threads at once, the pictures these draws will need that are not
    // cached yet (a new screen's sprites), so the first frame of a screen does not wait for
    // them one after the other. Get then finds them ready.
    struct Wanted {
        const SpriteInfo* sprite;
        float width;
        float height;
    };
    void Prefetch(const std::vector<Wanted>& wanted);
    bool exactSizes() const { return exact_; }
    // With this on, Prefetch does not wait for a large picture (a full-screen background):
    // it is rasterised on a thread of its own, and until it is ready Get gives a stand-in
    // rasterised at an eighth of its size and stretched, which costs a few percent of it.
    // Landed then tells the renderer to draw the whole frame again. It lasts until the
    // first such picture has landed: it is for the first screen of the game. Off by default:
    // with it, what a frame shows depends on how fast a thread ran.
    void SetDeferLarge(bool on) { deferLarge_ = on; }
    // Pictures of at least this many pixels are deferred.
    static constexpr long kLargePixels = 200'000;
    // Takes in the deferred pictures that are ready, and lets their stand-ins go. True when
    // any came, so the frames drawn with stand-ins must be drawn again.
    bool Landed();
    // Waits for every deferred picture (for tests).
    void WaitDeferred();
    std::size_t deferred() const { return pending_.size(); }
    // The size of the texture Get gives for a drawn size, with exact sizes.
    static int ExactSide(float px);
    // With exact sizes, the bucket picture a texture was stretched from is let go at once
    // unless the sprite is being drawn at changing sizes (a scale animation: another size was
    // asked for within kAnimatingFrames), where it is kept until it has not been stretched
    // from for as long. Otherwise it would only double the memory of the sprite's texture.
    void BeginFrame();
    static constexpr std::uint64_t kAnimatingFrames = 60;
    // A bucket picture of at least this many pixels goes at the next frame once its sprite
    // has been stretched from another bucket since (or before the next one is rasterised,
    // when one copy of the sprite moves on): a popup growing in passes through a bucket
    // every few frames and does not come back to the ones it outgrew, and keeping them all
    // until the animation ends held several times the popup's own picture.
    // Smaller ones (the sizes of a particle burst, which a looping burst comes back to)
    // stay for kAnimatingFrames.
    static constexpr long kOutgrownPixels = 32'768;
    // Says that every command of the frame was just drawn (a whole frame), so every texture
    // the frame's list needs was asked for in it. A texture neither asked for then nor since
    // is not on screen: once it has not been used for kKeepFrames it is let go (the sizes a
    // popup passed through as it grew, the screen before). One still on screen stays however
    // long ago it was last drawn, since parts of a frame are redrawn only where they change.
    // A size a scale animation passed through (a popup growing in) and a large picture
    // (another screen's background) go sooner: at the first whole frame that does not use
    // them. A large bucket picture goes kPassingFrames after its last use.
    void WholeFrameDrawn();
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::uint64_t kPassingFrames = 4;
    // Bucket pictures kept, with exact sizes (for tests).
    std::size_t bucketsKept() const { return rasters_.size(); }
    void Clear();
    std::size_t size() const { return textures_.size(); }
    long rasterised() const { return rasterised_; }

    static int Bucket(float px);
    // The picture's text, or "" (logged) when its file is no plain file of at most 4 MB.
    static std::string ReadSvg(const SpriteInfo& sprite);

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        bool opaque = false;
        // Made while its sprite was growing or shrinking from frame to frame.
        bool passing = false;
        std::int8_t opaqueInset = -1;
    };
    struct Raster {
        SDL_Surface* surface = nullptr;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<const SpriteInfo*, int, int>;
    // The picture at exactly w x h pixels, stretched from its bucket; nullptr when it
    // cannot be made. Caller frees it.
    SDL_Surface* Sized(const SpriteInfo& sprite, float widthPx, float heightPx, bool animating);
    // The same picture made straight into a texture; inset is set as Get gives it.
    SDL_Texture* SizedTexture(const SpriteInfo& sprite, float widthPx, float heightPx,
                              bool animating, int& inset);
    // A still sprite's bucket goes once its texture is made.
    void ReleaseStillBucket(const SpriteInfo& sprite, int bw, int bh, bool animating);
    // The SVG text of a sprite (read once; empty when it cannot be read or rasterised).
    const std::string& SvgOf(const SpriteInfo& sprite);
    // Books a rasterisation: counts it, or reports the failure once.
    SDL_Surface* Rasterised(const SpriteInfo& sprite, SDL_Surface* surface);
    // The sprite rasterised at a bucket size, kept for stretching; nullptr when it cannot be.
    SDL_Surface* BucketSurface(const SpriteInfo& sprite, int w, int h);
    void Trim();
    void DropOutgrownBuckets();
    // Before a new bucket of a sprite is rasterised: lets the one it grew out of go first,
    // so the two are not held at once.
    void DropBucketOutgrownNow(const SpriteInfo& sprite);
    // A large picture being rasterised on its own thread.
    struct Pending {
        Key bucket;
        std::string svg;
        SDL_Surface* out = nullptr;
        std::atomic<bool> done{false};
        std::thread thread;
    };
    bool IsPending(const Key& bucket) const;
    // The stand-in texture for a texture key whose picture is still being rasterised.
    SDL_Texture* StandIn(const SpriteInfo& sprite, const Key& key, bool* opaque);
    void Join(Pending& p);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> textures_;
    // The frame each sprite last needed a texture of a size not made yet.
    std::unordered_map<const SpriteInfo*, std::uint64_t> lastNewSize_;
    // Bucket pictures: with exact sizes those the textures are stretched from, otherwise
    // prefetched ones waiting for their texture.
    std::map<Key, Raster> rasters_;
    // Exact-size pictures of sprites drawn rotated (see Pixels).
    std::map<Key, Raster> pixels_;
    bool exact_ = false;
    std::unordered_map<const SpriteInfo*, std::string> svgText_;
    std::uint64_t frame_ = 0;
    std::uint64_t lastWhole_ = 0;
    long rasterised_ = 0;
    bool deferLarge_ = false;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::map<Key, Entry> standIns_;
};

}  // namespace qy
