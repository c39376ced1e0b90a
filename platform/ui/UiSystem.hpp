#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/loop/EngineSystem.hpp"

namespace qy {

class Animator;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class ParticleSystem;
class ScrollRect;
class TrailRenderer;

// Keeps the interface canvases and the animated components of the running engine: every
// frame it advances animators, particles, trails and scroll views (in the animation phase,
// after routines) and lays out every canvas before drawing.
class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine);
    static UiSystem& Of(Engine& engine);

    // Canvases that decide a drawing order (roots and overriding ones), in drawing order:
    // sortingOrder, then creation.
    std::vector<Canvas*> SortedCanvases() const;
    // The graphics a sorting canvas draws, in drawing order (parents before children,
    // siblings in order), active and enabled ones only.
    void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) const;

    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void Register(Animator* a);
    void Unregister(Animator* a);
    void Register(ParticleSystem* p);
    void Unregister(ParticleSystem* p);
    void Register(TrailRenderer* t);
    void Unregister(TrailRenderer* t);
    void Register(ScrollRect* s);
    void Unregister(ScrollRect* s);
    std::uint64_t NextCreationIndex() { return ++creationCounter_; }

    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Lays out every canvas now (the frame loop does it before drawing). When nothing the
    // layout reads changed since the last time (transforms, rect fields, the objects and
    // canvases that are on, the screen), the trees are not walked at all.
    void LayoutAll();
    // Objects the layout has visited since the program started (a debug counter: an idle
    // screen adds nothing).
    static long layoutVisits();

    void Animate(float dt) override;
    void PreRender() override;

  private:
    void CollectFrom(const GameObject& object, const Canvas& canvas,
                     std::vector<Graphic*>& out) const;
    Engine& engine_;
    std::uint64_t creationCounter_ = 0;
    // What the last walk saw.
    bool laidOut_ = false;
    std::uint64_t laidOutVersion_ = 0;
    int laidOutWidth_ = 0;
    int laidOutHeight_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    bool trailsHeld_ = false;  // trails went unticked in frames that could not be drawn
    std::vector<ScrollRect*> scrolls_;
    template <class T>
    static bool Listed(const std::vector<T*>& list, const T* item);
    template <class T>
    void AddOnce(std::vector<T*>& list, T* item);
    template <class T>
    void RemoveFrom(std::vector<T*>& list, T* item);
    template <class T>
    void TickAll(const std::vector<T*>& list, float dt);
    std::uint64_t listChanges_ = 0;  // items listed or unlisted so far
    std::vector<void*> pass_;        // the items of the list being ticked
};

}  // namespace qy
