#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

class DailyPopup;

// One day's tile of the gift calendar: today's stands out, the days already passed in the
// cycle are dimmed, and the claimed one gets its tick when the popup says "ClaimDay<n>".
class DailyDays : public Component {
  public:
    int Day = 1;
    Ref<DailyPopup> dailyPopup;
    bool IsActive = false;
    Ref<GameObject> otherbg;
    Ref<GameObject> todaybg;
    Ref<Text> Title;
    Ref<GameObject> otherdaymask;
    Ref<GameObject> todaymask;

    void Start() override;
    void OnDestroy() override;
    void OnClaimed();

  private:
    std::string message_;
};

}  // namespace qy
