/*
 * Owns the game objects and drives them through one frame after another. Frame fixes the order:
 * input, fixed steps, Start, Update, invokes and routines, LateUpdate, visibility, drawing,
 * destruction, scene load. The hook passes find their components through bit sets over registry
 * slots. Destroy and scene requests made during a frame are queued and carried out near its end. A
 * forgotten component leaves an empty slot until CompactRegistries closes the gaps, so slot
 * numbers hold still while hooks run.
 */
#include "platform/loop/Engine.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Assert.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace qy {

Engine* Engine::current_ = nullptr;

Engine::Engine() : startedAt_(std::chrono::steady_clock::now()) {
    // The newest engine becomes the current one; Frame also makes its own engine current again.
    current_ = this;
}

Engine::~Engine() {
    // Tear down like a quit: every object goes through its destroy hooks.
    for (auto& obj : objects_)
        if (!obj->transform().parent()) obj->destroyRequested_ = true;
    // Refs, not plain pointers, because the hooks of one root may bring about the end of another.
    std::vector<Ref<GameObject>> roots;
    for (auto& obj : objects_)
        if (!obj->transform().parent()) roots.emplace_back(obj.get());
    for (auto& r : roots)
        if (GameObject* g = r.get()) DestroyNow(*g);
    objects_.clear();
    byName_.clear();
    systemOrder_.clear();
    systemList_.clear();
    systems_.clear();
    // Another engine may have become current since, and it must stay so.
    if (current_ == this) current_ = nullptr;
}

// Needs a living engine: the pointer is not checked here, so ask HasCurrent first when in doubt.
Engine& Engine::Current() {
    return *current_;
}
bool Engine::HasCurrent() {
    return current_ != nullptr;
}

// Real time from a steady clock, independent of the clamped steps that make up clock_.time.
double Engine::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

void Engine::SetScreenSize(int width, int height) {
    // Sizes stay at least 1, so 0 by 0 becomes 1 by 1, and the input recording gets the clamped
    // values.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    input_.NoteScreenSize(screenWidth_, screenHeight_);
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* obj = objects_.back().get();
    // Serials only grow, so appending to the name's list keeps it in creation order.
    // OnObjectRenamed relies on that order.
    obj->serial_ = nextObjectSerial_++;
    byName_[obj->name()].push_back(obj);
    if (parent) {
        obj->transform().SetParent(parent, false);
        obj->RefreshActiveInHierarchy();
    }
    return obj;
}

// Among objects of the same name, returns the one created first that is active and not already
// asked to be destroyed, or null.
GameObject* Engine::Find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* obj : it->second)
        if (obj->activeInHierarchy_ && !obj->destroyRequested_) return obj;
    return nullptr;
}

// Must run after the object has taken its new name, since the new list is looked up by
// object.name() and the old one by oldName.
void Engine::OnObjectRenamed(GameObject& object, const std::string& oldName) {
    ForgetName(object, oldName);
    auto& named = byName_[object.name()];
    // Inserting by serial keeps creation order, so Find does not depend on when an object was
    // renamed: serial 7 joining 2, 5, 9 goes before 9.
    auto at = std::upper_bound(
        named.begin(), named.end(), object.serial_,
        [](std::uint64_t serial, const GameObject* o) { return serial < o->serial_; });
    named.insert(at, &object);
}

void Engine::ForgetName(const GameObject& object, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto& named = it->second;
    named.erase(std::remove(named.begin(), named.end(), &object), named.end());
    if (named.empty()) byName_.erase(it);
}

void Engine::RegisterComponent(Component* component) {
    // A new version makes UpdateVisibility rebuild its list of listened renderers.
    ++componentSetVersion_;
    component->registrySlot_ = components_.size();
    components_.push_back(component);
    componentFlags_.push_back(0);
    // One word holds 64 slots, rounded up: 64 components need 1 word, 65 need 2. All four bit sets
    // grow together, so they can share slot numbers.
    const std::size_t words = (components_.size() + 63) / 64;
    if (unstartedSlots_.size() < words) {
        unstartedSlots_.resize(words, 0);
        for (SlotBits& bits : hookSlots_) bits.resize(words, 0);
    }
    SyncComponentFlags(*component);
}

void Engine::SyncComponentFlags(const Component& c) {
    std::size_t slot = c.registrySlot_;
    // A component that is not registered, or whose slot was already emptied by ForgetComponent,
    // must not write over the flags of whatever is there now.
    if (slot >= components_.size() || components_[slot] != &c) return;
    SetSlotFlags(slot, static_cast<std::uint8_t>((c.live_ ? kFlagLive : 0) |
                                                 (c.started_ ? kFlagStarted : 0) |
                                                 ((c.hooks_ & 7u) << kHookShift)));
}

// Bit 0 of sets stands for the unstarted set, bits 1 to 3 for the three hook sets. Bits are
// toggled, not written, so pass only the sets whose membership changes. Slot 70 with sets 5 flips
// bit 6 of word 1 in unstartedSlots_ and in hookSlots_[1].
void Engine::FlipSlotSets(std::size_t slot, unsigned sets) {
    const std::size_t word = slot / 64;
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (sets & 1) unstartedSlots_[word] ^= bit;
    for (int h = 0; h < 3; ++h)
        if (sets & (2u << h)) hookSlots_[h][word] ^= bit;
}

// Finds the first set bit at or after from, or SIZE_MAX when there is none, which ends the
// callers' loops.
std::size_t Engine::NextSlot(const SlotBits& bits, std::size_t from) {
    std::size_t word = from / 64;
    if (word >= bits.size()) return SIZE_MAX;
    // The mask clears the bits below from. With from 70 and bits 3 and 9 set in word 1, bit 3 is
    // dropped and the result is 64 + 9 = 73.
    std::uint64_t left = bits[word] & (~std::uint64_t{0} << (from % 64));
    while (left == 0) {
        if (++word >= bits.size()) return SIZE_MAX;
        left = bits[word];
    }
    return word * 64 + static_cast<std::size_t>(std::countr_zero(left));
}

void Engine::ForgetComponent(Component& component) {
    ++componentSetVersion_;
    std::size_t slot = component.registrySlot_;
    if (slot < components_.size() && components_[slot] == &component) {
        // The slot is emptied rather than erased: erasing would shift later components under a
        // pass that walks by index.
        components_[slot] = nullptr;
        SetSlotFlags(slot, 0);
    }
    registriesDirty_ = true;
}

void Engine::RequestDestroy(GameObject& object, float delay) {
    // An object already marked to die this frame needs no later date. The other way round, an
    // immediate request does overtake an earlier delayed one.
    if (object.destroyRequested_ && delay > 0.0f) return;
    pendingDestroy_.push_back({&object, nullptr, clock_.time + std::max(0.0f, delay)});
    // An immediate request hides the object from Find and from hook passes right away, though its
    // destroy hooks wait for ProcessDestruction. A delayed one leaves it in full use until it is
    // due.
    if (delay <= 0.0f) object.destroyRequested_ = true;
}

// Unlike an object, the component is not marked here, so it can still get hooks until
// ProcessDestruction runs.
void Engine::RequestDestroy(Component& component) {
    pendingDestroy_.push_back({nullptr, &component, clock_.time});
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    if (scenes_.find(name) != scenes_.end()) return true;
    return sceneFallbackExists_ && sceneFallbackExists_(name);
}

void Engine::SetSceneFallback(SceneFallback build, std::function<bool(std::string_view)> exists) {
    sceneFallback_ = std::move(build);
    sceneFallbackExists_ = std::move(exists);
}

// Only notes the wish; of several calls before the load happens, the last wins.
void Engine::LoadScene(std::string name) {
    pendingScene_ = std::move(name);
    sceneLoadPending_ = true;
}

void Engine::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    sceneLoadedListeners_.push_back(std::move(listener));
}

// Carries out a noted load without waiting for the end of a frame. Call it between frames, because
// the load destroys objects and renumbers the component slots that a running hook pass walks.
void Engine::FlushSceneLoad() {
    if (sceneLoadPending_) DoSceneLoad();
}

void Engine::NotifyPause(bool paused) {
    // A pause hook may create or destroy components, so the live ones are copied into refs first
    // and each is checked again before its call.
    std::vector<Ref<Component>> live;
    for (Component* c : components_)
        if (c && c->live_) live.emplace_back(c);
    for (auto& r : live)
        if (Component* c = r.get()) c->OnApplicationPause(paused);
}

void Engine::NotifyQuit() {
    std::vector<Ref<Component>> live;
    for (Component* c : components_)
        if (c && c->live_) live.emplace_back(c);
    for (auto& r : live)
        if (Component* c = r.get()) c->OnApplicationQuit();
}

void Engine::RegisterCamera(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
}
void Engine::UnregisterCamera(Camera* camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}
void Engine::RegisterRenderer(SpriteRenderer* renderer) {
    ++componentSetVersion_;
    // rendererSlot_ is the renderer's index in both renderers_ and rendererShown_, which must keep
    // the same length and order.
    renderer->rendererSlot_ = renderers_.size();
    renderers_.push_back(renderer);
    rendererShown_.push_back(renderer->isActiveAndEnabled() || renderer->isVisible());
}
// Closes the gap in order instead of swapping in the last renderer, and gives each one that
// remains its new slot number.
void Engine::UnregisterRenderer(SpriteRenderer* renderer) {
    ++componentSetVersion_;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < renderers_.size(); ++k) {
        if (renderers_[k] == renderer) continue;
        renderers_[kept] = renderers_[k];
        rendererShown_[kept] = rendererShown_[k];
        renderers_[kept]->rendererSlot_ = kept;
        ++kept;
    }
    renderers_.resize(kept);
    rendererShown_.resize(kept);
}
// UpdateVisibility clears the mark of an idle, hidden renderer and then passes it over while
// drawing. A renderer that is switched on again must be noted here, or it would stay hidden.
void Engine::NoteRendererLive(SpriteRenderer* renderer) {
    const std::size_t k = renderer->rendererSlot_;
    if (k < renderers_.size() && renderers_[k] == renderer)
        rendererShown_[k] = renderer->isActiveAndEnabled() || renderer->isVisible();
}

void Engine::Frame(float dt) {
    current_ = this;
    // Time never runs backwards, and one bad step would poison the clock for good.
    if (!QY_ASSERT(
            std::isfinite(dt) && dt >= 0.0f,
            "Frame: the time step must be a finite number of seconds, not " + std::to_string(dt)))
        dt = 0.0f;
    dt = std::clamp(dt, 0.0f, kMaxDeltaTime);
    clock_.frameDeltaTime = dt;
    clock_.frameCount++;
    // Input is settled before any hook, so fixed steps and updates of one frame read the same key
    // and button edges.
    input_.BeginFrame();

    RunFixedSteps();

    // The clock moves on only after the fixed steps, which count up from the previous frame's
    // time.
    clock_.time += dt;
    clock_.deltaTime = dt;
    RunStarts();
    RunHook(kHookUpdate);
    invokes_.Run(clock_.time);
    routines_.RunFramePhase(clock_.time);
    // Systems are walked by index, which stays valid if a system is added during the pass.
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Animate(dt);
    RunHook(kHookLateUpdate);
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->PreRender();
    UpdateVisibility();
    if (render_) render_(*this);
    routines_.RunEndOfFramePhase();
    ProcessDestruction();
    // The load comes after ProcessDestruction, so objects that were due have already had their
    // destroy hooks.
    if (sceneLoadPending_) DoSceneLoad();
    // Renumbering slots is left until no hook pass is walking them.
    CompactRegistries();
}

// Runs as many fixed steps as the saved-up time holds and keeps the rest for later frames. If the
// step were 0.02, then 0.05 saved up at time 10 would give steps at 10.02 and 10.04 and leave
// 0.01.
void Engine::RunFixedSteps() {
    clock_.fixedAccumulator += clock_.frameDeltaTime;
    const double step = kFixedDeltaTime;
    double fixedTime = clock_.time;
    // The small tolerance keeps rounding from putting off a step that is due; the remainder may
    // then fall a hair below zero.
    while (clock_.fixedAccumulator >= step - 1e-7) {
        clock_.fixedAccumulator -= step;
        fixedTime += step;
        double savedTime = clock_.time;
        clock_.time = fixedTime;
        clock_.deltaTime = kFixedDeltaTime;
        RunHook(kHookFixedUpdate);
        for (std::size_t i = 0; i < systemOrder_.size(); ++i)
            systemOrder_[i]->FixedStep(kFixedDeltaTime);
        // Hooks see the step's own time, and the frame's time is put back so that Frame can add
        // the whole dt to it.
        clock_.time = savedTime;
    }
}

void Engine::RunStarts() {
    // Components made by a Start get their own Start in the same pass: the set is read afresh
    // for every slot.
    for (size_t i = NextSlot(unstartedSlots_, 0); i < components_.size();
         i = NextSlot(unstartedSlots_, i + 1)) {
        Component* c = components_[i];
        // The slot flags hold only live, started and hook bits, so destruction has to be tested
        // here. A component passed over now keeps its Start for a later pass.
        if (!c || c->started_ || !c->live_ || c->destroying_ || c->gameObject_->destroyRequested_)
            continue;
        // Set before the call, so the component counts as started even while its own Start is
        // running.
        c->started_ = true;
        SyncComponentFlags(*c);
        c->Start();
    }
}

void Engine::RunHook(std::uint32_t hook) {
    // Components added during the pass wait for the next frame (and their Start).
    const size_t count = components_.size();
    const int which = hook == kHookUpdate ? 0 : hook == kHookFixedUpdate ? 1 : 2;
    // A reference, so the pass sees changes at once: a component switched off by an earlier hook
    // is not called. It also stays good when a hook registers components and the words inside are
    // resized.
    const SlotBits& slots = hookSlots_[which];
    for (size_t i = NextSlot(slots, 0); i < count; i = NextSlot(slots, i + 1)) {
        Component* c = components_[i];
        // The started_ test keeps any hook from running before Start. As fixed steps come before
        // RunStarts in a frame, a new component gets its first FixedUpdate in a later frame than
        // its Start.
        if (!c || !(c->hooks_ & hook) || !c->live_ || !c->started_ || c->destroying_ ||
            c->gameObject_->destroyRequested_)
            continue;
        switch (hook) {
            case kHookUpdate:
                c->Update();
                break;
            case kHookFixedUpdate:
                c->FixedUpdate();
                break;
            case kHookLateUpdate:
                c->LateUpdate();
                break;
            default:
                break;
        }
    }
}

// Works in two passes: the first compares each renderer's bounds with the camera views and stores
// the new state, the second tells the components. Hooks can add or remove renderers, which must
// not happen while the first pass holds raw pointers into the lists.
void Engine::UpdateVisibility() {
    // The views are the same for every renderer: work them out once a frame.
    views_.clear();
    for (Camera* cam : cameras_)
        if (cam->isActiveAndEnabled()) views_.push_back(cam->ViewRect());
    // A frame nobody draws or pictures needs the bounds only of renderers something listens
    // to (a bubble's tracker); the others keep their last state until drawing starts again.
    const bool drawing = drawsFrames();
    // Which renderers are listened to changes only with the set of renderers or components,
    // so their list is kept (in the renderers' order) until one of those changes.
    const std::vector<SpriteRenderer*>* culled = &renderers_;
    if (!drawing) {
        if (listenedBuiltAt_ != componentSetVersion_) {
            listenedRenderers_.clear();
            for (SpriteRenderer* r : renderers_)
                if (r->gameObject().componentHooks() & kHookVisibility)
                    listenedRenderers_.push_back(r);
            listenedBuiltAt_ = componentSetVersion_;
        }
        culled = &listenedRenderers_;
    }
    std::vector<Ref<SpriteRenderer>> changed;
    // Read once: nothing below changes the lists, and the marks' byte stores would otherwise
    // make the compiler read them again every turn.
    SpriteRenderer* const* list = culled->data();
    const std::size_t count = culled->size();
    std::uint8_t* shown = drawing ? rendererShown_.data() : nullptr;
    const Rect* viewsBegin = views_.data();
    const Rect* viewsEnd = viewsBegin + views_.size();
    for (std::size_t k = 0; k < count; ++k) {
        // An idle renderer (most of the pooled ones) that is already hidden stays hidden;
        // while drawing, the shown marks say which those are without reading the renderers.
        if (shown && !shown[k]) continue;
        SpriteRenderer* r = list[k];
        const bool active = r->isActiveAndEnabled();
        const bool was = r->isVisible();
        if (!active && !was) continue;
        bool visible = false;
        // Without an active camera nothing is visible, so renderers that were shown turn
        // invisible.
        if (active && viewsBegin != viewsEnd) {
            const Rect bounds = r->bounds();
            for (const Rect* view = viewsBegin; view != viewsEnd; ++view)
                if (view->Overlaps(bounds)) {
                    visible = true;
                    break;
                }
        }
        if (visible != was) {
            changed.emplace_back(r);
            r->SetVisibleState(visible);
        }
        // Only a renderer that is both inactive and hidden loses its mark; an active one outside
        // the views has to be tested again next frame.
        if (shown && !active && !visible) shown[k] = 0;
    }
    for (auto& ref : changed) {
        SpriteRenderer* r = ref.get();
        if (!r) continue;
        // The state is read again here, as earlier hooks in this pass may have changed it.
        bool visible = r->isVisible();
        std::vector<Ref<Component>> comps;
        for (auto& c : r->gameObject().components()) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c || !c->live_) continue;
            if (visible) {
                c->OnBecameVisible();
            } else {
                c->OnBecameInvisible();
            }
        }
    }
}

void Engine::ProcessDestruction() {
    // A destroy hook may destroy more; keep going until nothing due is left.
    int round = 0;
    for (; round < kMaxDestroyRounds && !pendingDestroy_.empty(); ++round) {
        // The due requests move to a list of their own, so hooks can add to pendingDestroy_ during
        // the round; the next round picks those up. At time 10, a request due at 10 goes now and
        // one due at 12 is kept.
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_)
            (p.due <= clock_.time + kTimeEpsilon ? due : later).push_back(p);
        if (due.empty()) break;
        pendingDestroy_ = std::move(later);
        // Batches nest: DestroyNow opens another one inside this.
        routines_.BeginBatch();
        for (auto& p : due) {
            if (GameObject* g = p.object.get()) {
                DestroyNow(*g);
            } else if (Component* c = p.component.get()) {
                DestroyComponentNow(*c);
            }
        }
        routines_.EndBatch();
    }
    // Hooks that destroy something new every time they run would keep this frame going for
    // ever; what is still due waits for the next frame.
    if (round == kMaxDestroyRounds) {
        // Using up the last round is no failure by itself; only requests that are still due are
        // reported.
        bool stillDue = std::any_of(
            pendingDestroy_.begin(), pendingDestroy_.end(),
            [&](const PendingDestroy& p) { return p.due <= clock_.time + kTimeEpsilon; });
        QY_ASSERT(!stillDue, "destroy hooks kept destroying more objects for " +
                                 std::to_string(kMaxDestroyRounds) + " rounds in one frame");
    }
    SweepDeadObjects();
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    // Marked before any hook runs, so a hook that destroys this same component again returns at
    // the check above.
    c.gameObject_->MarkComponentDestroying(c);
    if (c.live_) {
        c.live_ = false;
        SyncComponentFlags(c);
        c.OnDisable();
    }
    // OnDestroy goes only to a component that was awakened. Routines and invokes are stopped after
    // it, which also catches those it started.
    if (c.awakened_) c.OnDestroy();
    routines_.StopAll(c);
    invokes_.CancelAll(c);
    c.MarkDead();
    // Taken now because erasing from comps below frees c.
    GameObject& owner = *c.gameObject_;
    auto& comps = owner.components_;
    ForgetComponent(c);
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &c) {
            // componentTypes_ runs parallel to components_, so both lose the same index.
            owner.componentTypes_.erase(owner.componentTypes_.begin() +
                                        static_cast<std::ptrdiff_t>(i));
            comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // Hooks run since the first forget may have looked components up again (`c` is gone).
    owner.ForgetComponentLookups();
}

void Engine::DestroyNow(GameObject& root) {
    // Everything in the tree dies with it, parents first. Destroy hooks may add components
    // or move objects into or out of the tree; whatever joined goes through its hooks in
    // another pass, and whatever was in the tree dies even if a hook moved it out, so no
    // object is left with half its hooks run and no registry keeps a freed component.
    std::vector<GameObject*> doomed;
    std::unordered_set<GameObject*> inDoomed;
    // Walks the tree breadth first while doomed grows under the index, and adds only objects not
    // yet in the set. A root A with child B and grandchild C gives A, B, C; calling it again
    // appends what hooks have attached since.
    auto closeOverChildren = [&] {
        if (inDoomed.insert(&root).second) doomed.push_back(&root);
        for (size_t i = 0; i < doomed.size(); ++i)
            for (Transform* child : doomed[i]->transform().children())
                if (inDoomed.insert(&child->gameObject()).second)
                    doomed.push_back(&child->gameObject());
    };
    closeOverChildren();
    routines_.BeginBatch();
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        std::vector<Ref<Component>> comps;
        for (GameObject* g : doomed) {
            g->destroyRequested_ = true;
            for (auto& c : g->components_)
                if (!c->destroying_) comps.emplace_back(c.get());
        }
        // A pass that finds no component still to be marked means the hooks have settled.
        if (comps.empty()) break;
        // The whole tree gets OnDisable before any component of this pass gets OnDestroy.
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || c->destroying_) continue;
            c->gameObject_->MarkComponentDestroying(*c);
            if (c->live_) {
                c->live_ = false;
                SyncComponentFlags(*c);
                c->OnDisable();
            }
        }
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            if (c->awakened_) c->OnDestroy();
            routines_.StopAll(*c);
            invokes_.CancelAll(*c);
        }
        closeOverChildren();
    }
    routines_.EndBatch();
    // Components that hooks kept adding past the last pass die without their hooks.
    bool settled = std::all_of(doomed.begin(), doomed.end(), [](GameObject* g) {
        return std::all_of(g->components_.begin(), g->components_.end(),
                           [](const std::unique_ptr<Component>& c) { return c->destroying_; });
    });
    QY_ASSERT(settled, "destroying " + root.name() +
                           ": its destroy hooks kept adding components for " +
                           std::to_string(kMaxDestroyPasses) + " passes");
    // Systems hear of the objects while their components still exist; the marking as dead and the
    // freeing come after.
    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        for (GameObject* g : doomed) systemOrder_[i]->OnObjectDestroyed(*g);
    for (GameObject* g : doomed) {
        for (auto& c : g->components_) {
            c->MarkDead();
            ForgetComponent(*c);
        }
        g->MarkDead();
    }
    for (GameObject* g : doomed) {
        Transform* parent = g->transform().parent();
        // Only objects under a surviving parent need detaching, such as the root itself or one
        // that a hook moved out. Links inside the tree are cleared below.
        if (parent && !inDoomed.count(&parent->gameObject())) g->transform().DetachFromParent();
    }
    registriesDirty_ = true;
    // Free leaves first so no transform points at freed memory.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* g = *it;
        g->transform_.children_.clear();
        g->transform_.parent_ = nullptr;
        g->transform_.worldKnown_ = 0;
        ++g->transform_.worldStamp_;
        g->components_.clear();
        g->componentTypes_.clear();
        g->ForgetComponentLookups();
    }
    // The emptied objects themselves are freed by the next sweep, in one pass over the list
    // however many trees died.
    deadObjects_ = true;
}

void Engine::SweepDeadObjects() {
    if (!deadObjects_) return;
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [this](const std::unique_ptr<GameObject>& p) {
                                      if (p->IsAlive()) return false;
                                      // The name index holds plain pointers, so the entry has to
                                      // go while the object and its name still exist.
                                      ForgetName(*p, p->name());
                                      return true;
                                  }),
                   objects_.end());
    deadObjects_ = false;
}

// Closes the gaps in order, so hooks keep running in registration order: A, empty, B becomes A, B,
// and B moves from slot 2 to slot 1.
void Engine::CompactRegistries() {
    if (!registriesDirty_) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        components_[kept] = c;
        componentFlags_[kept] = componentFlags_[i];
        c->registrySlot_ = kept++;
    }
    components_.resize(kept);
    componentFlags_.resize(kept);
    const std::size_t words = (kept + 63) / 64;
    // The bit sets are cleared first because FlipSlotSets toggles: from zero, each flip sets the
    // bit.
    unstartedSlots_.assign(words, 0);
    for (SlotBits& bits : hookSlots_) bits.assign(words, 0);
    for (std::size_t i = 0; i < kept; ++i)
        if (const unsigned sets = SlotSetsOf(componentFlags_[i])) FlipSlotSets(i, sets);
    registriesDirty_ = false;
}

void Engine::DoSceneLoad() {
    // Cleared before any hook, builder or listener runs, so a LoadScene made by one of them is
    // kept for the next load. The name is copied for the same reason.
    sceneLoadPending_ = false;
    std::string name = pendingScene_;
    // An unknown name is refused before anything is destroyed, and the running scene goes on.
    if (!HasScene(name)) {
        Debug::LogError("LoadScene: no scene named \"" + name + "\"");
        return;
    }
    std::vector<Ref<GameObject>> roots;
    // Only the root's dontDestroyOnLoad_ counts; a child with the flag dies with its root.
    for (auto& obj : objects_)
        if (!obj->transform().parent() && !obj->dontDestroyOnLoad_) roots.emplace_back(obj.get());
    routines_.BeginBatch();
    for (auto& r : roots)
        if (GameObject* g = r.get()) DestroyNow(*g);
    routines_.EndBatch();
    SweepDeadObjects();
    // Requests for objects that just died are dropped, while those for surviving objects stay
    // queued.
    pendingDestroy_.erase(
        std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                       [](const PendingDestroy& p) { return !p.object && !p.component; }),
        pendingDestroy_.end());
    CompactRegistries();
    auto it = scenes_.find(name);
    sceneBuildFailed_ = false;
    bool built = false;
    if (it != scenes_.end()) {
        // A registered builder already runs with activeScene_ set to the new name; a fallback
        // scene gets it only once it has been built.
        activeScene_ = name;
        it->second(*this);
        built = !sceneBuildFailed_;
    } else {
        built = sceneFallback_ && sceneFallback_(*this, name);
        if (built) activeScene_ = name;
    }
    if (!built) {
        Debug::LogError("LoadScene: the scene \"" + name + "\" cannot be built; stopping");
        failedScene_ = name;
        activeScene_.clear();
        // The old scene is already gone by now, so there is nothing to go back to.
        RequestQuit();
        return;
    }
    // A copy, so a listener may add another one, which is first called at the next load.
    auto listeners = sceneLoadedListeners_;
    for (auto& l : listeners) l(name);
}

}  // namespace qy
