#include "services/PersistentServices.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "services/ADManager.hpp"
#include "services/ADsController.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/AttributionBridge.hpp"
#include "services/GoogleInAppReview.hpp"
#include "services/SaveNotice.hpp"
#include "services/ServiceSettings.hpp"

namespace qy {

GameObject* PersistentServices::Ensure(Engine& engine) {
    if (GameObject* existing = engine.Find(kObjectName)) return existing;
    return Ensure(engine, ServiceSettings::Load());
}

GameObject* PersistentServices::Ensure(Engine& engine, const ServiceSettings& s) {
    if (GameObject* existing = engine.Find(kObjectName)) return existing;
    GameObject* obj = engine.CreateObject(kObjectName);
    obj->AddComponent<ADsController>();
    // Components start in the order they are added. The attribution SDK must be initialised
    // and started before AnalyticsManager's Start sends it "a_startapp"; the bridge reads the
    // export switch at its Start, when the manager already exists.
    auto* attribution = obj->AddComponent<AttributionBridge>();
    attribution->devKey = s.devKey;
    attribution->appID = s.appID;
    attribution->isDebug = s.isDebug;
    attribution->getConversionData = s.getConversionData;
    auto* analytics = obj->AddComponent<AnalyticsManager>();
    analytics->AndroidKey = s.AndroidKey;
    analytics->IsExport = s.IsExport;
    auto* ads = obj->AddComponent<ADManager>();
    ads->SdkKey = s.SdkKey;
    ads->InterstitialID = s.InterstitialID;
    ads->RewardID = s.RewardID;
    ads->BannerID = s.BannerID;
    ads->adCd = s.adCd;
    obj->AddComponent<GoogleInAppReview>();
    obj->AddComponent<SaveNotice>();
    return obj;
}

}  // namespace qy
