#pragma once

namespace qy {

// The base of every bubble on the board or in flight. The grid queries only need a bubble's
// cell; the kinds' behaviour (flight, contact, effects) grows on this base.
class Bubble {
  public:
    Bubble() = default;
    Bubble(int row, int column) : Row(row), Column(column) {}
    virtual ~Bubble() = default;

    // The bubble's cell on the board. Set when it is placed; kept after it leaves the board.
    int Row = 0;
    int Column = 0;
};

}  // namespace qy
