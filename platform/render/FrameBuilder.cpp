/*
 * Turns the engine's current state into a finished draw list, world first and canvases over it.
 * World sprites, particles and trails are gathered into one list, sorted by sorting order and
 * written as commands with one band per order. Each canvas is then walked from parent to child,
 * with alpha, clip and the parent's rectangle handed down by value, so that a branch cannot affect
 * its siblings. Layout has to be settled before that walk, and the list is hashed once everything
 * is in it.
 */
#include "platform/render/FrameBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TrailRenderer.hpp"
#include "platform/ui/UiSystem.hpp"

namespace qy {
namespace {

// Separate high bits keep world and canvas keys apart. Below them a world key holds the sorting
// order in 32 bits, and a canvas key holds the creation index from bit 16 up with the child's
// index added.
constexpr std::uint64_t kWorldBand = 1ull << 62;
constexpr std::uint64_t kCanvasBand = 1ull << 61;

// kind decides which type ptr is cast back to, so the two must be set together.
struct WorldItem {
    int order;
    int kind;  // 0 sprite, 1 particles, 2 trail
    const void* ptr;
    std::uint32_t seq;  // place in the listing
};

// Rectangles that do not meet give a zero size, never a negative one: 0 to 10 against 20 to 30
// gives x 20 and width 0. Walk relies on this to drop a branch that is masked out.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void AddWorldDot(DrawList& out, const SpriteInfo* sprite, Vector2 screen, float px, Color c,
                 float rotation) {
    if (c.a <= 0.0f || px <= 0.0f) return;
    DrawCommand& d = out.Add();
    d.kind = sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Solid;
    d.sprite = sprite;
    d.center = screen;
    d.size = {px, px};
    d.rotation = rotation;
    d.color = c;
}

// The last command drawn again, added onto itself: the picture brightens by the amount
// while its transparent parts stay as they are.
void AddFlash(DrawList& out, float amount) {
    // Taken by value, because the Add below may move the commands. The amount is scaled by the
    // command's own alpha, so a faded sprite flashes less: flash 0.5 at alpha 0.8 adds a grey of
    // 0.4. Must run straight after the command it brightens was added.
    DrawCommand copy = out.commands.back();
    float a = std::min(1.0f, amount) * copy.color.a;
    copy.color = Color{a, a, a, 1.0f};
    copy.additive = true;
    out.Add() = std::move(copy);
}

struct CanvasWalk {
    DrawList& out;
    const Canvas& canvas;
    std::uint64_t bandBase;

    // Inside this struct the name Graphic means these two overloads, which is why Walk has to
    // write qy::Graphic for the component type.
    void Graphic(const Image& img, const Rect& r, float alpha, bool clipped, const Rect& clip) {
        Color c = img.color;
        c = {c.r * img.tint.r, c.g * img.tint.g, c.b * img.tint.b, c.a * img.tint.a * alpha};
        if (c.a <= 0.0f) return;
        std::vector<Vector2> polygon;
        // An empty polygon here means that nothing is visible, but in a DrawCommand it stands for
        // the whole quad. Without the early return, an image filled to nothing would be drawn
        // complete.
        if (img.type == Image::Type::Filled && img.fillAmount() < 1.0f) {
            polygon = img.VisiblePolygon();
            if (polygon.empty()) return;
        }
        const Transform& t = img.transform();
        Vector2 scale = t.lossyScale();
        // Sizes are kept positive; the sign of a mirrored scale is carried by flipX and flipY
        // below.
        Vector2 size{std::fabs(r.width * scale.x), std::fabs(r.height * scale.y)};
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        Vector2 center = t.TransformPoint(r.center());
        // Shrinks the longer side around the same centre so that the sprite fits undistorted: a
        // square sprite in 200 by 100 becomes 100 by 100. The size check above has already ruled
        // out a division by zero height.
        if (img.preserveAspect && img.spriteInfo() && img.spriteInfo()->size.y > 0.0f) {
            float aspect = img.spriteInfo()->size.x / img.spriteInfo()->size.y;
            if (size.x / size.y > aspect) {
                size.x = size.y * aspect;
            } else {
                size.y = size.x / aspect;
            }
        }
        DrawCommand& d = out.Add();
        d.kind = img.spriteInfo() ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Solid;
        d.sprite = img.spriteInfo();
        d.center = center;
        d.size = size;
        d.rotation = t.rotation();
        d.flipX = scale.x < 0.0f;
        d.flipY = scale.y < 0.0f;
        d.color = c;
        d.clipped = clipped;
        d.clip = clip;
        d.polygon = std::move(polygon);
        if (img.flash > 0.0f && d.kind == DrawCommand::Kind::Sprite) AddFlash(out, img.flash);
    }

    void Graphic(const Text& txt, const Rect& r, float alpha, bool clipped, const Rect& clip) {
        if (txt.text.empty()) return;
        Color c = txt.color;
        c = {c.r * txt.tint.r, c.g * txt.tint.g, c.b * txt.tint.b, c.a * txt.tint.a * alpha};
        if (c.a <= 0.0f) return;
        const Transform& t = txt.transform();
        Vector2 scale = t.lossyScale();
        DrawCommand& d = out.Add();
        d.kind = DrawCommand::Kind::Text;
        d.center = t.TransformPoint(r.center());
        d.size = {std::fabs(r.width * scale.x), std::fabs(r.height * scale.y)};
        d.rotation = t.rotation();
        d.color = c;
        d.clipped = clipped;
        d.clip = clip;
        d.text = &txt.text;
        // Type size and outline follow the vertical scale alone: size 20 at a y scale of 1.5 gives
        // 30 pixels. A sideways stretch only widens the box the text is set in.
        d.fontPixels = txt.fontSize * std::fabs(scale.y);
        d.outlinePixels = txt.outline ? txt.outlineWidth * std::fabs(scale.y) : 0.0f;
        d.outlineColor = txt.outlineColor.WithAlpha(txt.outlineColor.a * alpha);
        d.alignment = txt.alignment;
        d.wrap = txt.wrap;
    }

    // parentRect: the rectangle of go's parent (empty when it has none), known on the way down.
    void Walk(const GameObject& go, const Rect& parentRect, float alpha, bool clipped, Rect clip,
              int depth) {
        // Returning here drops the whole branch, children included. The same goes for a zero alpha
        // and an empty clip below.
        if (!go.activeInHierarchy() || go.IsDestroying()) return;
        if (auto* g = go.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
        if (alpha <= 0.0f) return;
        const auto* rt = go.GetComponent<RectTransform>();
        // The mask is applied before the object's own graphics are drawn, so it cuts those as well
        // as the children. clip has a meaning only while clipped is true, hence the first mask is
        // taken as it is and later ones are intersected.
        if (auto* m = go.GetComponent<RectMask2D>(); m && m->enabled() && rt) {
            Rect r = rt->screenRect();
            clip = clipped ? Intersect(clip, r) : r;
            clipped = true;
            if (clip.width <= 0.0f || clip.height <= 0.0f) return;
        }
        Rect own;
        // The root has no parent rectangle to work from; deeper objects get theirs from the one
        // handed down. An object without a RectTransform hands an empty rectangle to its children.
        if (rt) own = depth == 0 ? rt->rect() : rt->RectIn(parentRect);
        // Most objects draw nothing themselves: whether one has a graphic at all is answered
        // from the object, without reading each of its components.
        if (go.GetComponent<qy::Graphic>()) {
            // Own graphics come before the children, so children are painted over their parent.
            for (const auto& comp : go.components()) {
                if (!comp->isActiveAndEnabled()) continue;
                // The verdict per concrete type is kept, so this costs a table look-up rather
                // than a cast (or a comparison of type names) per component every frame.
                if (const Image* img = detail::ComponentAs<Image>(comp.get())) {
                    Graphic(*img, own, alpha, clipped, clip);
                } else if (const Text* txt = detail::ComponentAs<Text>(comp.get())) {
                    Graphic(*txt, own, alpha, clipped, clip);
                }
            }
        }
        // Counts every child, hidden or skipped ones too, so that hiding one does not renumber its
        // siblings: with the second of three hidden, the third still gets bandBase + 3. The band
        // opened for a hidden child stays empty and is reused by the next BeginBand.
        int index = 0;
        for (Transform* child : go.transform().children()) {
            const GameObject& cg = child->gameObject();
            // A nested canvas with its own sorting is not painted at its place in the parent.
            if (auto* nested = cg.GetComponent<Canvas>(); nested && nested->overrideSorting) {
                ++index;
                continue;
            }
            // Each top-level part of a canvas is its own band: a popup opening over a still
            // screen leaves the screen's bands untouched.
            if (depth == 0) out.BeginBand(bandBase + static_cast<std::uint64_t>(++index));
            Walk(cg, own, alpha, clipped, clip, depth + 1);
        }
    }
};

// Draws nothing without a main camera, since positions and sizes in pixels both come from it.
void BuildWorld(Engine& engine, DrawList& out) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // At 0.01 units per pixel this is 100, so a sprite 2 units wide covers 200 pixels.
    float pxPerUnit = 1.0f / cam->unitsPerPixel();
    // Kept between frames, so a frame allocates nothing here.
    thread_local std::vector<WorldItem> items;
    items.clear();
    auto add = [](int order, int kind, const void* ptr) {
        items.push_back({order, kind, ptr, static_cast<std::uint32_t>(items.size())});
    };
    const auto& renderers = engine.renderers();
    const auto& shown = engine.renderersShown();
    // shown runs parallel to renderers: the same index means the same renderer.
    for (std::size_t k = 0; k < renderers.size(); ++k) {
        if (!shown[k]) continue;  // hidden and idle: not read at all
        const SpriteRenderer* r = renderers[k];
        if (r->isActiveAndEnabled() && r->isVisible() && r->spriteInfo() && r->color.a > 0.0f)
            add(r->sortingOrder, 0, r);
    }
    if (auto* ui = engine.FindSystem<UiSystem>()) {
        for (ParticleSystem* p : ui->particleSystems())
            if (p->isActiveAndEnabled() && !p->particles().empty()) add(p->sortingOrder, 1, p);
        for (TrailRenderer* t : ui->trails())
            if (t->isActiveAndEnabled() && !t->points().empty()) add(t->sortingOrder, 2, t);
    }
    // By order, and in listing order within one: a stable sort, without its buffer.
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (const WorldItem& item : items) {
        // The cast keeps a negative order within the low 32 bits; -1 becomes 0xFFFFFFFF instead of
        // borrowing from the world bit. The key only identifies the band, while the painting order
        // comes from the sort above.
        out.BeginBand(kWorldBand +
                      static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.order)));
        if (item.kind == 0) {
            const auto* r = static_cast<const SpriteRenderer*>(item.ptr);
            const Transform& t = r->transform();
            Vector2 scale = t.lossyScale();
            Vector2 size = r->size();
            DrawCommand& d = out.Add();
            d.kind = DrawCommand::Kind::Sprite;
            d.sprite = r->spriteInfo();
            d.center = cam->WorldToScreenPoint(t.position());
            d.size = {std::fabs(size.x * scale.x) * pxPerUnit,
                      std::fabs(size.y * scale.y) * pxPerUnit};
            d.rotation = t.rotation() - cam->transform().rotation();
            // Upright sprites snap to whole pixels and ignore both rotations, so this has to
            // follow the lines that set them.
            if (r->upright) {
                d.center = {std::round(d.center.x), std::round(d.center.y)};
                d.rotation = 0.0f;
            }
            // Two mirrorings cancel out: flipX together with a negative x scale draws the sprite
            // unflipped.
            d.flipX = r->flipX != (scale.x < 0.0f);
            d.flipY = r->flipY != (scale.y < 0.0f);
            d.color = r->color;
            if (r->flash > 0.0f) AddFlash(out, r->flash);
        } else if (item.kind == 1) {
            const auto* p = static_cast<const ParticleSystem*>(item.ptr);
            const SpriteInfo* sprite = p->sprite.empty() ? nullptr : Sprites::Find(p->sprite);
            for (const auto& q : p->particles()) {
                // Share of the life used up, from 0 to 1; a lifetime of zero counts as fully used
                // and avoids the division. At age 0.5 of 2, u is 0.25, so a size going from 1 to 0
                // stands at 0.75.
                float u = q.lifetime > 0.0f ? std::min(1.0f, q.age / q.lifetime) : 1.0f;
                float size = p->startSize + (p->endSize - p->startSize) * u;
                AddWorldDot(out, sprite, cam->WorldToScreenPoint(q.position), size * pxPerUnit,
                            Color::Lerp(p->startColor, p->endColor, u), q.rotation);
            }
        } else {
            const auto* tr = static_cast<const TrailRenderer*>(item.ptr);
            const SpriteInfo* sprite = tr->sprite.empty() ? nullptr : Sprites::Find(tr->sprite);
            // A trail is drawn as one unrotated dot per point, sized and coloured by the point's
            // age; nothing joins the dots.
            for (const auto& q : tr->points()) {
                float u = tr->time > 0.0f ? std::min(1.0f, q.age / tr->time) : 1.0f;
                float width = tr->startWidth + (tr->endWidth - tr->startWidth) * u;
                AddWorldDot(out, sprite, cam->WorldToScreenPoint(q.position), width * pxPerUnit,
                            Color::Lerp(tr->startColor, tr->endColor, u), 0.0f);
            }
        }
    }
}

}  // namespace

void FrameBuilder::Build(Engine& engine, DrawList& out, Layout layout) {
    out.Clear();
    out.width = engine.screenWidth();
    out.height = engine.screenHeight();
    Camera* cam = Camera::main();
    // Without a camera the background is black and the world stays empty, but the canvases are
    // still drawn.
    out.background = cam ? cam->backgroundColor : Color::black();
    BuildWorld(engine, out);
    if (auto* ui = engine.FindSystem<UiSystem>()) {
        // Has to come before the walk, which reads the rectangles. With another layout value they
        // are used as they stand.
        if (layout == Layout::Now) ui->LayoutAll();
        for (Canvas* canvas : ui->SortedCanvases()) {
            // Built from the creation index, not the place in the sorted list, so a canvas keeps
            // its keys when the order changes. Creation index 3 gives an offset of 0x30000, and
            // its second child 0x30002.
            std::uint64_t base = kCanvasBand + (canvas->creationIndex() << 16);
            out.BeginBand(base);
            CanvasWalk walk{out, *canvas, base};
            float alpha = 1.0f;
            bool clipped = false;
            Rect clip;
            // Groups and masks above a nested canvas still apply to it.
            for (Transform* t = canvas->transform().parent(); t; t = t->parent()) {
                if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled())
                    alpha *= g->alpha;
            }
            // Starts at the parent, like the loop above, because Walk applies the canvas's own
            // group and mask itself; starting at the canvas would count its alpha twice.
            clipped = canvas->transform().parent() &&
                      RectMask2D::ClipOf(canvas->transform().parent()->gameObject(), clip);
            walk.Walk(canvas->gameObject(), {}, alpha, clipped, clip, 0);
        }
    }
    // Last, because commands added afterwards would have no hash and would be missing from the
    // signature.
    out.Finish();
}

}  // namespace qy
