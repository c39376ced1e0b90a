#pragma once

namespace qy {

class Bubble;

// Told of every board bubble that leaves its cell by bursting or by falling, with the cell it
// left, in the order it happens. The designers' tools hang one on the rules to report what each
// shot did; the game itself runs without one.
class ShotWatcher {
  public:
    virtual ~ShotWatcher() = default;
    virtual void OnBurst(const Bubble& bubble, int row, int column) = 0;
    virtual void OnFall(const Bubble& bubble, int row, int column) = 0;
};

}  // namespace qy
