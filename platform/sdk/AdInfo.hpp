#pragma once

#include <string>

namespace qy {

// What the mediation SDK tells about the ad it served. The text form leaves out the ad unit
// id on purpose: it ends up in the debug log and in analytics values.
struct AdInfo {
    std::string networkName;
    std::string format;  // "REWARDED", "INTER", "BANNER"
    std::string placement;

    std::string ToString() const {
        return "AdInfo{network=" + networkName + ", format=" + format + ", placement=" + placement +
               "}";
    }
};

}  // namespace qy
