#include "table/TableAccess.h"

#include <utility>

#include "table/NewGamePage.h"

namespace vantile {

TableAccess* TableAccess::Current() {
    AppGameRoot* root = AppGameRoot::Instance();
    return root ? dynamic_cast<TableAccess*>(root->TableLink()) : nullptr;
}

BasePanel* TableAccess::ShowPanel(const std::string& path, vt::Node* parent,
                                  std::shared_ptr<OpenPanelData> data) {
    return NewGamePage::ShowPanel(path, parent, std::move(data));
}

void TableAccess::RequestDealAtStart(int dealNumber) { NewGamePage::RequestDealAtStart(dealNumber); }

rules::SnapshotCheck TableAccess::StoredSnapshotCheck(const GameData& game) {
    return NewGamePage::StoredSnapshotCheck(game);
}

}  // namespace vantile
