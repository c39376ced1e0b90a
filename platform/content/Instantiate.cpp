/*
 * Builds new object trees in an engine, from a parsed template or from a live object. A template
 * goes through TreeBuilder, once per root: it creates objects and components, then writes the
 * stored field values, then attaches and activates the root. Copying a live object follows the
 * same order, but takes its values from the original and redirects references with two maps from
 * original to copy. Both keep the new root inactive until the end, because a field may refer to
 * something made later in the walk. Failures are logged and give nullptr or an empty list.
 */
#include "platform/content/Instantiate.hpp"

#include <unordered_map>

#include "platform/core/Component.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {
namespace {

// A parent decides the engine, so a new tree lands in the same one as the object it hangs under.
// Null comes back only without a parent and without a current engine.
Engine* EngineFor(Transform* parent) {
    if (parent) return &parent->gameObject().engine();
    return Engine::HasCurrent() ? &Engine::Current() : nullptr;
}

// Builds one tree of a template while its root is inactive, so no hook runs until every
// object exists and every field is written; then activates it as the template says.
class TreeBuilder {
  public:
    // made_ has a slot for each node of the whole template, not just of this tree, so that node
    // indices work directly; slots of other roots stay null.
    TreeBuilder(Engine& engine, const Template& source, int root)
        : engine_(engine), source_(source), root_(root), made_(source.nodes().size(), nullptr) {}

    GameObject* Build(std::string rootName, Transform* parent) {
        const Template::Node& rootNode = source_.nodes()[root_];
        GameObject* root = engine_.CreateObject(std::move(rootName));
        root->SetActive(false);
        Fill(root_, *root);
        // Runs after Fill has made the whole tree, so that a field on the first object can refer
        // to the last one.
        WriteFields();
        if (parent) root->transform().SetParent(parent, false);
        root->SetActive(rootNode.active);
        return root;
    }

  private:
    void Fill(int index, GameObject& object) {
        const Template::Node& node = source_.nodes()[index];
        made_[index] = &object;
        object.SetTag(node.tag);
        object.SetLayer(node.layer);
        Transform& t = object.transform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        for (const auto& entry : node.components) {
            Component* c = entry.type->AddTo(object);
            if (!entry.enabled) c->SetEnabled(false);
            // Keeps the order of the walk: an object's own components first, then those of its
            // children. WriteFields has to walk the same way, as it pairs components with entries
            // by position alone.
            components_.push_back(c);
        }
        for (int child : node.children) {
            const Template::Node& childNode = source_.nodes()[child];
            GameObject* made = engine_.CreateObject(childNode.name, &t);
            made->SetActive(childNode.active);
            Fill(child, *made);
        }
    }

    void WriteFields() {
        FieldLinks links;
        links.objectAt = [this](std::string_view path) -> GameObject* {
            // Paths are looked up from this tree's root, and the index found is also the slot in
            // made_. An unknown path gives null.
            int at = source_.FindNode(root_, path);
            return at < 0 ? nullptr : made_[at];
        };
        // Components were made in the same walk order as this one.
        size_t next = 0;
        WriteFields(root_, links, next);
    }

    void WriteFields(int index, const FieldLinks& links, size_t& next) {
        for (const auto& entry : source_.nodes()[index].components) {
            Component* c = components_[next++];
            for (const auto& [field, value] : entry.fields) field->Write(*c, value, links);
        }
        for (int child : source_.nodes()[index].children) WriteFields(child, links, next);
    }

    Engine& engine_;
    const Template& source_;
    int root_;
    std::vector<GameObject*> made_;
    std::vector<Component*> components_;
};

// Walks up from object and puts each parent's name in front: for Next under Buttons under Menu the
// path grows from "Next" to "Buttons/Next" to "Menu/Buttons/Next". Stops at root, or at an object
// without a parent.
std::string PathInTree(const GameObject& root, const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* g = &object; g != &root && g->transform().parent();) {
        g = &g->transform().parent()->gameObject();
        path = g->name() + "/" + path;
    }
    return path;
}

}  // namespace

GameObject* Instantiate(const Template& source, Transform* parent) {
    if (!source.ok()) {
        Debug::LogError(source.error());
        return nullptr;
    }
    if (source.roots().size() != 1) {
        Debug::LogError(source.file() + ": holds " + std::to_string(source.roots().size()) +
                        " trees at the top (a scene); it cannot be instantiated as one object");
        return nullptr;
    }
    Engine* engine = EngineFor(parent);
    if (!engine) {
        Debug::LogError(source.file() + ": Instantiate needs a running engine");
        return nullptr;
    }
    return TreeBuilder(*engine, source, source.roots().front())
        .Build(source.name() + "(Clone)", parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& source, Transform* parent) {
    if (!source) {
        Debug::LogError("Instantiate: no template");
        return nullptr;
    }
    return Instantiate(*source, parent);
}

std::vector<GameObject*> InstantiateScene(const Template& scene) {
    std::vector<GameObject*> roots;
    if (!scene.ok()) {
        Debug::LogError(scene.error());
        return roots;
    }
    Engine* engine = EngineFor(nullptr);
    if (!engine) {
        Debug::LogError(scene.file() + ": a scene needs a running engine");
        return roots;
    }
    for (int root : scene.roots())
        roots.push_back(TreeBuilder(*engine, scene, root).Build(scene.nodes()[root].name, nullptr));
    return roots;
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Debug::LogError("Instantiate: the original object is gone");
        return nullptr;
    }
    const ComponentRegistry& registry = ComponentRegistry::Global();

    // Every type must be known before anything is made, so a failure leaves no half copy.
    std::vector<GameObject*> originals{original};
    // Appends children while walking the list, hence the index: push_back may move the elements.
    // Parents come before their children, level by level, which the copy loop relies on.
    for (size_t i = 0; i < originals.size(); ++i)
        for (Transform* child : originals[i]->transform().children())
            originals.push_back(&child->gameObject());
    for (GameObject* g : originals) {
        for (const auto& c : g->components()) {
            const Component& component = *c;
            if (!registry.FindByType(typeid(component))) {
                Debug::LogError("Instantiate: cannot copy object \"" + PathInTree(*original, *g) +
                                "\": its component " + registry.NameOf(typeid(component)) +
                                " is not registered");
                return nullptr;
            }
        }
    }

    Engine& engine = parent ? parent->gameObject().engine() : original->engine();
    std::unordered_map<const GameObject*, GameObject*> objectCopies;
    std::unordered_map<const Component*, Component*> componentCopies;
    std::vector<std::pair<const Component*, const ComponentType*>> toCopy;
    GameObject* root = engine.CreateObject(original->name() + "(Clone)");
    root->SetActive(false);
    for (GameObject* g : originals) {
        GameObject* copy = root;
        if (g != original) {
            // The parent precedes g in originals, so its copy is already in the map and at() finds
            // it.
            GameObject* copiedParent = objectCopies.at(&g->transform().parent()->gameObject());
            copy = engine.CreateObject(g->name(), &copiedParent->transform());
            copy->SetActive(g->activeSelf());
        }
        objectCopies[g] = copy;
        copy->SetTag(g->tag());
        copy->SetLayer(g->layer());
        copy->transform().SetLocalPosition(g->transform().localPosition());
        copy->transform().SetLocalRotation(g->transform().localRotation());
        copy->transform().SetLocalScale(g->transform().localScale());
        for (const auto& c : g->components()) {
            const Component& component = *c;
            const ComponentType* type = registry.FindByType(typeid(component));
            Component* made = type->AddTo(*copy);
            if (!c->enabled()) made->SetEnabled(false);
            componentCopies[c.get()] = made;
            toCopy.emplace_back(c.get(), type);
        }
    }

    // Fields are copied in a second pass, since a reference can only be redirected once its
    // target's copy is in the maps. A pointer not found there comes back unchanged.
    FieldLinks links;
    links.mapObject = [&](GameObject* g) {
        auto it = objectCopies.find(g);
        return it == objectCopies.end() ? g : it->second;
    };
    links.mapComponent = [&](Component* c) {
        auto it = componentCopies.find(c);
        return it == componentCopies.end() ? c : it->second;
    };
    for (const auto& [from, type] : toCopy)
        for (const auto& field : type->fields())
            field->Copy(*from, *componentCopies.at(from), links);

    if (parent) {
        root->transform().SetParent(parent, false);
    } else {
        // Without a parent, local and world values coincide, so the original's world scale can be
        // set as the local one. An original of scale 2 under a parent of scale 3 gives a copy of
        // scale 6.
        root->transform().SetPosition(original->transform().position());
        root->transform().SetRotation(original->transform().rotation());
        root->transform().SetLocalScale(original->transform().lossyScale());
    }
    // Comes last, when fields and placement are set; an original that is itself inactive yields an
    // inactive copy.
    root->SetActive(original->activeSelf());
    return root;
}

}  // namespace qy
