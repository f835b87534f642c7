#pragma once
// Stands in for panels of the layers above the one under test: each path's template becomes an
// empty panel that counts how often it is shown, so a test sees which panels were asked for.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"

namespace vantile::testsupport {

class ProbePanel : public BasePanel {
public:
    void Show() override { ++*shows; }
    int* shows = nullptr;
};

class PanelProbe {
public:
    PanelProbe(std::initializer_list<PanelPath> paths) {
        for (PanelPath path : paths) {
            const std::string full = path;
            const std::string name = full.substr(full.rfind('/') + 1);
            int* count = &(*shows_)[full];
            vt::Templates::Register(full, [name, count, keep = shows_](vt::Node* parent) {
                vt::Node* n = vt::Node::Create(name, parent);
                n->AddComponent<ProbePanel>()->shows = count;
                return n;
            });
        }
    }
    int Shown(PanelPath path) const {
        auto it = shows_->find(path);
        return it == shows_->end() ? 0 : it->second;
    }

private:
    std::shared_ptr<std::map<std::string, int>> shows_ = std::make_shared<std::map<std::string, int>>();
};

}  // namespace vantile::testsupport
