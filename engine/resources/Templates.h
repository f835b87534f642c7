#pragma once
// Templates by path: a template is a registered function that builds a node tree, the way panels
// and effects are made from "Prefabs/…" paths. An unknown path yields no object.
#include <functional>
#include <string>
#include <vector>

namespace vt {

class Node;

class Templates {
public:
    using Builder = std::function<Node*(Node* parent)>;

    static void Register(const std::string& path, Builder builder);
    static bool Has(const std::string& path);
    // Builds the template under parent (a root of the active scene when null). An unknown path
    // logs the path followed by " is null" and returns null.
    static Node* Instantiate(const std::string& path, Node* parent = nullptr);
    static std::vector<std::string> Paths();
    static void Clear();
};

}  // namespace vt
