#pragma once

namespace qy {

class Engine;
class GameObject;
struct ServiceSettings;

// Builds the object that carries the services for the whole run: ADsController,
// AttributionBridge, AnalyticsManager, ADManager and GoogleInAppReview, with their settings.
// Scenes a run may start in call Ensure; once the object exists, later calls leave it be.
class PersistentServices {
  public:
    static constexpr const char* kObjectName = "Services";

    static GameObject* Ensure(Engine& engine);
    static GameObject* Ensure(Engine& engine, const ServiceSettings& settings);
};

}  // namespace qy
