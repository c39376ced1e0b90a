#pragma once

#include "platform/store/PlayerPrefs.hpp"

namespace qy {

// Groups the writes of one player action into a single transaction of the preference store:
//
//   PrefsBatch batch;
//   PlayerPrefs::SetInt("num_coins", coins - price);
//   PlayerPrefs::SetInt("num_boosters_2", stock + amount);
//   batch.Commit();
//
// A batch left without Commit (an early return) is undone when it goes out of scope, and a
// process killed before Commit returns keeps none of its writes.
class PrefsBatch {
  public:
    PrefsBatch() : open_(PlayerPrefs::BeginBatch()) {}
    ~PrefsBatch() {
        if (open_) PlayerPrefs::CancelBatch();
    }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

    // False when the store could not start a transaction: the writes would then land one by
    // one, so an action that needs them whole does not go ahead.
    bool ok() const { return open_; }

    // True when every write of the batch is kept.
    [[nodiscard]] bool Commit() {
        if (!open_) return false;
        open_ = false;
        return PlayerPrefs::CommitBatch();
    }

  private:
    bool open_;
};

}  // namespace qy
