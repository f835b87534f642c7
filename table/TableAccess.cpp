/*
 * Lets the layers above drive the table through a component that sits on the controller's node and
 * forwards to NewGamePage. Current finds the registered controller through the game root and adds
 * the component on first use; the static calls go straight to NewGamePage and need no current
 * table.
 */
#include "table/TableAccess.h"

#include <utility>

#include "table/NewGamePage.h"

namespace vantile {
namespace {

// The table's controller as the layers above see it; on the controller's node, so it goes with it.
class PageAccess : public vt::Component, public TableAccess {
public:
    bool DealInPlay() const override { return Page().GamePlayable(); }
    void DealGame(bool showAd) override { Page().StartGame(showAd, false); }
    void DealDailyChallenge(const std::string& compactDate) override {
        Page().StartDailyChallenge(compactDate);
    }
    void ClearTable(bool offerNewGame) override {
        Page().ClearGame();
        if (offerNewGame) Page().SetNewGameEffect(true);
    }
    void StartGuide() override { Page().ShowGuide(); }
    void PointAtMagic() override { Page().MagicBtnShowEffect(); }
    bool WinNow() override { return Page().ForceWin(); }
    void LoseNow() override { Page().Lose(); }
    void FollowHandSetting() override { Page().RefreshLeftHand(); }
    void FollowTheme() override {
        Page().RefreshBackground();
        Page().RefreshCardFace();
    }
    WinShowStage WinStage() const override {
        const NewGamePage& page = Page();
        const TableView& view = page.View();
        WinShowStage stage;
        // Without an interface root the controller's own node serves, so the show has a node to go
        // on.
        stage.root = view.UIParent ? view.UIParent : page.GetNode();
        stage.figures = view.AnimationTransform;
        stage.deck = view.OpenListAreaTransform;
        stage.foundations = view.cardCollectionbgground;
        // A scale of zero or less is replaced by 1.
        stage.scale = page.tableScale > 0 ? page.tableScale : 1;
        return stage;
    }
    // Walks each foundation from its last card to its first, so ace, 2, 3 comes out as 3, 2, ace,
    // and skips empty entries. Clearing the controller's own lists leaves the caller as the one to
    // look after the cards.
    std::vector<PokerCard*> TakeFoundationCards() override {
        std::vector<PokerCard*> cards;
        for (auto& foundation : Page().CollectionCardsTotalList) {
            for (auto it = foundation.rbegin(); it != foundation.rend(); ++it)
                if (*it) cards.push_back(*it);
            foundation.clear();
        }
        return cards;
    }

protected:
    bool WantsUpdate() const override { return false; }

private:
    // Relies on Current adding this component only to a node that carries a NewGamePage.
    NewGamePage& Page() const { return *GetNode()->GetComponent<NewGamePage>(); }
};

}  // namespace

// Gives null without a game root or while the registered link is not a NewGamePage, so callers
// must check.
TableAccess* TableAccess::Current() {
    AppGameRoot* root = AppGameRoot::Instance();
    auto* page = root ? dynamic_cast<NewGamePage*>(root->TableLink()) : nullptr;
    if (!page) return nullptr;
    // Made at the first ask, beside the controller.
    vt::Node* node = page->GetNode();
    // Looking first keeps one access per controller, and repeated calls return the same object.
    if (auto* access = node->GetComponent<PageAccess>()) return access;
    return node->AddComponent<PageAccess>();
}

BasePanel* TableAccess::ShowPanel(PanelPath path, vt::Node* parent, std::shared_ptr<OpenPanelData> data) {
    return NewGamePage::ShowPanel(path, parent, std::move(data));
}

void TableAccess::RequestDealAtStart(int dealNumber) { NewGamePage::RequestDealAtStart(dealNumber); }

rules::SnapshotCheck TableAccess::StoredSnapshotCheck(const GameData& game) {
    return NewGamePage::StoredSnapshotCheck(game);
}

}  // namespace vantile
