#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/input/InputState.hpp"
#include "platform/loop/EngineSystem.hpp"
#include "platform/loop/InvokeScheduler.hpp"
#include "platform/loop/RoutineScheduler.hpp"
#include "platform/math/Rect.hpp"

namespace qy {

class GameObject;
class Component;
class Camera;
class SpriteRenderer;
class Transform;

// The running game: owns every object, drives the frame loop and the schedulers.
// One frame runs, in order: input, fixed steps (FixedUpdate, physics, trigger callbacks),
// Start where due, Update, delayed calls and routines that are due, tweens and animation,
// LateUpdate, visibility, drawing, end-of-frame routines, pending destruction and scene
// loads. There is one current engine; game code reaches it through the static accessors
// (Time, Input, GameObject::Find ...).
class Engine {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long stall (a debugger, a dragged window) is not replayed as many physics steps.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    // Timers are due when the clock is this close: frame times are sums of float deltas.
    static constexpr double kTimeEpsilon = 1e-5;
    // Bounds on destroy hooks that destroy more: rounds of due destructions in one frame,
    // and passes over one dying tree whose hooks add components. Reaching one is a fault.
    static constexpr int kMaxDestroyRounds = 64;
    static constexpr int kMaxDestroyPasses = 16;

    struct Clock {
        double time = 0.0;
        float deltaTime = 0.0f;
        float frameDeltaTime = 0.0f;
        long frameCount = 0;
        double fixedAccumulator = 0.0;
    };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame that advances game time by dt seconds.
    void Frame(float dt);
    const Clock& clock() const { return clock_; }
    double RealtimeSinceStartup() const;

    // Screen in pixels (the backend's window or the headless virtual screen).
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    InputState& input() { return input_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    void RequestDestroy(GameObject& object, float delay);
    // Keeps Find's index in step with GameObject::SetName.
    void OnObjectRenamed(GameObject& object, const std::string& oldName);
    void RequestDestroy(Component& component);
    std::size_t objectCount() const { return objects_.size(); }

    // Scenes: a scene is a function that builds its objects. Loading happens at the end
    // of the frame: every object not kept across loads is destroyed, then the builder runs.
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void LoadScene(std::string name);
    const std::string& activeScene() const { return activeScene_; }
    // The scene that could not be built, if one failed ("" otherwise). A scene that is not
    // known at all is refused before anything is destroyed and the current scene goes on; one
    // that is known but cannot be built (a content scene with a fault) leaves nothing to run,
    // so the engine asks to quit and the program says so with its exit status.
    const std::string& failedScene() const { return failedScene_; }
    // Called by a scene's builder that could not make its scene.
    void MarkSceneBuildFailed() { sceneBuildFailed_ = true; }
    // Called after each scene load with the scene's name.
    void AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    // Runs scene loads requested so far without waiting for a frame end (start-up).
    void FlushSceneLoad();
    // Where scenes without a builder come from (content files): exists answers HasScene,
    // build makes the scene and says whether it could.
    using SceneFallback = std::function<bool(Engine&, const std::string&)>;
    void SetSceneFallback(SceneFallback build, std::function<bool(std::string_view)> exists);

    // Application notices.
    void NotifyPause(bool paused);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Sends OnApplicationQuit to every live component.
    void NotifyQuit();

    // The backend draws here; headless leaves it empty.
    void SetRenderer(std::function<void(Engine&)> render) { render_ = std::move(render); }
    // Whether a frame may be drawn or pictured (the default), so that every sprite's
    // visibility is worked out each frame. A run that never draws (headless play, a headless
    // replay) turns it off: then, on frames with no renderer set, only the renderers something
    // listens to are culled, and the others catch up once a renderer is set.
    void SetDrawable(bool on) { drawable_ = on; }
    // Whether this frame may be drawn or pictured: what only changes the picture can be left
    // out when it is not.
    bool drawsFrames() const { return drawable_ || static_cast<bool>(render_); }

    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    // Registries kept by the components themselves.
    void RegisterCamera(Camera* camera);
    void UnregisterCamera(Camera* camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void RegisterRenderer(SpriteRenderer* renderer);
    void UnregisterRenderer(SpriteRenderer* renderer);
    const std::vector<SpriteRenderer*>& renderers() const { return renderers_; }
    // Beside renderers(): whether each renderer is active or still counted visible. The others
    // are hidden and stay so, and are passed over without being read.
    const std::vector<std::uint8_t>& renderersShown() const { return rendererShown_; }
    // A renderer became active or inactive.
    void NoteRendererLive(SpriteRenderer* renderer);

  private:
    friend class GameObject;
    friend class Component;
    void RegisterComponent(Component* component);
    // Keeps the frame loop's copy of a component's live and started flags and its hooks in
    // step; called whenever one of them changes.
    void SyncComponentFlags(const Component& component);
    void RunFixedSteps();
    void RunStarts();
    void RunHook(std::uint32_t hook);
    void UpdateVisibility();
    void ProcessDestruction();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CompactRegistries();
    void ForgetComponent(Component& component);
    void SweepDeadObjects();
    void DoSceneLoad();

    static Engine* current_;

    Clock clock_;
    std::chrono::steady_clock::time_point startedAt_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    int targetFrameRate_ = 60;
    InputState input_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // The objects of each name in creation order (the order of objects_), so Find asks only
    // the objects with that name instead of every object in the scene.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::uint64_t nextObjectSerial_ = 0;
    void ForgetName(const GameObject& object, const std::string& name);
    std::vector<Component*> components_;  // in creation order; null slots are compacted
    // Beside each slot of components_: live, started and the hooks, so the passes over every
    // component read one byte per component and touch only those with something to do
    // (idle pooled copies run to thousands).
    static constexpr std::uint8_t kFlagLive = 1;
    static constexpr std::uint8_t kFlagStarted = 2;
    static constexpr int kHookShift = 2;
    std::vector<std::uint8_t> componentFlags_;
    // The same flags as sets of slots, one bit a slot: those a hook pass calls (live, started,
    // with that hook) and those waiting for their Start (live, not started). A pass skips 64
    // idle slots at a time, so a frame where little runs costs little however many idle
    // components the pools hold.
    using SlotBits = std::vector<std::uint64_t>;
    SlotBits hookSlots_[3];
    SlotBits unstartedSlots_;
    // Most switches (a pooled copy put away or taken out) change no set at all: a component
    // with no frame hook, or one not yet started, sits in the same sets either way.
    void SetSlotFlags(std::size_t slot, std::uint8_t flags) {
        std::uint8_t& stored = componentFlags_[slot];
        const unsigned sets = SlotSetsOf(stored) ^ SlotSetsOf(flags);
        stored = flags;
        if (sets) FlipSlotSets(slot, sets);
    }
    // The sets a slot with these flags belongs to: bit 0 waiting for Start, bits 1-3 the
    // three hook passes. FlipSlotSets toggles the slot in each set named.
    static unsigned SlotSetsOf(std::uint8_t flags) {
        if (!(flags & kFlagLive)) return 0;
        if (!(flags & kFlagStarted)) return 1;
        return static_cast<unsigned>(flags >> kHookShift) << 1;
    }
    void FlipSlotSets(std::size_t slot, unsigned sets);
    static std::size_t NextSlot(const SlotBits& bits, std::size_t from);
    bool registriesDirty_ = false;
    bool deadObjects_ = false;  // destroyed objects still held until the next sweep

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due = 0.0;
    };
    std::vector<PendingDestroy> pendingDestroy_;

    RoutineScheduler routines_;
    InvokeScheduler invokes_;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::string failedScene_;
    bool sceneBuildFailed_ = false;
    bool sceneLoadPending_ = false;
    std::vector<std::function<void(const std::string&)>> sceneLoadedListeners_;
    SceneFallback sceneFallback_;
    std::function<bool(std::string_view)> sceneFallbackExists_;

    bool quitRequested_ = false;
    std::function<void(Engine&)> render_;
    bool drawable_ = true;

    std::vector<Camera*> cameras_;
    std::vector<Rect> views_;  // the active cameras' views, for this frame's visibility
    std::vector<SpriteRenderer*> renderers_;
    std::vector<std::uint8_t> rendererShown_;
    // Moves whenever a renderer or a component comes or goes; the renderers an undrawn frame
    // culls are kept for one value of it.
    std::uint64_t componentSetVersion_ = 0;
    std::uint64_t listenedBuiltAt_ = ~std::uint64_t{0};
    std::vector<SpriteRenderer*> listenedRenderers_;
    std::vector<EngineSystem*> systemOrder_;  // the systems in the order they were made
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    // The same systems for look-ups: components ask for theirs on every enable and disable,
    // and a few pointer compares cost less than hashing a type name.
    std::vector<std::pair<const std::type_info*, EngineSystem*>> systemList_;
    // The last system found for each of a few type slots (by type address): nearly every
    // look-up is one compare. Systems live as long as the engine, so an entry never goes
    // stale; only systems found are kept.
    static constexpr std::size_t kSystemCacheSlots = 16;
    mutable std::array<std::pair<const std::type_info*, EngineSystem*>, kSystemCacheSlots>
        systemCache_{};
    static std::size_t SystemCacheSlot(const std::type_info* type) {
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSystemCacheSlots;
    }
};

template <class T>
T& Engine::GetSystem() {
    if (T* found = FindSystem<T>()) return *found;
    auto key = std::type_index(typeid(T));
    auto it = systems_.emplace(key, std::make_unique<T>(*this)).first;
    systemOrder_.push_back(it->second.get());
    systemList_.emplace_back(&typeid(T), it->second.get());
    return static_cast<T&>(*it->second);
}

template <class T>
T* Engine::FindSystem() const {
    const std::type_info& type = typeid(T);
    auto& cached = systemCache_[SystemCacheSlot(&type)];
    if (cached.first == &type) return static_cast<T*>(cached.second);
    // Compared by name, not address: a type may have one type_info per shared library.
    EngineSystem* found = nullptr;
    for (const auto& [known, system] : systemList_)
        if (*known == type) {
            found = system;
            break;
        }
    if (found) cached = {&type, found};
    return static_cast<T*>(found);
}

}  // namespace qy
