/*
 * Holds template requests stamped with the frame they were made in and, once the clock has moved
 * past that frame, loads the template on the spot and passes it to the callback.
 */
#include "platform/content/TemplateLoadQueue.hpp"

#include "platform/content/Template.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {

void TemplateLoadQueue::Add(std::string key, Resources::TemplateCallback done) {
    pending_.push_back({std::move(key), std::move(done), engine_.clock().frameCount});
}

void TemplateLoadQueue::Animate(float /*dt*/) {
    const long frame = engine_.clock().frameCount;
    std::vector<Request> due;
    std::vector<Request> later;
    // A request stamped 10 stays in later while the clock reads 10 and is due at 11.
    for (auto& r : pending_) (r.askedInFrame < frame ? due : later).push_back(std::move(r));
    // Callbacks may ask for more; those wait for the next frame.
    pending_ = std::move(later);
    for (auto& r : due) {
        auto loaded = Resources::LoadTemplate(r.key);
        if (r.done) r.done(std::move(loaded));
    }
}

}  // namespace qy
