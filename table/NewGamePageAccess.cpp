// The table as the layers above it see it (TableAccess).
#include "table/NewGamePage.h"

namespace vantile {

bool NewGamePage::DealInPlay() const { return GamePlayable(); }

void NewGamePage::DealGame(bool showAd) { StartGame(showAd, false); }

void NewGamePage::DealDailyChallenge(const std::string& compactDate) { StartDailyChallenge(compactDate); }

// The table is cleared before the new-game effect goes on, so the effect is started on an already
// empty table.
void NewGamePage::ClearTable(bool offerNewGame) {
    ClearGame();
    if (offerNewGame) SetNewGameEffect(true);
}

void NewGamePage::StartGuide() { ShowGuide(); }

void NewGamePage::PointAtMagic() { MagicBtnShowEffect(); }

bool NewGamePage::WinNow() { return ForceWin(); }

void NewGamePage::LoseNow() { Lose(); }

void NewGamePage::FollowHandSetting() { RefreshLeftHand(); }

void NewGamePage::FollowTheme() {
    RefreshBackground();
    RefreshCardFace();
}

WinShowStage NewGamePage::WinStage() const {
    WinShowStage stage;
    // Awake fills UIParent when the scene left it unset, so the page's own node serves only while
    // that has not happened.
    stage.root = view_.UIParent ? view_.UIParent : GetNode();
    stage.figures = view_.AnimationTransform;
    stage.deck = view_.OpenListAreaTransform;
    stage.foundations = view_.cardCollectionbgground;
    stage.scale = tableScale > 0 ? tableScale : 1;
    return stage;
}

// Hands the foundation cards to the caller and empties the lists, while the card nodes live on and
// model_ keeps its position. Each foundation is read from its top down, so four full ones give
// foundation 0's king first and foundation 3's ace last.
std::vector<PokerCard*> NewGamePage::TakeFoundationCards() {
    std::vector<PokerCard*> cards;
    for (auto& foundation : CollectionCardsTotalList) {
        for (auto it = foundation.rbegin(); it != foundation.rend(); ++it)
            if (*it) cards.push_back(*it);
        foundation.clear();
    }
    return cards;
}

}  // namespace vantile
