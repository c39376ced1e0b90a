#include "platform/core/GameObject.hpp"

#include <array>
#include <utility>

#include "platform/core/Component.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    engine_->OnObjectRenamed(*this, old);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    return Engine::Current().Find(name);
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (object) object->engine().RequestDestroy(*object, delay);
}

void GameObject::Destroy(Component* component) {
    if (component) component->engine().RequestDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform().root().gameObject().dontDestroyOnLoad_ = true;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component,
                                       std::uint32_t hookMask) {
    if (!component) return nullptr;
    Component* c = component.get();
    c->gameObject_ = this;
    c->hooks_ = hookMask;
    componentTypes_.push_back(&typeid(*c));
    components_.push_back(std::move(component));
    ForgetComponentLookups();
    engine_->RegisterComponent(c);
    if (activeInHierarchy_) {
        c->awakened_ = true;
        c->Awake();
        // Awake may have disabled it, deactivated the object or destroyed it.
        if (c->enabled_ && activeInHierarchy_ && !c->destroying_ && !c->live_) {
            c->live_ = true;
            engine_->SyncComponentFlags(*c);
            c->OnEnable();
        }
    }
    return c;
}

void GameObject::MarkComponentDestroying(Component& component) {
    component.destroying_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == &component) componentTypes_[i] = nullptr;
    ForgetComponentLookups();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyChanged(was);
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    Transform::NoteLayoutChange();
    RefreshActiveInHierarchy();
    // An object taken out of a parent while that parent is being deactivated (a cover
    // handed back to its pool from its bubble's OnDisable) is already inactive but has not
    // had its OnDisable yet; it must get it now, or it would miss its next OnEnable.
    if (wasActiveInHierarchy == activeInHierarchy_ &&
        (activeInHierarchy_ || !HasLiveComponentInTree()))
        return;
    RefreshComponents();
}

bool GameObject::HasLiveComponentInTree() const {
    for (const auto& c : components_)
        if (c->live_) return true;
    for (Transform* child : transform_.children())
        if (child->gameObject().HasLiveComponentInTree()) return true;
    return false;
}

// Brings every component of this object and its children in line with the active flags:
// Awake on first activation, then OnEnable; OnDisable (and routines stopped) on deactivation.
// Parents go before children. Hooks may change the hierarchy, so children are taken
// from a snapshot and each is checked again.
//
// The snapshots hold plain pointers: objects and components are only freed by the engine's
// destroy and scene-load passes, never from inside a hook, so everything listed here stays
// in memory until the walk ends (a component being destroyed says so by `destroying_`).
namespace {

// A short list on the stack when it is short: a pooled bubble going away or coming back
// walks a dozen objects, each of which would otherwise allocate.
template <class T>
class PtrList {
  public:
    explicit PtrList(std::size_t n) : n_(n) {
        if (n_ > kInline) heap_.resize(n_);
    }
    T*& operator[](std::size_t i) { return n_ > kInline ? heap_[i] : inline_[i]; }
    std::size_t size() const { return n_; }

  private:
    static constexpr std::size_t kInline = 12;
    std::size_t n_;
    std::array<T*, kInline> inline_;
    std::vector<T*> heap_;
};

}  // namespace

std::uint32_t GameObject::GatherComponentHooks() const {
    hooks_ = 0;
    for (const auto& c : components_) hooks_ |= c->hooks_;
    hooksKnown_ = true;
    return hooks_;
}

void GameObject::RefreshComponents() {
    PtrList<Component> comps(components_.size());
    for (std::size_t i = 0; i < comps.size(); ++i) comps[i] = components_[i].get();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (c->destroying_) continue;
        if (activeInHierarchy_ && !c->awakened_) {
            c->awakened_ = true;
            c->Awake();
        }
        bool want = activeInHierarchy_ && c->enabled_ && !c->destroying_;
        if (want && !c->live_) {
            c->live_ = true;
            engine_->SyncComponentFlags(*c);
            c->OnEnable();
        } else if (!want && c->live_) {
            c->live_ = false;
            engine_->SyncComponentFlags(*c);
            c->OnDisable();
        }
        if (!activeInHierarchy_ && c->routinesHeld_ > 0) c->StopAllCoroutines();
    }
    const auto& children = transform_.children();
    PtrList<GameObject> kids(children.size());
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i] = &children[i]->gameObject();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject* k = kids[i];
        if (k->transform_.parent() != &transform_) continue;
        k->RefreshComponents();
    }
}

}  // namespace qy
