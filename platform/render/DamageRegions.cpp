#include "platform/render/DamageRegions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qy {

namespace {

int FloorInt(float v) {
    return static_cast<int>(std::clamp(std::floor(v), -1e8f, 1e8f));
}
int CeilInt(float v) {
    return static_cast<int>(std::clamp(std::ceil(v), -1e8f, 1e8f));
}

}  // namespace

PixelBox RotatedBox(Vector2 center, Vector2 size, float rotation, int H) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (rotation != 0.0f) {
        float r = rotation * std::numbers::pi_v<float> / 180.0f;
        float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
        float ex = hx * c + hy * s, ey = hx * s + hy * c;
        hx = ex;
        hy = ey;
    }
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(hx) ||
        !std::isfinite(hy))
        return {};
    float top = static_cast<float>(H) - center.y;  // y down
    return {FloorInt(center.x - hx) - kCommandMargin, FloorInt(top - hy) - kCommandMargin,
            CeilInt(center.x + hx) + kCommandMargin, CeilInt(top + hy) + kCommandMargin};
}

PixelBox ClipBox(const Rect& clip, int H) {
    int x = FloorInt(clip.x), y = FloorInt(static_cast<float>(H) - clip.yMax());
    return {x, y, x + CeilInt(clip.width), y + CeilInt(clip.height)};
}

PixelBox QuadBox(const DrawCommand& c, int H) {
    PixelBox box = RotatedBox(c.center, c.size, c.rotation, H);
    return c.clipped ? box.Intersect(ClipBox(c.clip, H)) : box;
}

namespace {

// A box being merged and the pixels in it that were asked for (about: overlaps between
// the boxes it was joined from are counted once only where they were seen).
struct Piece {
    PixelBox box;
    long need = 0;
};

Piece Joined(const Piece& a, const Piece& b) {
    PixelBox u = a.box.Union(b.box);
    long need = a.need + b.need - a.box.Intersect(b.box).area();
    return {u, std::clamp(need, std::max(a.need, b.need), u.area())};
}

// The pixels the join of a and b would redraw that nothing asked for (Joined's arithmetic,
// without making the box: this runs for every pair of boxes, every frame).
inline long JoinWaste(const Piece& a, const Piece& b) {
    const long ux = std::max(a.box.x1, b.box.x1) - std::min(a.box.x0, b.box.x0);
    const long uy = std::max(a.box.y1, b.box.y1) - std::min(a.box.y0, b.box.y0);
    const long ix = std::min(a.box.x1, b.box.x1) - std::max(a.box.x0, b.box.x0);
    const long iy = std::min(a.box.y1, b.box.y1) - std::max(a.box.y0, b.box.y0);
    const long inter = ix > 0 && iy > 0 ? ix * iy : 0;
    const long u = ux * uy;
    const long need = std::clamp(a.need + b.need - inter, std::max(a.need, b.need), u);
    return u - need;
}

// Joins each box with the partner whose union wastes least, while that is at most slack
// pixels in all (or, when asked, with any box it overlaps), until no join is left. A box that
// grew is looked at again, since it may now be worth joining with a third. Of equally cheap
// partners the last one in the list is taken; when overlapping, the first one it overlaps.
//
// Only boxes near enough can be worth it: two boxes a gap of g columns apart (side by side)
// join into a union that wastes at least g times the taller one's height (a box never asks
// for more than its area), so a box h rows high looks only at boxes whose left edges, kept
// sorted, lie within slack / h columns of its sides; the same holds for rows. Boxes further
// away could never be chosen, so the joins are the ones a look at every pair would make.
// Few boxes (the usual frame, and every round of the cap below) are cheaper weighed pair by
// pair than sorted first; the choice is the same either way.
void JoinCheapByPairs(std::vector<Piece>& pieces, long slack, bool overlapping) {
    const std::size_t n = pieces.size();
    std::vector<char> alive(n, 1);
    std::vector<std::size_t> todo(n);
    for (std::size_t i = 0; i < n; ++i) todo[i] = n - 1 - i;
    while (!todo.empty()) {
        const std::size_t i = todo.back();
        todo.pop_back();
        if (!alive[i]) continue;
        std::size_t partner = n;
        long best = slack;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || !alive[j]) continue;
            if (overlapping && pieces[i].box.Overlaps(pieces[j].box)) {
                partner = j;
                break;
            }
            long waste = JoinWaste(pieces[i], pieces[j]);
            if (waste <= best) {
                best = waste;
                partner = j;
            }
        }
        if (partner == n) continue;
        pieces[i] = Joined(pieces[i], pieces[partner]);
        alive[partner] = 0;
        todo.push_back(i);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (alive[i]) pieces[kept++] = pieces[i];
    pieces.resize(kept);
}

constexpr std::size_t kJoinByPairs = 64;

void JoinCheap(std::vector<Piece>& pieces, long slack, bool overlapping = false) {
    const std::size_t n = pieces.size();
    if (n < 2) return;
    if (n <= kJoinByPairs) {
        JoinCheapByPairs(pieces, slack, overlapping);
        return;
    }
    std::vector<char> alive(n, 1);
    // The first live box at or after an index, through links that skip joined boxes.
    std::vector<std::size_t> skip(n + 1);
    for (std::size_t i = 0; i <= n; ++i) skip[i] = i;
    auto NextAlive = [&skip](std::size_t j) {
        while (skip[j] != j) {
            skip[j] = skip[skip[j]];
            j = skip[j];
        }
        return j;
    };
    // (left edge, box) sorted. A box that grows gets a new entry at its new left edge; the old
    // one, whose edge no longer matches, is passed over, as are the entries of joined boxes.
    using Entry = std::pair<int, std::uint32_t>;
    std::vector<Entry> byLeft(n);
    for (std::size_t i = 0; i < n; ++i)
        byLeft[i] = {pieces[i].box.x0, static_cast<std::uint32_t>(i)};
    std::sort(byLeft.begin(), byLeft.end());
    int widest = 0;
    for (const Piece& p : pieces) widest = std::max(widest, p.box.x1 - p.box.x0);
    std::vector<std::size_t> todo(n);
    for (std::size_t i = 0; i < n; ++i) todo[i] = n - 1 - i;
    while (!todo.empty()) {
        const std::size_t i = todo.back();
        todo.pop_back();
        if (!alive[i]) continue;
        const PixelBox& a = pieces[i].box;
        std::size_t partner = n;
        if (overlapping) {
            // The first box in the list that it overlaps, found with the cheapest test and
            // stepping over the joined boxes.
            for (std::size_t j = NextAlive(0); j < n; j = NextAlive(j + 1))
                if (j != i && a.Overlaps(pieces[j].box)) {
                    partner = j;
                    break;
                }
        }
        if (partner == n) {
            const long reach = slack / std::max(1, a.y1 - a.y0);
            const long reachRows = slack / std::max(1, a.x1 - a.x0);
            const long from = a.x0 - reach - widest, to = a.x1 + reach;
            long best = slack;
            auto at = std::lower_bound(byLeft.begin(), byLeft.end(), from,
                                       [](const Entry& e, long v) { return e.first < v; });
            for (; at != byLeft.end() && at->first <= to; ++at) {
                const std::size_t j = at->second;
                if (j == i || !alive[j]) continue;
                const PixelBox& b = pieces[j].box;
                if (b.x0 != at->first || std::max(b.x0 - a.x1, a.x0 - b.x1) > reach ||
                    std::max(b.y0 - a.y1, a.y0 - b.y1) > reachRows)
                    continue;
                const long waste = JoinWaste(pieces[i], pieces[j]);
                if (waste < best || (waste == best && (partner == n || j > partner))) {
                    best = waste;
                    partner = j;
                }
            }
        }
        if (partner == n) continue;
        const int left = pieces[i].box.x0;
        pieces[i] = Joined(pieces[i], pieces[partner]);
        alive[partner] = 0;
        skip[partner] = partner + 1;
        widest = std::max(widest, pieces[i].box.x1 - pieces[i].box.x0);
        if (pieces[i].box.x0 != left) {
            const Entry e{pieces[i].box.x0, static_cast<std::uint32_t>(i)};
            byLeft.insert(std::lower_bound(byLeft.begin(), byLeft.end(), e), e);
        }
        todo.push_back(i);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (alive[i]) pieces[kept++] = pieces[i];
    pieces.resize(kept);
}

// The part of b outside a, as up to four boxes: the rows above and below a across b's
// width, then the columns left and right of a in a's rows.
void CutOut(const PixelBox& b, const PixelBox& a, std::vector<PixelBox>& out) {
    if (!b.Overlaps(a)) {
        out.push_back(b);
        return;
    }
    if (a.y0 > b.y0) out.push_back({b.x0, b.y0, b.x1, a.y0});
    if (a.y1 < b.y1) out.push_back({b.x0, a.y1, b.x1, b.y1});
    const int y0 = std::max(a.y0, b.y0), y1 = std::min(a.y1, b.y1);
    if (a.x0 > b.x0) out.push_back({b.x0, y0, a.x0, y1});
    if (a.x1 < b.x1) out.push_back({a.x1, y0, b.x1, y1});
}

std::vector<PixelBox> BoxesOf(const std::vector<Piece>& pieces) {
    std::vector<PixelBox> boxes;
    boxes.reserve(pieces.size());
    for (const Piece& p : pieces) boxes.push_back(p.box);
    return boxes;
}

}  // namespace

std::vector<PixelBox> DamageTracker::Merge(std::vector<PixelBox> boxes, int maxBoxes, long slack) {
    maxBoxes = std::max(1, maxBoxes);
    std::vector<Piece> pieces;
    pieces.reserve(boxes.size());
    for (const PixelBox& b : boxes)
        if (!b.empty()) pieces.push_back({b, b.area()});
    // Boxes join only while the union is not much more than what was asked for in it:
    // joining every overlap would turn the overlapping boxes along a diagonal (a row of
    // dots, at their old and new places) into their whole bounding box. A busy frame with
    // many boxes joins overlapping ones on sight first: weighing every pair of hundreds of
    // boxes costs more than the pixels it saves.
    if (static_cast<int>(pieces.size()) > kManyBoxes) JoinCheap(pieces, slack, true);
    JoinCheap(pieces, slack);
    // Too many: join the pair whose union adds the fewest pixels to redraw, and whatever
    // that makes cheap.
    while (static_cast<int>(pieces.size()) > maxBoxes) {
        std::size_t bi = 0, bj = 1;
        long best = -1;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const PixelBox& a = pieces[i].box;
                const PixelBox& b = pieces[j].box;
                long waste = a.Union(b).area() - a.area() - b.area() + a.Intersect(b).area();
                if (best < 0 || waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        pieces[bi] = Joined(pieces[bi], pieces[bj]);
        pieces[bj] = pieces.back();
        pieces.pop_back();
        JoinCheap(pieces, slack);
    }
    // Boxes that still overlap are made disjoint, so no pixel is drawn twice: the larger
    // ones stay whole and each smaller one keeps only its parts outside them.
    boxes = BoxesOf(pieces);
    std::sort(boxes.begin(), boxes.end(),
              [](const PixelBox& a, const PixelBox& b) { return a.area() > b.area(); });
    std::vector<PixelBox> disjoint, parts, cut;
    for (const PixelBox& b : boxes) {
        parts.assign(1, b);
        for (const PixelBox& kept : disjoint) {
            cut.clear();
            for (const PixelBox& p : parts) CutOut(p, kept, cut);
            parts.swap(cut);
            if (parts.empty()) break;
        }
        disjoint.insert(disjoint.end(), parts.begin(), parts.end());
    }
    // Pieces that together make up a box exactly become that box (a cut often leaves
    // such pairs): it covers the same pixels, so it stays disjoint from the rest.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < disjoint.size(); ++i)
            for (std::size_t j = i + 1; j < disjoint.size();) {
                PixelBox u = disjoint[i].Union(disjoint[j]);
                if (u.area() == disjoint[i].area() + disjoint[j].area()) {
                    disjoint[i] = u;
                    disjoint[j] = disjoint.back();
                    disjoint.pop_back();
                    joined = true;
                } else {
                    ++j;
                }
            }
    }
    // Cutting can leave many slivers; past a limit, overlapping boxes are joined whole.
    if (static_cast<int>(disjoint.size()) > kCutLimit * maxBoxes) {
        JoinCheap(pieces, slack, true);
        return BoxesOf(pieces);
    }
    return disjoint;
}

void DamageTracker::Damage(const PixelBox& box) {
    PixelBox b = box.Intersect({0, 0, width_, height_});
    if (!b.empty()) raw_.push_back(b);
}

const DamageTracker::Result& DamageTracker::Update(const DrawList& list, const Measure& measure) {
    const bool sameFrame =
        valid_ && width_ == list.width && height_ == list.height && background_ == list.background;
    width_ = list.width;
    height_ = list.height;
    background_ = list.background;
    raw_.clear();

    const std::size_t nOld = sameFrame ? last_.size() : 0;
    const std::size_t nNew = list.commands.size();
    next_.resize(nNew);
    partner_.assign(nNew, -1);

    // The commands that kept their place at both ends (most of them in a quiet frame).
    std::size_t prefix = 0;
    while (prefix < nOld && prefix < nNew && last_[prefix].hash == list.hashes[prefix]) {
        partner_[prefix] = static_cast<int>(prefix);
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < nOld - prefix && suffix < nNew - prefix &&
           last_[nOld - 1 - suffix].hash == list.hashes[nNew - 1 - suffix]) {
        partner_[nNew - 1 - suffix] = static_cast<int>(nOld - 1 - suffix);
        ++suffix;
    }

    // In between, pair equal commands (the k-th copy of a hash with the k-th), then keep the
    // longest run of pairs that are in the same order in both lists.
    std::vector<bool> oldKept(nOld, false);
    for (std::size_t i = 0; i < prefix; ++i) oldKept[i] = true;
    for (std::size_t i = 0; i < suffix; ++i) oldKept[nOld - 1 - i] = true;
    if (nOld - suffix > prefix && nNew - suffix > prefix) {
        byHash_.clear();
        for (std::size_t j = prefix; j < nOld - suffix; ++j)
            byHash_.emplace_back(last_[j].hash, static_cast<std::uint32_t>(j));
        std::sort(byHash_.begin(), byHash_.end());
        std::vector<std::uint32_t> taken(byHash_.size(), 0);
        std::vector<std::pair<int, int>> pairs;  // new index, old index
        for (std::size_t i = prefix; i < nNew - suffix; ++i) {
            auto it = std::lower_bound(byHash_.begin(), byHash_.end(),
                                       std::pair<std::uint64_t, std::uint32_t>{list.hashes[i], 0u});
            if (it == byHash_.end() || it->first != list.hashes[i]) continue;
            std::size_t g = static_cast<std::size_t>(it - byHash_.begin());
            std::size_t k = g + taken[g];
            if (k >= byHash_.size() || byHash_[k].first != list.hashes[i]) continue;
            ++taken[g];
            pairs.emplace_back(static_cast<int>(i), static_cast<int>(byHash_[k].second));
        }
        // Longest increasing run of old indices (patience sorting with back links).
        std::vector<int> tails, tailAt, back(pairs.size(), -1);
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            int v = pairs[p].second;
            auto pos = std::lower_bound(tails.begin(), tails.end(), v);
            std::size_t at = static_cast<std::size_t>(pos - tails.begin());
            if (at > 0) back[p] = tailAt[at - 1];
            if (pos == tails.end()) {
                tails.push_back(v);
                tailAt.push_back(static_cast<int>(p));
            } else {
                *pos = v;
                tailAt[at] = static_cast<int>(p);
            }
        }
        for (int p = tailAt.empty() ? -1 : tailAt.back(); p >= 0; p = back[p]) {
            partner_[pairs[p].first] = pairs[p].second;
            oldKept[pairs[p].second] = true;
        }
    }

    for (std::size_t i = 0; i < nNew; ++i) {
        next_[i].hash = list.hashes[i];
        if (partner_[i] >= 0) {
            next_[i].box = last_[partner_[i]].box;
        } else {
            next_[i].box = measure(list.commands[i]);
            Damage(next_[i].box);
        }
    }
    for (std::size_t j = 0; j < nOld; ++j)
        if (!oldKept[j]) Damage(last_[j].box);
    std::swap(last_, next_);

    const long whole = static_cast<long>(std::max(0, width_)) * std::max(0, height_);
    result_.boxes.clear();
    result_.full = !sameFrame;
    if (!result_.full) {
        // Far too many pieces: they would join into most of the picture anyway.
        if (raw_.size() > 1024) {
            result_.full = true;
        } else {
            result_.boxes = Merge(raw_, kMaxBoxes, kMergeSlack);
            long area = 0;
            for (const PixelBox& b : result_.boxes) area += b.area();
            result_.full = static_cast<float>(area) > kFullShare * static_cast<float>(whole);
            result_.area = area;
        }
    }
    if (result_.full) {
        result_.boxes.assign(1, PixelBox{0, 0, width_, height_});
        result_.area = whole;
    }
    valid_ = true;
    return result_;
}

}  // namespace qy
