#pragma once
// What the layers above the table (the results, the daily challenge, the panels, the themes, the
// script runner and the testers' tools) may ask of it: a game's course, the settings it follows
// and the stage of a win show. The game root hands out the table that registered with it; the
// table layer implements this over its controller, which nothing above the table reaches.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGameRoot.h"
#include "rules/Position.h"
#include "rules/Snapshot.h"

namespace vt {
class Node;
}

namespace vantile {

class BasePanel;
class GameData;
class PokerCard;
struct OpenPanelData;

// Where a win show plays on the table.
struct WinShowStage {
    vt::Node* root = nullptr;     // the table's interface root: the show's component goes on it
    vt::Node* figures = nullptr;  // the layer the show's figures are drawn in
    vt::Node* deck = nullptr;     // the deck marker
    std::array<vt::Node*, rules::kFoundationCount> foundations{};
    float scale = 1;  // the play area's scale
};

class TableAccess {
public:
    virtual ~TableAccess() = default;

    // The table of the running scene, or none (before it is built, after it is gone).
    static TableAccess* Current();
    // Opens the panel of that template over the table (under parent when given), handing it
    // `data`, and shows it; the one already open is shown again. Null when it is not in this build.
    static BasePanel* ShowPanel(PanelPath path, vt::Node* parent = nullptr,
                                std::shared_ptr<OpenPanelData> data = nullptr);
    // Deal n is started once the table has been laid out for the first time (command line).
    static void RequestDealAtStart(int dealNumber);
    // Whether the stored game's snapshot can be laid out again, and why not.
    static rules::SnapshotCheck StoredSnapshotCheck(const GameData& game);

    // A game is dealt and neither won nor over.
    virtual bool DealInPlay() const = 0;
    // Deals the game the game record names (a new number, the same deal again, a daily day);
    // without showAd no interstitial comes first.
    virtual void DealGame(bool showAd) = 0;
    // Deals the daily deal of that day ("20240315").
    virtual void DealDailyChallenge(const std::string& compactDate) = 0;
    // Takes the cards and counters off; with offerNewGame the new-game button calls for a press.
    virtual void ClearTable(bool offerNewGame) = 0;
    // The first game's guide.
    virtual void StartGuide() = 0;
    // Draws the player's eye to the magic button (another try after a dead end).
    virtual void PointAtMagic() = 0;
    // Testers: wins the deal in play as its last card would (false when none is in play), or
    // ends it as a dead end.
    virtual bool WinNow() = 0;
    virtual void LoseNow() = 0;
    // The table follows a changed setting: the hand it is laid out for, the theme it wears.
    virtual void FollowHandSetting() = 0;
    virtual void FollowTheme() = 0;

    // The win show's stage, and the foundations' cards, each king to ace, handed to the show
    // (the foundations are left empty).
    virtual WinShowStage WinStage() const = 0;
    virtual std::vector<PokerCard*> TakeFoundationCards() = 0;
};

}  // namespace vantile
