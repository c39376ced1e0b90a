/*
 * Turns JSON text into a Template: a flat list of nodes linked by index, with component entries
 * that still hold JSON values. Parse first limits the nesting, then parses, lets TreeReader walk
 * the document, indexes the paths and finally checks the component fields against the finished
 * tree. That order matters, since a field may refer to an object further down the text. A problem
 * found on the way is thrown, and Parse catches it and makes it the error text of an otherwise
 * empty template.
 */
#include "platform/content/Template.hpp"

#include "platform/content/JsonNesting.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace qy {
namespace {

// Parsing stops at the first problem; the exception never leaves this file.
struct TemplateError {
    // Comes without the file name, which Parse puts in front when it catches the error.
    std::string message;
};

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Appends the nodes of a tree to the given list in depth-first order, each parent ahead of its
// children. Nodes refer to each other by index, because the list grows during the recursion and a
// reference into it could dangle.
class TreeReader {
  public:
    TreeReader(const ComponentRegistry& registry, std::vector<Template::Node>& nodes)
        : registry_(registry), nodes_(nodes) {}

    // parent is -1 for a node at the top. label stands for the object in messages until its name
    // is known, as in "Menu/[2]" for the third child of Menu.
    int ReadNode(const nlohmann::json& j, int parent, const std::string& label) {
        if (!j.is_object())
            Fail(parent < 0 ? "expected an object at the top, found " + field_detail::KindOf(j)
                            : "object " + Quote(label) + ": expected an object, found " +
                                  field_detail::KindOf(j));
        int index = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        // The name is read ahead of the loop because messages about the other fields quote the
        // path, and the loop may meet "active" before "name".
        ReadName(j, index, parent, label);
        const std::string path = nodes_[index].path;
        for (const auto& [key, value] : j.items()) {
            Template::Node& node = nodes_[index];
            if (key == "name") continue;
            if (key == "active") {
                node.active = Get<bool>(value, path, key);
            } else if (key == "tag") {
                node.tag = Get<std::string>(value, path, key);
            } else if (key == "layer") {
                node.layer = Get<int>(value, path, key);
            } else if (key == "position") {
                node.position = Get<Vector2>(value, path, key);
            } else if (key == "rotation") {
                node.rotation = Get<float>(value, path, key);
            } else if (key == "scale") {
                node.scale = Get<Vector2>(value, path, key);
            } else if (key == "components") {
                ReadComponents(value, index);
            } else if (key != "children") {
                Fail("object " + Quote(path) + ": unknown field " + Quote(key));
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array())
                Fail("object " + Quote(path) +
                     ": field \"children\": " + field_detail::Expected("a list", *it));
            for (size_t i = 0; i < it->size(); ++i) {
                int child = ReadNode((*it)[i], index, path + "/[" + std::to_string(i) + "]");
                // Indexed anew after the call, since ReadNode may have moved the list's storage.
                nodes_[index].children.push_back(child);
            }
        }
        return index;
    }

    [[noreturn]] static void Fail(std::string message) { throw TemplateError{std::move(message)}; }

  private:
    void ReadName(const nlohmann::json& j, int index, int parent, const std::string& label) {
        Template::Node& node = nodes_[index];
        auto it = j.find("name");
        if (it == j.end()) Fail("object " + Quote(label) + ": missing field \"name\"");
        node.name = Get<std::string>(*it, label, "name");
        // "/" separates names in paths, and an empty relative path means the root, so a name can
        // be neither empty nor hold a slash.
        if (node.name.empty() || node.name.find('/') != std::string::npos)
            Fail("object " + Quote(label) +
                 ": field \"name\": a name cannot be empty or hold \"/\"");
        if (parent < 0) {
            node.path = node.name;
            node.root = index;
        } else {
            const Template::Node& up = nodes_[parent];
            node.path = up.path + "/" + node.name;
            // Leaves out the root's name: Next under Buttons under the root Menu gets path
            // "Menu/Buttons/Next" but relativePath "Buttons/Next". The root's own is empty, so its
            // direct children take no leading "/".
            node.relativePath =
                up.relativePath.empty() ? node.name : up.relativePath + "/" + node.name;
            node.root = up.root;
        }
    }

    void ReadComponents(const nlohmann::json& list, int index) {
        const std::string path = nodes_[index].path;
        if (!list.is_array())
            Fail("object " + Quote(path) +
                 ": field \"components\": " + field_detail::Expected("a list", list));
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& c = list[i];
            std::string label = "object " + Quote(path) + ": component " + std::to_string(i);
            if (!c.is_object())
                Fail(label + ": expected an object, found " + field_detail::KindOf(c));
            // The component's type is its "type", unless it is written as "component": then
            // "type" is free for a field of that name (an Image's kind).
            const bool named = c.contains("component");
            const char* typeKey = named ? "component" : "type";
            auto type = c.find(typeKey);
            if (type == c.end()) Fail(label + ": missing field \"type\"");
            if (!type->is_string())
                Fail(label + ": field " + Quote(typeKey) + ": " +
                     field_detail::Expected("text", *type));
            Template::ComponentEntry entry;
            entry.type = registry_.FindShared(type->get<std::string>());
            if (!entry.type)
                Fail("object " + Quote(path) + ": unknown component type " +
                     Quote(type->get<std::string>()));
            label = "object " + Quote(path) + ": component " + Quote(entry.type->name());
            for (const auto& [key, value] : c.items()) {
                if (key == typeKey) continue;
                if (key == "enabled") {
                    entry.enabled = Get<bool>(value, path, key, label);
                    continue;
                }
                auto field = entry.type->SharedField(key);
                if (!field) Fail(label + " field " + Quote(key) + ": unknown field");
                // Kept as JSON, so that one template can be written into many components; Parse
                // only checks it.
                entry.fields.emplace_back(std::move(field), value);
            }
            nodes_[index].components.push_back(std::move(entry));
        }
    }

    // A built-in field of an object (or "enabled" of a component), checked as a component
    // field of the same kind would be.
    template <class T>
    T Get(const nlohmann::json& value, const std::string& path, const std::string& key,
          const std::string& label = "") {
        // These fields refer to no other objects, so empty links will do. Decode runs only on a
        // value that has passed Check.
        FieldLinks none;
        std::string problem = FieldCodec<T>::Check(value, none);
        if (!problem.empty())
            Fail((label.empty() ? "object " + Quote(path) : label) + (label.empty() ? ": " : " ") +
                 "field " + Quote(key) + ": " + problem);
        return FieldCodec<T>::Decode(value, none);
    }

    const ComponentRegistry& registry_;
    std::vector<Template::Node>& nodes_;
};

std::string DescribeParseError(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    const std::string marker = "parse error at ";
    auto at = what.find(marker);
    if (at != std::string::npos) return "malformed JSON at " + what.substr(at + marker.size());
    return "malformed JSON near byte " + std::to_string(e.byte);
}

}  // namespace

Template Template::Failed(std::string message) {
    Template t;
    t.error_ = message.empty() ? "template failed to load" : std::move(message);
    return t;
}

Template Template::Parse(std::string_view text, std::string file) {
    return Parse(text, std::move(file), ComponentRegistry::Global());
}

Template Template::Parse(std::string_view text, std::string file,
                         const ComponentRegistry& registry) {
    Template t;
    t.file_ = file;
    try {
        // Deep nesting is refused before parsing: both the reader below and copies of the
        // parsed values recurse.
        if (std::string deep = CheckJsonNesting(text); !deep.empty()) TreeReader::Fail(deep);
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            // Thrown from inside the handler, this leaves the inner try and is caught by the
            // TemplateError handler below.
            TreeReader::Fail(DescribeParseError(e));
        }
        TreeReader reader(registry, t.nodes_);
        // A list at the top is a scene with one root per element; an empty list gives no roots and
        // still parses.
        if (doc.is_array()) {
            for (size_t i = 0; i < doc.size(); ++i)
                t.roots_.push_back(reader.ReadNode(doc[i], -1, "[" + std::to_string(i) + "]"));
        } else {
            t.roots_.push_back(reader.ReadNode(doc, -1, "(root)"));
        }
        // Must precede the checks, as objectExists finds nodes through byPath_.
        t.IndexPaths();

        // Values are checked once the whole tree is known, so references can be.
        FieldLinks links;
        // Captured by reference and set for each node in the loop below, so a path is looked up in
        // the tree that holds the field, not in another tree of the scene.
        int root = 0;
        links.objectExists = [&](std::string_view path, const FieldLinks::TypeTest* test) {
            int at = t.FindNode(root, path);
            if (at < 0) return false;
            if (!test) return true;
            // No component exists yet, so the test runs on each type's prototype.
            for (const auto& c : t.nodes_[at].components)
                if ((*test)(c.type->prototype())) return true;
            return false;
        };
        links.typeName = [&registry](std::type_index type) { return registry.NameOf(type); };
        for (const Node& node : t.nodes_) {
            root = node.root;
            for (const auto& c : node.components) {
                for (const auto& [field, value] : c.fields) {
                    std::string problem = field->Check(value, links);
                    if (!problem.empty())
                        TreeReader::Fail("object " + Quote(node.path) + ": component " +
                                         Quote(c.type->name()) + " field " + Quote(field->name()) +
                                         ": " + problem);
                }
            }
        }
    } catch (const TemplateError& e) {
        // Nodes read before the failure are dropped, so a failed template has no roots and name()
        // gives an empty string.
        t.nodes_.clear();
        t.roots_.clear();
        t.byPath_.clear();
        t.error_ = file + ": " + e.message;
    } catch (const std::exception& e) {
        t.nodes_.clear();
        t.roots_.clear();
        t.byPath_.clear();
        t.error_ = file + ": " + e.what();
    }
    return t;
}

const std::string& Template::name() const {
    static const std::string none;
    return roots_.empty() ? none : nodes_[roots_.front()].name;
}

void Template::IndexPaths() {
    // emplace keeps the first entry for a key, so of two siblings named "Coin" the path "Coin"
    // finds the one listed first. Each root is filed under an empty path.
    for (size_t i = 0; i < nodes_.size(); ++i)
        byPath_.emplace(std::make_pair(nodes_[i].root, nodes_[i].relativePath),
                        static_cast<int>(i));
}

int Template::FindNode(int root, std::string_view relativePath) const {
    // root is part of the key because the trees of a scene may use the same relative paths.
    auto it = byPath_.find({root, std::string(relativePath)});
    return it == byPath_.end() ? -1 : it->second;
}

}  // namespace qy
