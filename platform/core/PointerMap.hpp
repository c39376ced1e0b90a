#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qy {

// A map from addresses to values, kept in one array (open addressing with linear probing;
// an erase shifts the entries behind it back, so there are no tombstones). Registries that
// gain and lose entries by the hundred per shot pay neither an allocation nor a node walk
// per change. The null address is not a key.
template <class V>
class PointerMap {
  public:
    // Adds key -> value unless the key is present; false when it was (the value is kept)
    // or the key is null.
    bool Insert(const void* key, V value) {
        if (!key) return false;
        if ((size_ + 1) * 4 > entries_.size() * 3) Grow();
        std::size_t i = Home(key);
        while (entries_[i].key) {
            if (entries_[i].key == key) return false;
            i = (i + 1) & Mask();
        }
        entries_[i].key = key;
        entries_[i].value = std::move(value);
        ++size_;
        return true;
    }

    // Sets key -> value, whether or not the key was present.
    void Assign(const void* key, V value) {
        if (V* present = Find(key)) {
            *present = std::move(value);
        } else {
            Insert(key, std::move(value));
        }
    }

    V* Find(const void* key) {
        const std::size_t i = IndexOf(key);
        return i == kNone ? nullptr : &entries_[i].value;
    }
    const V* Find(const void* key) const {
        const std::size_t i = IndexOf(key);
        return i == kNone ? nullptr : &entries_[i].value;
    }

    bool Erase(const void* key) {
        std::size_t hole = IndexOf(key);
        if (hole == kNone) return false;
        // Entries after the hole that would no longer be found from their home move into it.
        for (std::size_t j = (hole + 1) & Mask(); entries_[j].key; j = (j + 1) & Mask()) {
            const std::size_t home = Home(entries_[j].key);
            const bool staysPut =
                hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (staysPut) continue;
            entries_[hole] = std::move(entries_[j]);
            hole = j;
        }
        entries_[hole].key = nullptr;
        entries_[hole].value = V{};
        --size_;
        return true;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    struct Entry {
        const void* key = nullptr;
        V value{};
    };
    static constexpr std::size_t kNone = SIZE_MAX;

    std::size_t Mask() const { return entries_.size() - 1; }
    std::size_t Home(const void* key) const {
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(key);
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h) & Mask();
    }
    std::size_t IndexOf(const void* key) const {
        if (!key || size_ == 0) return kNone;
        for (std::size_t i = Home(key); entries_[i].key; i = (i + 1) & Mask())
            if (entries_[i].key == key) return i;
        return kNone;
    }
    void Grow() {
        std::vector<Entry> old = std::move(entries_);
        entries_.clear();
        entries_.resize(old.empty() ? 16 : old.size() * 2);
        size_ = 0;
        for (Entry& e : old)
            if (e.key) Insert(e.key, std::move(e.value));
    }

    std::vector<Entry> entries_;
    std::size_t size_ = 0;
};

}  // namespace qy
