#include "level/board/LevelUtils.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "level/board/GameplayConstants.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

// The six neighbours of a cell on a flat grid w cells wide, in NeighbourCells' order: [0] for
// an even row, [1] for an odd one (odd rows sit half a cell to the right).
using FlatSteps = std::array<std::array<std::ptrdiff_t, 6>, 2>;
FlatSteps FlatNeighbourSteps(std::size_t w) {
    const auto sw = static_cast<std::ptrdiff_t>(w);
    return {{{-sw - 1, -sw, -1, 1, sw - 1, sw}, {-sw, -sw + 1, -1, 1, sw, sw + 1}}};
}

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// GetMatchesRecursive over a flat copy of the board with an empty border (only the cells
// GetTile answers for), so that a bubble's six neighbours are fixed offsets; the matched set
// is kept as stamps on the cells where the bubbles were found. The buffers are kept from one
// call to the next, each call stamping with a number of its own. The root is tracked by
// itself in case it does not sit in its own cell.
class MatchSearch {
  public:
    MatchSearch(const Level& level, const ColorBubble* root, std::vector<ColorBubble*>& matched)
        : level_(level), root_(root), matched_(matched) {
        static thread_local std::vector<Bubble*> grid;
        static thread_local std::vector<std::uint32_t> marks;
        static thread_local std::uint32_t last = 0;
        rows_ = static_cast<int>(level.Tiles.size());
        for (const auto& list : level.Tiles)
            stride_ = std::max(stride_, static_cast<int>(list.size()));
        w_ = static_cast<std::size_t>(stride_) + 2;
        const std::size_t cells = w_ * (static_cast<std::size_t>(rows_) + 2);
        grid.assign(cells, nullptr);
        for (int r = 0; r < rows_ && r < level.Rows; ++r) {
            const auto& list = level.Tiles[static_cast<std::size_t>(r)];
            const std::size_t width =
                std::min(list.size(), static_cast<std::size_t>(std::max(0, level.WidthOf(r))));
            std::copy(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(width),
                      grid.begin() + static_cast<std::ptrdiff_t>(At(r, 0)));
        }
        if (marks.size() < cells || last == UINT32_MAX) {
            marks.assign(std::max(cells, marks.size()), 0);
            last = 0;
        }
        grid_ = grid.data();
        marks_ = marks.data();
        stamp_ = ++last;
    }
    bool rootMatched() const { return rootMatched_; }

    // The cell of the grid copy, or kNoCell when the bubble's own cell is off the board.
    std::size_t CellOf(const ColorBubble& bubble) const {
        return level_.GetTile(bubble.Row, bubble.Column) == &bubble ? At(bubble.Row, bubble.Column)
                                                                    : kNoCell;
    }
    // `cell` is the cell the bubble was found in.
    void From(ColorBubble& bubble, std::size_t cell) {
        struct Found {
            ColorBubble* bubble;
            std::size_t cell;
        };
        Found same[6];
        int n = 0;
        const ColorBubbleType type = bubble.Type;
        const int row = bubble.Row;
        const int column = bubble.Column;
        if (row >= 0 && column >= 0 && row < rows_ && column < stride_) {
            const std::size_t base = At(row, column);
            const std::ptrdiff_t sw = static_cast<std::ptrdiff_t>(w_);
            const std::ptrdiff_t shift = (row & 1) ? 0 : -1;
            const std::ptrdiff_t offsets[6] = {-sw + shift, -sw + shift + 1, -1,
                                               1,           sw + shift,      sw + shift + 1};
            for (std::ptrdiff_t offset : offsets) {
                const std::size_t at = base + static_cast<std::size_t>(offset);
                auto* neighbour = BubbleAs<ColorBubble>(grid_[at]);
                if (neighbour && neighbour->Type == type) same[n++] = {neighbour, at};
            }
        } else {
            // Neighbours of a cell off the board: only those GetTile finds.
            for (auto [nr, nc] : LevelUtils::NeighbourCells(row, column)) {
                auto* neighbour = BubbleAs<ColorBubble>(level_.GetTile(nr, nc));
                if (neighbour && neighbour->Type == type) same[n++] = {neighbour, At(nr, nc)};
            }
        }
        if (n == 0) return;
        if (!IsMatched(&bubble, cell)) Match(&bubble, cell);
        for (int i = 0; i < n; ++i)
            if (!IsMatched(same[i].bubble, same[i].cell)) From(*same[i].bubble, same[i].cell);
    }

  private:
    static constexpr std::size_t kNoCell = SIZE_MAX;

    std::size_t At(int r, int c) const {
        return (static_cast<std::size_t>(r) + 1) * w_ + static_cast<std::size_t>(c) + 1;
    }
    bool IsMatched(const ColorBubble* b, std::size_t cell) const {
        if (b == root_) return rootMatched_;
        return cell != kNoCell && marks_[cell] == stamp_;
    }
    void Match(ColorBubble* b, std::size_t cell) {
        matched_.push_back(b);
        if (b == root_) rootMatched_ = true;
        if (cell != kNoCell) marks_[cell] = stamp_;
    }

    const Level& level_;
    const ColorBubble* root_;
    std::vector<ColorBubble*>& matched_;
    Bubble** grid_ = nullptr;
    std::uint32_t* marks_ = nullptr;
    std::uint32_t stamp_ = 0;
    std::size_t w_ = 0;
    int rows_ = 0;
    int stride_ = 0;
    bool rootMatched_ = false;
};

}  // namespace

void LevelUtils::AddNeighbour(const Level& level, std::vector<Bubble*>& neighbours, int row,
                              int column) {
    Bubble* bubble = level.GetTile(row, column);
    if (bubble && !Contains(neighbours, bubble)) neighbours.push_back(bubble);
}

std::vector<Bubble*> LevelUtils::GetNeighbours(const Level& level, const Bubble& bubble) {
    std::vector<Bubble*> result;
    result.reserve(6);
    for (auto [r, c] : NeighbourCells(bubble.Row, bubble.Column)) AddNeighbour(level, result, r, c);
    return result;
}

std::vector<Bubble*> LevelUtils::GetNeighboursInRadius(const Level& level, const Bubble& bubble) {
    std::vector<Bubble*> result;
    AddNeighbour(level, result, bubble.Row, bubble.Column);
    for (auto [r, c] : NeighbourCells(bubble.Row, bubble.Column)) AddNeighbour(level, result, r, c);
    return result;
}

std::vector<Bubble*> LevelUtils::GetNeighboursInRadius(const Level& level, const Bubble& bubble,
                                                       int radius) {
    std::vector<Bubble*> result = GetNeighboursInRadius(level, bubble);
    for (int step = 1; step < radius; ++step) {
        std::vector<Bubble*> collected;
        for (Bubble* b : result) {
            auto around = GetNeighboursInRadius(level, *b);
            collected.insert(collected.end(), around.begin(), around.end());
        }
        for (Bubble* b : collected)
            if (!Contains(result, b)) result.push_back(b);
    }
    return result;
}

std::vector<Bubble*> LevelUtils::GetRing(const Level& level, Bubble& bubble, int radius) {
    if (radius < 0) return {};
    if (radius == 0) return {&bubble};
    std::vector<Bubble*> result;
    ForEachRingCell(bubble.Row, bubble.Column, radius, [&](int r, int c) {
        if (Bubble* b = level.GetTile(r, c)) result.push_back(b);
    });
    return result;
}

std::vector<ColorBubble*> LevelUtils::GetMatches(const Level& level, ColorBubble& colorBubble) {
    std::vector<ColorBubble*> matched;
    MatchSearch search(level, &colorBubble, matched);
    // The root is marked by its flag; its cell only when it really sits there.
    search.From(colorBubble, search.CellOf(colorBubble));
    if (!search.rootMatched()) matched.push_back(&colorBubble);
    return matched;
}

void LevelUtils::GetMatchesRecursive(const Level& level, ColorBubble& colorBubble,
                                     std::vector<ColorBubble*>& matchedBubbles) {
    std::vector<ColorBubble*> sameColour;
    for (Bubble* b : GetNeighbours(level, colorBubble)) {
        auto* neighbour = BubbleAs<ColorBubble>(b);
        if (neighbour && neighbour->Type == colorBubble.Type) sameColour.push_back(neighbour);
    }
    if (sameColour.empty()) return;
    if (!Contains(matchedBubbles, &colorBubble)) matchedBubbles.push_back(&colorBubble);
    for (ColorBubble* neighbour : sameColour)
        if (!Contains(matchedBubbles, neighbour))
            GetMatchesRecursive(level, *neighbour, matchedBubbles);
}

std::vector<Bubble*> LevelUtils::FindIsland(const Level& level, Bubble* bubble,
                                            std::vector<Bubble*>& processed) {
    std::vector<Bubble*> island;
    std::vector<Bubble*> stack{bubble};
    processed.push_back(bubble);
    while (!stack.empty()) {
        Bubble* current = stack.back();
        stack.pop_back();
        if (!current) continue;
        island.push_back(current);
        for (Bubble* neighbour : GetNeighbours(level, *current)) {
            if (Contains(processed, neighbour)) continue;
            stack.push_back(neighbour);
            processed.push_back(neighbour);
        }
    }
    return island;
}

std::vector<std::vector<Bubble*>> LevelUtils::FindFloatingIslands(const Level& level) {
    // The board is copied into a flat grid with an empty border, so that a cell's six
    // neighbours are six fixed offsets (NeighbourCells' order, which depends on the row's
    // parity); a cell is taken out of the copy as the walk reaches it, which is its mark.
    // Everything reached from row 0 hangs: a first flood from the top row takes it out
    // without listing it. What is left is walked island by island from its first cell in
    // reading order, exactly as a walk of the whole board lists it. The buffers are kept
    // from one call to the next (every shot asks once).
    struct Step {
        Bubble* bubble;
        std::size_t entry;  // cell index * 2 + odd row
    };
    static thread_local std::vector<Bubble*> grid;
    static thread_local std::vector<Step> stack;
    const std::size_t rows = level.Tiles.size();
    std::size_t stride = static_cast<std::size_t>(std::max(0, level.WidthOf(0)));
    for (const auto& list : level.Tiles) stride = std::max(stride, list.size());
    const std::size_t w = stride + 2;
    grid.assign(w * (rows + 2), nullptr);
    auto at = [w](std::size_t r, std::size_t c) { return (r + 1) * w + c + 1; };
    // Only the cells GetTile answers for: a row past Rows or an entry past the row's width
    // is never anyone's neighbour.
    auto inGrid = [&level](std::size_t r, std::size_t c) {
        const int ri = static_cast<int>(r);
        return ri < level.Rows && static_cast<int>(c) < level.WidthOf(ri);
    };
    for (std::size_t r = 0; r < rows; ++r) {
        const auto& list = level.Tiles[r];
        for (std::size_t c = 0; c < list.size() && inGrid(r, c); ++c) grid[at(r, c)] = list[c];
    }
    const FlatSteps offsets = FlatNeighbourSteps(w);
    auto spread = [&](std::size_t entry) {
        const std::size_t cell = entry >> 1;
        const std::size_t odd = entry & 1;
        for (std::ptrdiff_t offset : offsets[odd]) {
            const std::size_t n = cell + static_cast<std::size_t>(offset);
            Bubble* neighbour = grid[n];
            if (!neighbour) continue;
            grid[n] = nullptr;
            // A row up or down flips the parity; a step sideways keeps it.
            const std::size_t nodd = (offset == -1 || offset == 1) ? odd : odd ^ 1;
            stack.push_back({neighbour, n << 1 | nodd});
        }
    };

    stack.clear();
    if (rows > 0) {
        for (std::size_t c = 0; c < level.Tiles[0].size(); ++c) {
            const std::size_t cell = at(0, c);
            if (!grid[cell]) continue;
            stack.push_back({grid[cell], cell << 1});
            grid[cell] = nullptr;
            while (!stack.empty()) {
                const std::size_t entry = stack.back().entry;
                stack.pop_back();
                spread(entry);
            }
        }
    }

    std::vector<std::vector<Bubble*>> islands;
    for (std::size_t r = 1; r < rows; ++r) {
        const auto& list = level.Tiles[r];
        for (std::size_t c = 0; c < list.size(); ++c) {
            const std::size_t cell = at(r, c);
            // Taken out already, or never in the copy: an entry outside the grid starts an
            // island of its own, as it would in a walk of the whole board.
            if (!list[c] || (inGrid(r, c) && !grid[cell])) continue;
            std::vector<Bubble*> island;
            bool hangs = false;
            stack.push_back({list[c], cell << 1 | (r & 1)});
            grid[cell] = nullptr;
            while (!stack.empty()) {
                const Step step = stack.back();
                stack.pop_back();
                island.push_back(step.bubble);
                hangs = hangs || step.bubble->Row == 0;
                spread(step.entry);
            }
            if (!hangs) islands.push_back(std::move(island));
        }
    }
    return islands;
}

std::vector<std::vector<Bubble*>> FloatingIslandSearch::Find(const Level& level) {
    const std::size_t rows = level.Tiles.size();
    std::size_t stride = static_cast<std::size_t>(std::max(0, level.WidthOf(0)));
    for (std::size_t r = 0; r < rows; ++r) {
        const auto& list = level.Tiles[r];
        stride = std::max(stride, list.size());
        // A bubble where GetTile does not look (a row past Rows, an entry past the row's
        // width) is an island of its own to the whole-board walk, with odd neighbours.
        const int ri = static_cast<int>(r);
        const std::size_t width =
            ri < level.Rows ? static_cast<std::size_t>(std::max(0, level.WidthOf(ri))) : 0;
        for (std::size_t c = width; c < list.size(); ++c)
            if (list[c]) {
                Forget();
                lastFromChanges_ = false;
                return LevelUtils::FindFloatingIslands(level);
            }
    }
    // The board in a flat copy with an empty border, as FindFloatingIslands lays it out; the
    // copy kept from the last call is brought up to date, noting each cell that changed.
    const std::size_t w = stride + 2;
    const std::size_t cells = w * (rows + 2);
    const bool fromChanges = kept_.size() == cells && width_ == w;
    lastFromChanges_ = fromChanges;
    width_ = w;
    if (!fromChanges) kept_.assign(cells, nullptr);
    changes_.clear();
    for (std::size_t r = 0; r < rows && static_cast<int>(r) < level.Rows; ++r) {
        const auto& list = level.Tiles[r];
        const std::size_t width =
            std::min(list.size(), static_cast<std::size_t>(level.WidthOf(static_cast<int>(r))));
        Bubble* const* now = list.data();
        Bubble** was = kept_.data() + (r + 1) * w + 1;
        if (std::equal(now, now + width, was)) continue;
        for (std::size_t c = 0; c < width; ++c)
            if (now[c] != was[c]) {
                changes_.push_back({(r + 1) * w + 1 + c, was[c] != nullptr});
                was[c] = now[c];
            }
    }
    if (seen_.size() != cells || pass_ > 0xF0000000u) {
        seen_.assign(cells, 0);
        pass_ = 0;
    }
    // Every walk of this call gets its own stamp from `first` up. A cell stamped by an
    // earlier walk of the call either hangs or belongs to an island, and an island, walked
    // whole, touches no cell left unreached: meeting a stamped cell means hanging.
    const std::uint32_t first = pass_ + 1;
    Bubble* const* grid = kept_.data();
    std::uint32_t* seen = seen_.data();
    // NeighbourCells' order by row parity, and whether each step changes rows.
    const FlatSteps offsets = FlatNeighbourSteps(w);
    constexpr std::size_t kFlips[6] = {1, 1, 0, 0, 1, 1};
    auto onTopRow = [w](std::size_t cell) { return cell - w < w; };
    auto parity = [w](std::size_t cell) { return (cell / w - 1) & 1; };

    // Walks the group of the cell, upward first; false as soon as it meets the top row or a
    // cell known to hang, and when a member says it is in row 0 (the whole-board walk's rule).
    auto floats = [&](std::size_t start) {
        const std::uint32_t walk = ++pass_;
        group_.clear();
        stack_.clear();
        seen[start] = walk;
        group_.push_back(start);
        if (onTopRow(start)) return false;
        stack_.push_back(start << 1 | parity(start));
        while (!stack_.empty()) {
            const std::size_t entry = stack_.back();
            stack_.pop_back();
            const std::size_t cell = entry >> 1;
            const std::size_t odd = entry & 1;
            const auto& around = offsets[odd];
            for (int i = 5; i >= 0; --i) {
                const std::size_t n = cell + static_cast<std::size_t>(around[i]);
                if (!grid[n]) continue;
                const std::uint32_t stamp = seen[n];
                if (stamp == walk) continue;
                if (stamp >= first || onTopRow(n)) return false;
                seen[n] = walk;
                group_.push_back(n);
                stack_.push_back(n << 1 | (odd ^ kFlips[i]));
            }
        }
        for (std::size_t cell : group_)
            if (grid[cell]->Row == 0) return false;
        return true;
    };
    starts_.clear();
    auto from = [&](std::size_t cell) {
        if (!grid[cell] || seen[cell] >= first) return;
        if (floats(cell)) starts_.push_back(*std::min_element(group_.begin(), group_.end()));
    };
    // A new bubble may hang from nothing; a bubble gone may leave its neighbours so.
    for (const Change& change : changes_) {
        from(change.cell);
        if (!change.wasTaken) continue;
        for (std::ptrdiff_t offset : offsets[parity(change.cell)])
            from(change.cell + static_cast<std::size_t>(offset));
    }

    // Each island walked again from its first cell, exactly as the whole-board walk does,
    // and taken out of the copy, which is then what the next call starts from.
    std::sort(starts_.begin(), starts_.end());
    std::vector<std::vector<Bubble*>> islands;
    islands.reserve(starts_.size());
    for (std::size_t start : starts_) {
        std::vector<Bubble*> island;
        steps_.push_back({kept_[start], start << 1 | parity(start)});
        kept_[start] = nullptr;
        while (!steps_.empty()) {
            const Step step = steps_.back();
            steps_.pop_back();
            island.push_back(step.bubble);
            const std::size_t cell = step.entry >> 1;
            const std::size_t odd = step.entry & 1;
            for (int i = 0; i < 6; ++i) {
                const std::size_t n = cell + static_cast<std::size_t>(offsets[odd][i]);
                Bubble* neighbour = kept_[n];
                if (!neighbour) continue;
                kept_[n] = nullptr;
                steps_.push_back({neighbour, n << 1 | (odd ^ kFlips[i])});
            }
        }
        islands.push_back(std::move(island));
    }
    return islands;
}

std::vector<LevelUtils::EmptyTileInfo> LevelUtils::GetEmptyNeighbours(
    const Level& level, int row, int column, const ScreenLayoutInfo& layoutInfo) {
    std::vector<EmptyTileInfo> result;
    auto consider = [&](int r, int c) {
        if (!level.GetTile(r, c) && level.IsValidTile(r, c))
            result.push_back(GenerateEmptyTileInfo(layoutInfo, r, c));
    };
    consider(row, column);
    for (auto [r, c] : NeighbourCells(row, column)) consider(r, c);
    return result;
}

LevelUtils::EmptyTileInfo LevelUtils::GenerateEmptyTileInfo(const ScreenLayoutInfo& layoutInfo,
                                                            int row, int column) {
    return EmptyTileInfo{row, column, CalculatePosition(layoutInfo, row, column)};
}

Vector2 LevelUtils::CellPosition(const ScreenLayoutInfo& layoutInfo, int row, int column) {
    constexpr float kW = GameplayConstants::TileWidthMultiplier;
    constexpr float kH = GameplayConstants::TileHeightMultiplier;
    float localX = ((row & 1) ? layoutInfo.TileWidth * 0.5f : 0.0f) +
                   layoutInfo.TileWidth * static_cast<float>(column) * kW;
    float localY = layoutInfo.TileHeight * static_cast<float>(-row) * kH;
    // Centred horizontally; the lowest authored row sits just above the base line.
    return {localX - layoutInfo.TotalWidth * 0.5f + layoutInfo.TileWidth * kW * 0.5f,
            localY + layoutInfo.BaseLineY + layoutInfo.TotalHeight};
}

Vector2 LevelUtils::CalculatePosition(const ScreenLayoutInfo& layoutInfo, int row, int column) {
    Vector2 position = CellPosition(layoutInfo, row, column);
    position.y +=
        PlayerPrefs::GetFloat(PrefKeys::ScrolledHeight.Name, PrefKeys::ScrolledHeight.Default);
    return position;
}

}  // namespace qy
