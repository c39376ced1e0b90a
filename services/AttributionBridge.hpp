#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace qy {

// Starts the attribution SDK with the game's developer key and store id. Its conversion-data
// notices are only written to the log; nothing in the game reacts to them.
class AttributionBridge : public Component {
  public:
    std::string devKey;
    std::string appID;
    bool isDebug = false;
    bool getConversionData = true;

    void Start() override;
};

}  // namespace qy
