#pragma once

#include <functional>
#include <string>

namespace qy {

// Where the attribution SDK hands its four notices (each a text).
struct ConversionDataReceiver {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

}  // namespace qy
