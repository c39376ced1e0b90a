#pragma once

#include <string>
#include <vector>

#include "platform/content/Resources.hpp"
#include "platform/loop/EngineSystem.hpp"

namespace qy {

class Engine;

// Template loads asked for with Resources::LoadAsync. Each is delivered in the animation
// phase of the first frame after the one it was asked in, so callers can rely on the
// callback never running inside their own call or frame.
class TemplateLoadQueue : public EngineSystem {
  public:
    explicit TemplateLoadQueue(Engine& engine) : engine_(engine) {}

    void Add(std::string key, Resources::TemplateCallback done);
    std::size_t pending() const { return pending_.size(); }

    void Animate(float dt) override;

  private:
    struct Request {
        std::string key;
        Resources::TemplateCallback done;
        long askedInFrame = 0;
    };
    Engine& engine_;
    std::vector<Request> pending_;
};

}  // namespace qy
