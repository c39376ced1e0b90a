#include "platform/render/DamageRegions.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qy {

PixelBox PixelBox::Union(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelBox{} : r;
}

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

std::vector<PixelBox> DamageTracker::Merge(std::vector<PixelBox> boxes, int maxBoxes, long slack) {
    std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
    // Join overlapping or close pairs until none is left; a join can make a box reach a
    // third, so go round again after any.
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size();) {
                PixelBox u = boxes[i].Union(boxes[j]);
                if (boxes[i].Overlaps(boxes[j]) ||
                    u.area() <= boxes[i].area() + boxes[j].area() + slack) {
                    boxes[i] = u;
                    boxes[j] = boxes.back();
                    boxes.pop_back();
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
    // Still too many: join the pair whose union adds the least, then make them disjoint again.
    while (static_cast<int>(boxes.size()) > std::max(1, maxBoxes)) {
        std::size_t bi = 0, bj = 1;
        long best = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                long added = boxes[i].Union(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (best < 0 || added < best) {
                    best = added;
                    bi = i;
                    bj = j;
                }
            }
        boxes[bi] = boxes[bi].Union(boxes[bj]);
        boxes[bj] = boxes.back();
        boxes.pop_back();
        return Merge(std::move(boxes), maxBoxes, slack);
    }
    return boxes;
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
