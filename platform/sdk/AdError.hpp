#pragma once

#include <string>

namespace qy {

// Why an ad failed to load or to show, as the mediation SDK reports it.
struct AdError {
    int code = 0;
    std::string message;

    std::string ToString() const { return std::to_string(code) + " " + message; }
};

}  // namespace qy
