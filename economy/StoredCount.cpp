#include "economy/StoredCount.hpp"

#include <string>

#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace qy {

int ReadStoredCount(std::string_view key, int defaultValue) {
    // The store hands back the caller's default for anything that is not a stored int, so two
    // different defaults tell a real value from a stand-in.
    int first = PlayerPrefs::GetInt(key, 0);
    if (first == PlayerPrefs::GetInt(key, 1)) return first;
    if (PlayerPrefs::HasKey(key))
        Debug::Log("Economy: stored \"" + std::string(key) + "\" is not a whole number; using " +
                   std::to_string(defaultValue));
    return defaultValue;
}

}  // namespace qy
