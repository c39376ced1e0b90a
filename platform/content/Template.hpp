#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ComponentField.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class ComponentRegistry;

// A parsed and checked template: a tree of objects with their components and fields, as
// written in content (see content/README.md). A template that failed to load keeps the
// reason instead; instantiating it makes nothing and logs that reason.
//
// A file holds one object tree (a prefab or popup) or a list of trees (a scene).
class Template {
  public:
    struct ComponentEntry {
        std::shared_ptr<const ComponentType> type;
        bool enabled = true;
        std::vector<std::pair<std::shared_ptr<const ComponentField>, nlohmann::json>> fields;
    };
    struct Node {
        std::string name;
        // "Root/Child/Grandchild", for messages.
        std::string path;
        // Path below its root ("" for the root itself), as references write it.
        std::string relativePath;
        bool active = true;
        std::string tag = "Untagged";
        int layer = 0;
        Vector2 position{};
        float rotation = 0.0f;
        Vector2 scale = Vector2::one();
        std::vector<ComponentEntry> components;
        std::vector<int> children;
        int root = 0;
    };

    // Parses and checks text; file is the name messages start with ("Popups/WinPopup.json").
    static Template Parse(std::string_view text, std::string file);
    static Template Parse(std::string_view text, std::string file,
                          const ComponentRegistry& registry);
    static Template Failed(std::string message);

    bool ok() const { return error_.empty(); }
    // The one message saying what is wrong, with the file, the object and the field.
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }
    // The root's name (the first root for a scene).
    const std::string& name() const;

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<int>& roots() const { return roots_; }
    // The node at a path below a root (first match, as Transform::Find), or -1.
    int FindNode(int root, std::string_view relativePath) const;

  private:
    void IndexPaths();

    std::string file_;
    std::string error_;
    std::vector<Node> nodes_;
    std::vector<int> roots_;
    std::map<std::pair<int, std::string>, int> byPath_;
};

}  // namespace qy
