/*
 * Turns a draw list, laid out in pixels with y up, into SDL draw calls, and redraws as little as
 * it can. Render skips a list whose signature matches the last one; otherwise it redraws either
 * the whole frame or just the boxes the damage tracker reports. The software renderer can keep its
 * pixels in the window surface, where upright and turned pictures are blended directly; other
 * setups draw into a texture of their own that is then copied to the window. Since clip_ mirrors
 * the renderer's clip and framesDrawn numbers the frame in progress, the order of steps in Render
 * matters.
 */
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/debug/Debug.hpp"
#include "platform/sdl/ReadableTexture.hpp"
#include "platform/sdl/RotatedCopy.hpp"

namespace qy {
namespace {

// std::lround(clamp(v, 0, 1) * 255), NaN as 0, without a library call: four of these for
// every command drawn.
Uint8 ToByte(float v) {
    const float s = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    // NaN passes through clamp because its comparisons are false, and converting it to int would
    // be undefined, so it has to leave here.
    if (!(s >= 0.0f)) return 0;
    const int whole = static_cast<int>(s);
    // Halves round up: 0.5 gives 127.5, whole is 127, the remainder is 0.5 and the result is 128.
    return static_cast<Uint8>(whole + (s - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

SDL_Color ToSdl(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Turns counter-clockwise with y up: (1, 0) by 90 degrees becomes (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where the text's box sits inside its rect, as an offset of centres (y up).
Vector2 AlignOffset(TextAnchor a, Vector2 rect, Vector2 text) {
    // The anchors are numbered row by row, three to a row, so value 5 is column 2, row 1: middle
    // right. Reordering the enum would break this.
    int col = static_cast<int>(a) % 3;  // left, centre, right
    int row = static_cast<int>(a) / 3;  // upper, middle, lower
    // Half the difference in size moves the centre until the edges meet: a text 40 wide in a rect
    // 100 wide moves by -30 for left and +30 for right. A text larger than its rect sticks out on
    // the opposite side.
    float dx = col == 0 ? (text.x - rect.x) * 0.5f : col == 2 ? (rect.x - text.x) * 0.5f : 0.0f;
    float dy = row == 0 ? (rect.y - text.y) * 0.5f : row == 2 ? (text.y - rect.y) * 0.5f : 0.0f;
    return {dx, dy};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, std::move(fontFile)) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, software_ stays false and drawing goes through the
    // renderer's own calls, which need no access to the window's pixels.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                std::string(info.name) == "software";
    sprites_.SetExactSizes(software_);
    texts_.SetReadable(software_);
}

// The renderer must still exist here: destroying it frees its textures too, and picture_ would
// then dangle. The renderer itself is not destroyed by this class.
SdlRenderer::~SdlRenderer() {
    if (picture_) SDL_DestroyTexture(picture_);
}

// Both parts are needed. Clearing hasLast_ gets Render past the signature check, and invalidating
// the tracker stops it from comparing with a frame that no longer matches what is shown.
void SdlRenderer::Invalidate() {
    hasLast_ = false;
    damage_.Invalidate();
}

void SdlRenderer::SetCaching(bool on) {
    caching_ = on;
    Invalidate();
}

// On, it makes the software renderer also draw into picture_ when caching, and it turns off the
// direct writes into the window surface.
void SdlRenderer::SetOwnPicture(bool on) {
    ownPicture_ = on;
    Invalidate();
}

// The viewport is in window pixels. A width or height of zero or less means the whole window.
void SdlRenderer::SetViewport(const GameViewport& viewport) {
    viewport_ = viewport;
    Invalidate();
}

// The strip is placed in window pixels and painted along with the bars, so it does not show when
// the game covers the window. A height of zero or less means no strip.
void SdlRenderer::SetBannerStrip(int y, int height, Color color) {
    stripY_ = y;
    stripHeight_ = height;
    stripColor_ = color;
    Invalidate();
}

void SdlRenderer::Clear(const Color& c) {
    SDL_Color s = ToSdl(c);
    // The colour's alpha is ignored: the background is always laid down opaque.
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    // Fills the viewport (within the clip) only: SDL_RenderClear would paint the bars
    // around the game too.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
}

// Applies the same whole-window rule as SelectWindow but leaves the renderer's state alone, so
// Render can learn the size before it has chosen a target. The two must agree, or lists would be
// measured for one size and drawn at another.
void SdlRenderer::GameSize(int& w, int& h) const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const bool whole =
        viewport_.width <= 0 || viewport_.height <= 0 || viewport_.coversWindow(ow, oh);
    w = whole ? ow : viewport_.width;
    h = whole ? oh : viewport_.height;
}

// Points the renderer at the game's rectangle in the window and returns that rectangle's size.
// With paintBars false, what is around the game is left as it was, which is right only when the
// window still holds the last frame.
void SdlRenderer::SelectWindow(bool paintBars, int& w, int& h) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // SDL puts the viewport back to the whole window when the window is resized.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (viewport_.width <= 0 || viewport_.height <= 0 || viewport_.coversWindow(ow, oh)) {
        w = ow;
        h = oh;
        return;
    }
    if (paintBars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // SDL_RenderClear ignores the viewport and covers the whole window, so this has to come
        // before the game is drawn.
        SDL_RenderClear(renderer_);
        if (stripHeight_ > 0) {
            // The banner: its background across the window, a lighter box in its middle.
            SDL_Color c = ToSdl(stripColor_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            const SDL_Rect strip{0, stripY_, ow, stripHeight_};
            SDL_RenderFillRect(renderer_, &strip);
            SDL_SetRenderDrawColor(renderer_, 90, 90, 100, 255);
            // The box leaves a tenth free on each side: a viewport at x 100 and 500 wide gives a
            // box from 150 to 550, and a strip 100 high gives a box 80 high.
            const SDL_Rect box{viewport_.x + viewport_.width / 10, stripY_ + stripHeight_ / 10,
                               viewport_.width * 8 / 10, stripHeight_ * 8 / 10};
            SDL_RenderFillRect(renderer_, &box);
        }
    }
    const SDL_Rect r{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderSetViewport(renderer_, &r);
    w = viewport_.width;
    h = viewport_.height;
}

void SdlRenderer::ApplyClip(const std::optional<PixelBox>& clip) {
    // Skipping an unchanged clip is correct only while clip_ matches the renderer, so code that
    // changes the target or the clip by other means must reset clip_ too.
    if (clip == clip_) return;
    clip_ = clip;
    if (clip) {
        const SDL_Rect r{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

// Combines the command's own clip with the area being redrawn: 0 to 100 within 80 to 200 leaves 80
// to 100. False means that nothing can show; the renderer's clip is then unchanged and the command
// must be dropped.
bool SdlRenderer::SetClip(const DrawCommand& c, int H, const PixelBox* area) {
    std::optional<PixelBox> clip;
    if (c.clipped) {
        clip = ClipBox(c.clip, H);
        if (area) clip = clip->Intersect(*area);
    } else if (area) {
        clip = *area;
    }
    if (clip && clip->empty()) return false;
    ApplyClip(clip);
    return true;
}

// Finds the text's textures and the common centre of fill and outline, still with y up. Measure
// and DrawCommandNow both use it, so the box tracked for a text is the one it is drawn in.
bool SdlRenderer::PlaceText(const DrawCommand& c, TextPlace& out) {
    int px = static_cast<int>(std::lround(c.fontPixels));
    int outline = static_cast<int>(std::lround(c.outlinePixels));
    // Zero stands for no wrapping, so a wrapped text in a box narrower than a pixel asks for a
    // width of 1 instead.
    int wrap = c.wrap ? std::max(1, static_cast<int>(c.size.x)) : 0;
    // Every line of a wrapped text follows the text's alignment, not only the block.
    const int column = static_cast<int>(c.alignment) % 3;
    const auto align = column == 1   ? SdlTextCache::Align::Center
                       : column == 2 ? SdlTextCache::Align::Right
                                     : SdlTextCache::Align::Left;
    const SdlTextCache::Texts* t = texts_.Get(*c.text, px, outline, wrap, align);
    if (!t || !t->fill) return false;
    // The outline texture is the fill's grown on every side, so it is centred on the fill;
    // aligning it to the rect by itself would shift it off the letters.
    const Vector2 fillBox{static_cast<float>(t->width), static_cast<float>(t->height)};
    out.fill = t->fill;
    out.outline = t->outline;
    out.width = t->width;
    out.height = t->height;
    out.outlineWidth = t->outlineWidth;
    out.outlineHeight = t->outlineHeight;
    // The offset is found in the unturned rect and then turned with it, so a text aligned to a
    // corner stays in that corner when the rect rotates.
    out.center = c.center + Rotate(AlignOffset(c.alignment, c.size, fillBox), c.rotation);
    return true;
}

// Gives the box the damage tracker compares for a command. It has to hold the pixels the command
// can touch, or remains of the last frame would stay on screen. Texts are measured by their
// textures, since letters may be larger than the command's rect; a text that cannot be made has an
// empty box.
PixelBox SdlRenderer::Measure(const DrawCommand& c, int H) {
    if (c.kind != DrawCommand::Kind::Text) return QuadBox(c, H);
    TextPlace place;
    if (!c.text || !PlaceText(c, place)) return {};
    PixelBox box = RotatedBox(place.center,
                              {static_cast<float>(place.width), static_cast<float>(place.height)},
                              c.rotation, H);
    if (place.outline)
        box = box.Union(RotatedBox(
            place.center,
            {static_cast<float>(place.outlineWidth), static_cast<float>(place.outlineHeight)},
            c.rotation, H));
    return c.clipped ? box.Intersect(ClipBox(c.clip, H)) : box;
}

// Draws one command, trying the direct writes into the window surface first and falling back to
// the renderer when they decline. With covering set, the caller has established that this
// picture's opaque pixels fill the area, so it is copied without blending.
void SdlRenderer::DrawCommandNow(const DrawCommand& c, int H, const PixelBox* area, bool covering) {
    if (!SetClip(c, H, area)) return;
    SDL_Color col = ToSdl(c.color);
    if (c.kind == DrawCommand::Kind::Text) {
        TextPlace place;
        if (!c.text || !PlaceText(c, place)) return;
        auto draw = [&](SDL_Texture* tex, int w, int h, SDL_Color tint) {
            // Commands have y up and SDL has y down: with H 960, a centre at 900 and a height of
            // 40, the top lands at 960 - 900 - 20 = 40.
            SDL_FRect dst{place.center.x - w * 0.5f, H - place.center.y - h * 0.5f,
                          static_cast<float>(w), static_cast<float>(h)};
            if (c.rotation == 0.0f && DrawUprightInWindow(tex, dst, tint, UprightCopy::Blend::Over))
                return;
            SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(tex, tint.a);
            // The angle is negated because SDL turns clockwise while commands turn
            // counter-clockwise.
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -c.rotation, nullptr, SDL_FLIP_NONE);
        };
        // The outline goes first so that the fill lies over its inner part.
        if (place.outline)
            draw(place.outline, place.outlineWidth, place.outlineHeight, ToSdl(c.outlineColor));
        draw(place.fill, place.width, place.height, col);
        ++stats_.lastCommands;
        return;
    }
    // A sprite cut to a polygon is left out here, as the direct path turns whole pictures only; it
    // goes to the triangle fan below.
    if (c.kind == DrawCommand::Kind::Sprite && c.sprite && c.rotation != 0.0f &&
        c.polygon.empty() && DrawRotatedInWindow(c, H, col)) {
        ++stats_.lastCommands;
        return;
    }
    SDL_Texture* tex = nullptr;
    UprightCopy::Blend upright = UprightCopy::Blend::Over;
    if (c.kind == DrawCommand::Kind::Sprite && c.sprite) {
        bool opaque = false;
        tex = sprites_.Get(*c.sprite, c.size.x, c.size.y, &opaque);
        // A picture that cannot be had draws nothing, instead of falling through to the plain
        // quads that a null texture selects below.
        if (!tex) return;
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        // Textures are shared by every command of their picture: set the mode each time. An
        // opaque picture at full alpha covers what is below whatever the mode, so it is
        // copied (a plain copy of a background is several times cheaper than blending it).
        // Rotated, its corners would show what is below: it blends then.
        // A picture found to cover the box it is drawn in with opaque pixels is copied too.
        const bool cover =
            covering || (opaque && col.a == 255 && c.rotation == 0.0f && c.polygon.empty());
        SDL_SetTextureBlendMode(tex, c.additive ? SDL_BLENDMODE_ADD
                                     : cover    ? SDL_BLENDMODE_NONE
                                                : SDL_BLENDMODE_BLEND);
        upright = c.additive ? UprightCopy::Blend::Add
                  : cover    ? UprightCopy::Blend::None
                             : UprightCopy::Blend::Over;
    }
    ++stats_.lastCommands;
    if (!c.polygon.empty() || (!tex && c.rotation != 0.0f)) {
        // Filled images and rotated plain quads: a triangle fan over the visible part.
        static const std::vector<Vector2> kQuad{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const auto& poly = c.polygon.empty() ? kQuad : c.polygon;
        std::vector<SDL_Vertex> v;
        v.reserve(poly.size());
        for (Vector2 p : poly) {
            // Points run from 0 to 1 across the rect, so (1, 0.5) becomes half the width to the
            // right of the centre. Flipping moves the corners but not their texture coordinates,
            // which is what mirrors the picture.
            Vector2 local{(p.x - 0.5f) * c.size.x, (p.y - 0.5f) * c.size.y};
            if (c.flipX) local.x = -local.x;
            if (c.flipY) local.y = -local.y;
            Vector2 s = c.center + Rotate(local, c.rotation);
            v.push_back(
                {{s.x, H - s.y}, tex ? SDL_Color{255, 255, 255, 255} : col, {p.x, 1.0f - p.y}});
        }
        std::vector<int> idx;
        // Four points give the triangles 0, 1, 2 and 0, 2, 3. The fan fills the shape correctly
        // only if the whole of it can be seen from its first point.
        for (std::size_t i = 1; i + 1 < v.size(); ++i) {
            idx.push_back(0);
            idx.push_back(static_cast<int>(i));
            idx.push_back(static_cast<int>(i + 1));
        }
        if (!tex) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        return;
    }
    SDL_FRect dst{c.center.x - c.size.x * 0.5f, H - c.center.y - c.size.y * 0.5f, c.size.x,
                  c.size.y};
    if (!tex) {
        // At full alpha blending would give the same colour, so the rectangle is written without
        // it.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    if (sprites_.exactSizes()) {
        // The texture's own size, so that the copy is not stretched again.
        dst.w = static_cast<float>(SdlSpriteCache::ExactSide(c.size.x));
        dst.h = static_cast<float>(SdlSpriteCache::ExactSide(c.size.y));
    }
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    if (c.rotation == 0.0f && flip == 0) {
        if (!DrawUprightInWindow(tex, dst, col, upright))
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -c.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

// Gives the window surface for direct writing, or null when the renderer has to draw. On success,
// limit is the visible area in window pixels and vx, vy is the game's corner, which callers add to
// their own coordinates.
SDL_Surface* SdlRenderer::WindowPixels(PixelBox& limit, int& vx, int& vy) {
    // A set render target means the drawing belongs in a texture, as when RenderAll is given one,
    // so the window must not be touched.
    if (!software_ || ownPicture_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* out = window ? SDL_GetWindowSurface(window) : nullptr;
    // The copiers write 32-bit pixels straight through the surface's pointer, so a surface that
    // needs locking or has another layout is refused.
    if (!out || SDL_MUSTLOCK(out) ||
        (out->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         out->format->format != SDL_PIXELFORMAT_RGB888))
        return nullptr;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (sx != 1.0f || sy != 1.0f) return nullptr;
    // What was asked for before this lands first.
    if (SDL_RenderFlush(renderer_) != 0) return nullptr;
    // The renderer's clip within the game's rectangle, in the window's pixels.
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer_, &vp);
    limit = PixelBox{0, 0, vp.w, vp.h};
    // The clip is relative to the viewport and is moved only after the cut: 20 to 60 in a viewport
    // at x 100 becomes 120 to 160 in the window. The last cut, to the surface, keeps writes inside
    // its memory.
    if (clip_) limit = limit.Intersect(*clip_);
    limit = PixelBox{limit.x0 + vp.x, limit.y0 + vp.y, limit.x1 + vp.x, limit.y1 + vp.y}.Intersect(
        {0, 0, out->w, out->h});
    vx = vp.x;
    vy = vp.y;
    return out;
}

// True means the picture is dealt with, even when nothing of it was visible; false means nothing
// was drawn and the caller must use the renderer.
bool SdlRenderer::DrawUprightInWindow(SDL_Texture* tex, const SDL_FRect& dst, SDL_Color col,
                                      UprightCopy::Blend blend) {
    if (!software_ || ownPicture_) return false;
    ReadableTexture picture(tex);
    // The renderer places the copy at the whole pixel its float box truncates to, and a box of
    // another size than the picture would be a stretch.
    if (!picture.pixels() || static_cast<int>(dst.w) != picture.width() ||
        static_cast<int>(dst.h) != picture.height())
        return false;
    PixelBox limit;
    int vx = 0, vy = 0;
    SDL_Surface* out = WindowPixels(limit, vx, vy);
    if (!out) return false;
    if (limit.empty()) return true;
    UprightCopy copy;
    copy.source = picture.pixels();
    copy.sourceWidth = picture.width();
    copy.sourceHeight = picture.height();
    copy.sourcePitch = picture.pitch();
    // Truncated before the window offset is added, to land on the renderer's pixel: 10.7 in a
    // viewport at 100 gives 110.
    copy.x = static_cast<int>(dst.x) + vx;
    copy.y = static_cast<int>(dst.y) + vy;
    copy.modR = col.r;
    copy.modG = col.g;
    copy.modB = col.b;
    copy.modA = col.a;
    copy.blend = blend;
    copy.destinationAlpha = out->format->format == SDL_PIXELFORMAT_ARGB8888;
    const bool tinted = col.r != 255 || col.g != 255 || col.b != 255 || col.a != 255;
    // Tinting and blending cost the most per pixel, so only that case looks for pixels tinted
    // beforehand.
    if (tinted && blend == UprightCopy::Blend::Over)
        if (const std::vector<std::uint32_t>* ready = TintedPixels(tex, copy)) {
            copy.source = ready->data();
            // Kept pixels are stored without padding between rows, unlike the texture's, so the
            // pitch is four bytes times the width.
            copy.sourcePitch = copy.sourceWidth * 4;
            copy.prepared = true;
        }
    copy.Draw(static_cast<std::uint32_t*>(out->pixels), out->pitch, limit.x0, limit.y0, limit.x1,
              limit.y1);
    return true;
}

// Gives a tinted copy of the texture's pixels once the same tint is seen in a later frame, and
// null until then, so a colour that changes each frame never pays for a copy. The pointer is into
// tinted_, so use it before the next call, which may move or erase entries.
const std::vector<std::uint32_t>* SdlRenderer::TintedPixels(SDL_Texture* tex,
                                                            const UprightCopy& copy) {
    // A new texture can get the address of a destroyed one. Its user data starts out null, so it
    // receives a fresh serial and cannot match the old entry.
    auto serial = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(tex));
    if (serial == 0) {
        serial = ++textureSerial_;
        SDL_SetTextureUserData(tex, reinterpret_cast<void*>(serial));
    }
    // Packed as alpha, red, green, blue: 255, 128, 0, 64 becomes 0xFF800040.
    const std::uint32_t tint = static_cast<std::uint32_t>(copy.modA) << 24 |
                               static_cast<std::uint32_t>(copy.modR) << 16 |
                               static_cast<std::uint32_t>(copy.modG) << 8 | copy.modB;
    const long frame = stats_.framesDrawn;
    auto it = std::find_if(tinted_.begin(), tinted_.end(), [&](const Tinted& t) {
        return t.texture == tex && t.serial == serial && t.tint == tint;
    });
    if (it == tinted_.end()) {
        // Seen once: remembered, in case it is drawn the same next frame, in the place of
        // one not drawn in this frame.
        if (tinted_.size() >= kTintedSeen) {
            auto oldest = std::min_element(
                tinted_.begin(), tinted_.end(),
                [](const Tinted& a, const Tinted& b) { return a.lastFrame < b.lastFrame; });
            // If even the oldest entry was drawn in this frame, they all were. Replacing one would
            // make the entries push each other out, so this tint is not remembered.
            if (oldest->lastFrame == frame) return nullptr;
            tinted_.erase(oldest);
        }
        tinted_.push_back({tex, serial, tint, {}, frame, frame});
        return nullptr;
    }
    it->lastFrame = frame;
    const long size = static_cast<long>(copy.sourceWidth) * copy.sourceHeight;
    // Being drawn twice within one frame does not count: an entry first seen in frame 10 is
    // prepared in frame 11 at the earliest.
    if (it->pixels.empty() && it->firstFrame < frame) {
        long kept = 0;
        for (const Tinted& t : tinted_) kept += static_cast<long>(t.pixels.size());
        // The budget is counted in pixels over all entries. A picture that does not fit is tinted
        // as it is drawn, and is tried again the next time.
        if (kept + size <= kTintedBudget) copy.Prepare(it->pixels);
    }
    return it->pixels.empty() ? nullptr : &it->pixels;
}

// Turns a sprite straight into the window surface, with the same meaning of true and false as
// DrawUprightInWindow.
bool SdlRenderer::DrawRotatedInWindow(const DrawCommand& c, int H, SDL_Color col) {
    PixelBox limit;
    int vx = 0, vy = 0;
    SDL_Surface* out = WindowPixels(limit, vx, vy);
    if (!out) return false;
    const SDL_Surface* picture = sprites_.Pixels(*c.sprite, c.size.x, c.size.y);
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (limit.empty()) return true;
    RotatedCopy copy;
    // The picture inside its clear frame.
    copy.source = reinterpret_cast<const std::uint32_t*>(
                      static_cast<const unsigned char*>(picture->pixels) + picture->pitch) +
                  1;
    // The frame is one pixel on each side, so a surface 34 wide holds a picture 32 wide. The pitch
    // stays that of the whole surface.
    copy.sourceWidth = picture->w - 2;
    copy.sourceHeight = picture->h - 2;
    copy.sourcePitch = picture->pitch;
    copy.clearBorder = true;
    // The box the renderer would copy to, turned about its centre.
    copy.centerX = static_cast<float>(vx) + c.center.x - c.size.x * 0.5f +
                   static_cast<float>(copy.sourceWidth) * 0.5f;
    // The centre follows from the box's corner and the picture's whole-pixel size, not from the
    // command's centre: a picture 32 high for a size of 31.4 has its centre 0.3 pixels lower.
    copy.centerY = static_cast<float>(vy) + static_cast<float>(H) - c.center.y - c.size.y * 0.5f +
                   static_cast<float>(copy.sourceHeight) * 0.5f;
    copy.degrees = -c.rotation;
    copy.flipX = c.flipX;
    copy.flipY = c.flipY;
    copy.modR = col.r;
    copy.modG = col.g;
    copy.modB = col.b;
    copy.modA = col.a;
    copy.blend = c.additive ? RotatedCopy::Blend::Add : RotatedCopy::Blend::Over;
    copy.destinationAlpha = out->format->format == SDL_PIXELFORMAT_ARGB8888;
    DrawTurned(copy, c.sprite, out, limit);
    return true;
}

namespace {
// The blend mode and destination alpha are left out because they are passed in when kept pixels
// are drawn. Floats are compared exactly, so the slightest movement makes it another copy.
bool SameCopy(const RotatedCopy& a, const RotatedCopy& b) {
    return a.source == b.source && a.sourceWidth == b.sourceWidth &&
           a.sourceHeight == b.sourceHeight && a.sourcePitch == b.sourcePitch &&
           a.clearBorder == b.clearBorder && a.centerX == b.centerX && a.centerY == b.centerY &&
           a.degrees == b.degrees && a.flipX == b.flipX && a.flipY == b.flipY && a.modR == b.modR &&
           a.modG == b.modG && a.modB == b.modB && a.modA == b.modA;
}
}  // namespace

// Sampling a turned picture is costly, so one that stays still is sampled once in its second frame
// and blended from the kept result after that. A picture that moves each frame is sampled
// directly.
void SdlRenderer::DrawTurned(const RotatedCopy& copy, const void* sprite, SDL_Surface* out,
                             const PixelBox& limit) {
    auto* pixels = static_cast<std::uint32_t*>(out->pixels);
    const long frame = stats_.framesDrawn;
    auto it = std::find_if(turned_.begin(), turned_.end(), [&](const Turned& t) {
        return t.sprite == sprite && SameCopy(t.copy, copy);
    });
    if (it == turned_.end()) {
        // Seen once: remembered, in case it is drawn the same next frame.
        if (turned_.size() >= kTurnedKept)
            turned_.erase(std::min_element(
                turned_.begin(), turned_.end(),
                [](const Turned& a, const Turned& b) { return a.lastFrame < b.lastFrame; }));
        turned_.push_back({copy, sprite, {}, frame, frame});
        copy.Draw(pixels, out->pitch, limit.x0, limit.y0, limit.x1, limit.y1);
        return;
    }
    Turned& t = *it;
    t.lastFrame = frame;
    if (t.kept.pixels.empty() && t.firstFrame < frame) {
        // Sampled somewhat beyond the current limit, so that a redraw of a slightly different area
        // can still be served from it, but never beyond the window.
        const PixelBox around = PixelBox{limit.x0 - kTurnedMargin, limit.y0 - kTurnedMargin,
                                         limit.x1 + kTurnedMargin, limit.y1 + kTurnedMargin}
                                    .Intersect({0, 0, out->w, out->h});
        // Above this size nothing is kept, and the picture is sampled anew each time it is drawn.
        if (static_cast<long>(around.x1 - around.x0) * (around.y1 - around.y0) <= kTurnedMaxPixels)
            t.copy.Prepare(t.kept, around.x0, around.y0, around.x1, around.y1);
    }
    if (t.kept.pixels.empty()) {
        copy.Draw(pixels, out->pitch, limit.x0, limit.y0, limit.x1, limit.y1);
        return;
    }
    // Inside what was kept, blended from it; the rest of the limit sampled again.
    const PixelBox kept{t.kept.x0, t.kept.y0, t.kept.x0 + t.kept.width, t.kept.y0 + t.kept.height};
    const PixelBox inside = limit.Intersect(kept);
    if (!inside.empty())
        t.kept.Draw(copy.blend, copy.destinationAlpha, pixels, out->pitch, inside.x0, inside.y0,
                    inside.x1, inside.y1);
    const int midTop = std::max(limit.y0, kept.y0), midBottom = std::min(limit.y1, kept.y1);
    // The strips above, below, left and right of what was kept. With a limit of 0 to 100 and 20 to
    // 80 kept both ways, the first two span the full width and the others only rows 20 to 80. They
    // must not overlap: a pixel blended twice would come out wrong.
    const PixelBox rest[] = {{limit.x0, limit.y0, limit.x1, std::min(limit.y1, kept.y0)},
                             {limit.x0, std::max(limit.y0, kept.y1), limit.x1, limit.y1},
                             {limit.x0, midTop, std::min(limit.x1, kept.x0), midBottom},
                             {std::max(limit.x0, kept.x1), midTop, limit.x1, midBottom}};
    for (const PixelBox& r : rest)
        if (!r.empty()) copy.Draw(pixels, out->pitch, r.x0, r.y0, r.x1, r.y1);
}

void SdlRenderer::DrawAll(const DrawList& list, int H) {
    // A whole frame is where a new screen shows: have its new pictures made side by side.
    std::vector<SdlSpriteCache::Wanted> wanted;
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawCommand::Kind::Sprite && c.sprite)
            wanted.push_back({c.sprite, c.size.x, c.size.y});
    sprites_.Prefetch(wanted);
    for (const DrawCommand& c : list.commands) DrawCommandNow(c, H, nullptr);
    // The last command's clip would otherwise still hold for whatever is drawn next.
    ApplyClip(std::nullopt);
    // The caches are told only after a whole frame, because a partial one asks just for the
    // pictures in its damaged boxes.
    sprites_.WholeFrameDrawn();
    texts_.WholeFrameDrawn();
}

// Tells whether the sprite surely fills the box with opaque pixels. It leans towards false, which
// costs only extra drawing, while a wrong true would leave stale pixels in the box.
bool SdlRenderer::Covers(const DrawCommand& c, int H, const PixelBox& box) {
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.rotation != 0.0f ||
        !c.polygon.empty() || c.additive || ToByte(c.color.a) != 255 || !sprites_.exactSizes())
        return false;
    if (c.clipped) {
        const PixelBox clip = ClipBox(c.clip, H);
        if (clip.Intersect(box) != box) return false;
    }
    // Stays negative unless the cache reports how far in the solid part begins, and then the
    // picture cannot count as covering.
    int inset = -1;
    if (!sprites_.Get(*c.sprite, c.size.x, c.size.y, nullptr, &inset) || inset < 0) return false;
    // Where the copy lands, as in DrawCommandNow, less the smoothed edge and a pixel for the
    // renderer's rounding of the place.
    const float x = c.center.x - c.size.x * 0.5f,
                y = static_cast<float>(H) - c.center.y - c.size.y * 0.5f;
    const int w = SdlSpriteCache::ExactSide(c.size.x), h = SdlSpriteCache::ExactSide(c.size.y);
    // Rounded inwards on both sides: x 10.3, width 100 and inset 1 give 11 + 1 + 1 = 13 on the
    // left and 10 + 100 - 1 - 1 = 108 on the right.
    const int x0 = static_cast<int>(std::ceil(x)) + inset + 1;
    const int y0 = static_cast<int>(std::ceil(y)) + inset + 1;
    const PixelBox solid{x0, y0, static_cast<int>(std::floor(x)) + w - inset - 1,
                         static_cast<int>(std::floor(y)) + h - inset - 1};
    return solid.Intersect(box) == box;
}

// Redraws one damaged box. The tracker's boxes are matched to commands by index, so damage_ must
// have been updated with this same list.
void SdlRenderer::DrawBox(const DrawList& list, const PixelBox& box, int H) {
    // Set before Clear, which would otherwise wipe the whole game area.
    ApplyClip(box);
    // What lies under an opaque picture that covers the whole box cannot show: drawing starts
    // from the topmost such picture (on most screens the background), with no clearing.
    std::size_t first = list.commands.size();
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        const PixelBox& at = damage_.box(i);
        if (at.Intersect(box) == box && Covers(list.commands[i], H, box)) {
            first = i;
            break;
        }
    }
    const bool covered = first < list.commands.size();
    if (!covered) {
        Clear(list.background);
        first = 0;
    }
    // If command 4 covers the box, 0 to 3 are skipped. Only that first command is copied without
    // blending; those above it blend as usual.
    for (std::size_t i = first; i < list.commands.size(); ++i)
        if (damage_.box(i).Overlaps(box))
            DrawCommandNow(list.commands[i], H, &box, covered && i == first);
    ApplyClip(std::nullopt);
}

// Makes sure picture_ exists at this size. False means that there is none and that caching has
// been turned off.
bool SdlRenderer::EnsurePicture(int w, int h) {
    if (picture_ && pictureW_ == w && pictureH_ == h) return true;
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    pictureW_ = w;
    pictureH_ = h;
    // A new texture holds no earlier frame, so the next update must not be limited to changed
    // boxes.
    damage_.Invalidate();
    if (!picture_) {
        Debug::LogError(std::string("no picture to draw into (") + SDL_GetError() +
                        "); every frame is drawn in full");
        caching_ = false;
        return false;
    }
    // The picture is the finished frame, so copying it to the window must replace what is there,
    // not blend with it.
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    return true;
}

// Draws the list in full into a texture, or into the window when target is null, and restores the
// previous target. It does not present, and it leaves the signature and the damage tracker alone,
// so the next Render is judged as if this had not run.
void SdlRenderer::RenderAll(const DrawList& list, SDL_Texture* target) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    clip_.reset();
    int w = 0, h = 0;
    if (target) {
        // With a target set, SDL reports the target's size here, not the window's.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else {
        SelectWindow(true, w, h);
    }
    sprites_.BeginFrame();
    texts_.BeginFrame();
    Clear(list.background);
    DrawAll(list, h);
    SDL_SetRenderTarget(renderer_, previous);
    clip_.reset();
}

// Shows just the changed boxes of the window surface. False tells Render to present the whole
// window instead.
bool SdlRenderer::PresentBoxes(const std::vector<PixelBox>& boxes) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    // Queued draw calls must have reached the surface before parts of it are shown.
    if (!window || SDL_RenderFlush(renderer_) != 0) return false;
    // The boxes are in the game's rectangle; the window surface also holds the bars.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const bool whole =
        viewport_.width <= 0 || viewport_.height <= 0 || viewport_.coversWindow(ow, oh);
    const int dx = whole ? 0 : viewport_.x, dy = whole ? 0 : viewport_.y;
    rects_.clear();
    for (const PixelBox& b : boxes)
        if (!b.empty()) rects_.push_back({b.x0 + dx, b.y0 + dy, b.x1 - b.x0, b.y1 - b.y0});
    if (rects_.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window, rects_.data(), static_cast<int>(rects_.size())) ==
           0;
}

// Draws and presents the list, or returns false when the window already shows it.
bool SdlRenderer::Render(const DrawList& list) {
    // A picture that replaces its stand-in changes pixels the draw list does not know of.
    if (sprites_.Landed()) Invalidate();
    if (caching_ && hasLast_ && list.signature() == lastSignature_) {
        ++stats_.framesSkipped;
        return false;
    }
    sprites_.BeginFrame();
    texts_.BeginFrame();
    // Turned pictures not drawn in the last frame are let go.
    std::erase_if(turned_, [&](const Turned& t) { return t.lastFrame + 1 < stats_.framesDrawn; });
    // An entry from the previous frame survives: while frame 12 is drawn, one last used in 11
    // stays and one from 10 goes. Skipped frames are not counted, so a still screen does not age
    // them.
    std::erase_if(tinted_, [&](const Tinted& t) { return t.lastFrame + 1 < stats_.framesDrawn; });
    stats_.lastCommands = 0;
    // Brings clip_ and the renderer's real clip back into step, whatever was done to the renderer
    // between frames.
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);

    const bool inWindow = software_ && !ownPicture_;
    int w = 0, h = 0;
    GameSize(w, h);
    bool full = true;
    const DamageTracker::Result* damage = nullptr;
    // Partial drawing needs a surface that still holds the last frame: the window surface in
    // software, otherwise picture_. Without either, full stays true and damage stays null.
    if (caching_ && (inWindow || EnsurePicture(w, h))) {
        damage = &damage_.Update(list, [&](const DrawCommand& c) { return Measure(c, h); });
        // A list laid out for another size (the window just changed) is drawn in full.
        full = damage->full || list.width != w || list.height != h;
    }
    // Read after EnsurePicture, which turns caching_ off when it fails; the frame then goes
    // straight to the window.
    const bool toPicture = caching_ && !inWindow;
    if (toPicture) {
        SDL_SetRenderTarget(renderer_, picture_);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        // A window that keeps its picture keeps its bars too.
        SelectWindow(full, w, h);
    }
    if (full) {
        Clear(list.background);
        DrawAll(list, h);
        stats_.lastPixels = static_cast<long>(w) * h;
        stats_.lastBoxes = 1;
        ++stats_.fullFrames;
    } else {
        for (const PixelBox& box : damage->boxes) DrawBox(list, box, h);
        stats_.lastPixels = damage->area;
        stats_.lastBoxes = static_cast<int>(damage->boxes.size());
    }
    if (toPicture) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The bars are painted again each time here, as the window's buffer need not keep its
        // contents after a present.
        SelectWindow(true, w, h);
        SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    }
    // damage is read only when full is false, and it has been set in that case.
    if (full || !inWindow || !PresentBoxes(damage->boxes)) SDL_RenderPresent(renderer_);
    lastSignature_ = list.signature();
    hasLast_ = true;
    // Advanced only now, because the tinted and turned copies use it as this frame's number while
    // drawing.
    ++stats_.framesDrawn;
    stats_.commandsDrawn += stats_.lastCommands;
    stats_.pixelsDrawn += stats_.lastPixels;
    return true;
}

}  // namespace qy
