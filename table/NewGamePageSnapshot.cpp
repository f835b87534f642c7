#include <array>
#include <string>

#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/RecordStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "rules/Snapshot.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

constexpr int kSavedLists = rules::kColumnCount + rules::kFoundationCount;
// Where a refused snapshot's record is copied, so a maintainer can still read it after the
// next save has replaced it.
constexpr const char* kRefusedCopyKey = "GameData.corrupt";

rules::PokerCardOptions OptionsOf(const PokerCard* card, int id, int place) {
    const vt::Vec3 p = card->CurrentPosition();
    return {id, card->CardSuit, card->CardNumber, place, false, {p.x, p.y, p.z}};
}

void RefuseStoredGame(GameData& game, const std::string& reason) {
    vt::Log::Error("## GameData: the stored game in progress is refused: " + reason);
    const std::string stored = records::ReadStored("GameData");
    if (!stored.empty()) {
        vt::Prefs::Instance().SetString(kRefusedCopyKey, stored);
        vt::Log::Warning(std::string("## GameData: the table starts without a game; the stored "
                                     "record is kept under \"") +
                         kRefusedCopyKey + "\"");
    }
    game.Intial();
    // The next save writes no snapshot rather than the refused one again.
    game.PokerCardOptionsLists.clear();
    game.stepActions.clear();
    game.TempPokerCardList.clear();
}

}  // namespace

// The check a loaded game record's snapshot passes before the table is rebuilt from it.
// Every card once, in range and where it says it lies, and an undo history whose records can
// each be taken back in turn.
rules::SnapshotCheck NewGamePage::StoredSnapshotCheck(const GameData& game) {
    rules::SnapshotCheck check;
    if (game.PokerCardOptionsLists.empty()) {
        check.Reason = "no table is stored";
        return check;
    }
    auto cells = rules::StringToTempPokerCardList(game.TempPokerCardList, &check.Reason);
    if (!cells) return check;
    return rules::ValidateSnapshot({game.PokerCardOptionsLists, *cells, game.stepActions});
}

void NewGamePage::GameDataSave() {
    SnapshotIntoRecord();
    records::SaveAll(false);
}

void NewGamePage::SnapshotIntoRecord() {
    CancelSelectCardList(true);
    GameData& game = GameData::Instance();
    if (run_.finishedDeal_) {
        // A won deal is stored as its finished table, whatever its show holds of the cards now,
        // and as won: the next start shows it finished rather than resume it.
        game.PokerCardOptionsLists.assign(kSavedLists, {});
        for (int f = 0; f < rules::kFoundationCount; ++f) {
            const int place = rules::FoundationPlace(f);
            const vt::Vec3 p = EndPositionGet(f);
            for (int n = 1; n <= rules::kKing; ++n)
                game.PokerCardOptionsLists[place].push_back(
                    {n - 1, run_.wonSuits_[f], n, place, false, {p.x, p.y, p.z}});
        }
        game.TempPokerCardList = rules::TempPokerCardListToString({});
        game.stepActions = model_.Records();
        game.StartCalcTime = false;
        game.IsContinue = false;
        const GameState live = game.state;
        game.state = GameState::Win;
        game.Store();
        game.state = live;
        return;
    }
    game.PokerCardOptionsLists.assign(kSavedLists, {});
    for (int c = 0; c < rules::kColumnCount; ++c) {
        auto& list = game.PokerCardOptionsLists[c];
        const auto& column = DealCardsTotalList[c];
        for (int row = 0; row < static_cast<int>(column.size()); ++row)
            list.push_back(OptionsOf(column[row], row, c));
    }
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        const int place = rules::FoundationPlace(f);
        auto& list = game.PokerCardOptionsLists[place];
        const auto& foundation = CollectionCardsTotalList[f];
        for (int n = 0; n < static_cast<int>(foundation.size()); ++n)
            list.push_back(OptionsOf(foundation[n], n, place));
    }
    rules::TempCellOptions cells;
    for (int i = 0; i < rules::kTempCellCount; ++i)
        if (const PokerCard* card = TempAreaPokerCards[i])
            cells[i] = OptionsOf(card, i, rules::TempCellPlace(i));
    game.TempPokerCardList = rules::TempPokerCardListToString(cells);
    game.stepActions = model_.Records();
    game.StartCalcTime = false;
    game.Store();
}

// Rebuilds the table from the stored game; false (logged, the stored text left as it is)
// when the stored snapshot does not describe a table.
bool NewGamePage::GameDataGet() {
    GameData& game = GameData::Instance();
    const rules::SnapshotCheck check = StoredSnapshotCheck(game);
    if (!check.Ok) {
        RefuseStoredGame(game, check.Reason);
        return false;
    }
    ClearLists();
    const bool big = PlayerData::Instance().GameOrientation > 2;
    bool complete = true;
    auto make = [&](vt::Node* container, const rules::PokerCardOptions& o, vt::Vec3 at) {
        PokerCard* card = MakeCard(container, o.CardSuit, o.CardNumber);
        if (!card) {
            complete = false;
            return card;
        }
        card->SetPosition(at);
        card->TargetPosByTween = at;
        card->SetCardColumn(o.CardColumn);
        card->SetCardSize(big);
        return card;
    };
    auto at = [](const vt::Node* background, vt::Vec3 fallback) {
        if (!background) return fallback;
        const vt::Vec2 p = background->LocalPosition();
        return vt::Vec3{p.x, p.y, 0};
    };

    const auto& lists = game.PokerCardOptionsLists;
    for (int c = 0; c < rules::kColumnCount && c < static_cast<int>(lists.size()); ++c) {
        const float x =
            at(view_.dealcardbgground[c], dealCardsPosition + vt::Vec3{dealcardAreaIntervalX * c, 0, 0}).x;
        for (int row = 0; row < static_cast<int>(lists[c].size()); ++row) {
            const vt::Vec3 slot{x, dealCardsPosition.y - dealcardAreaIntervalY * row, 0};
            if (PokerCard* card = make(view_.DealAreaStorageTransforms[c], lists[c][row], slot))
                DealCardsTotalList[c].push_back(card);
        }
    }
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        const int list = rules::FoundationPlace(f);
        if (list >= static_cast<int>(lists.size())) break;
        const vt::Vec3 slot = at(view_.cardCollectionbgground[f], EndPositionGet(f));
        for (const rules::PokerCardOptions& o : lists[list])
            if (PokerCard* card = make(view_.CollectAreaStorageTransforms[f], o, slot))
                CollectionCardsTotalList[f].push_back(card);
    }
    const auto cells = rules::StringToTempPokerCardList(game.TempPokerCardList);
    for (int i = 0; cells && i < rules::kTempCellCount; ++i) {
        if (!(*cells)[i]) continue;
        const vt::Vec3 slot = at(view_.cardTempbgground[i], {});
        TempAreaPokerCards[i] = make(view_.TempAreaStorageTransforms[i], *(*cells)[i], slot);
    }
    if (!complete) {
        // Only when the card template is missing: a part table is worse than none.
        vt::Log::Error("## GameData: the cards of the stored game could not be made");
        ClearLists();
        game.Intial();
        return false;
    }

    for (int f = 0; f < rules::kFoundationCount; ++f)
        RefreshCollectionListsCollider(rules::FoundationPlace(f));
    model_.Restore(check.Table, game.stepActions, game.score, game.steps, game.playTotalTime);
    ShowCounters();
    game.state = GameState::Playing;
    SetBtnPopStepEnable();
    return true;
}

bool NewGamePage::LayFinishedFoundations(const std::array<rules::Suit, rules::kFoundationCount>& suits) {
    const bool big = PlayerData::Instance().GameOrientation > 2;
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        const int place = rules::FoundationPlace(f);
        vt::Vec3 slot = EndPositionGet(f);
        if (const vt::Node* background = view_.cardCollectionbgground[f]) {
            const vt::Vec2 p = background->LocalPosition();
            slot = {p.x, p.y, 0};
        }
        for (int n = 1; n <= rules::kKing; ++n) {
            PokerCard* card = MakeCard(view_.CollectAreaStorageTransforms[f], suits[f], n);
            if (!card) return false;
            card->SetPosition(slot);
            card->TargetPosByTween = slot;
            card->SetCardColumn(place);
            card->SetCardSize(big);
            CollectionCardsTotalList[f].push_back(card);
        }
        RefreshCollectionListsCollider(place);
    }
    return true;
}

bool NewGamePage::ShowStoredFinishedDeal() {
    GameData& game = GameData::Instance();
    // Each foundation ace to king of one suit, every suit once, nothing else on the table.
    const auto& lists = game.PokerCardOptionsLists;
    if (lists.size() < static_cast<size_t>(kSavedLists)) return false;
    std::array<rules::Suit, rules::kFoundationCount> suits{};
    bool seen[4] = {false, false, false, false};
    for (int c = 0; c < rules::kColumnCount; ++c)
        if (!lists[c].empty()) return false;
    const auto cells = rules::StringToTempPokerCardList(game.TempPokerCardList);
    if (!cells) return false;
    for (const auto& cell : *cells)
        if (cell) return false;
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        const auto& foundation = lists[rules::FoundationPlace(f)];
        if (foundation.size() != static_cast<size_t>(rules::kKing)) return false;
        suits[f] = foundation[0].CardSuit;
        const int s = static_cast<int>(suits[f]);
        if (s < 0 || s > 3 || seen[s]) return false;
        seen[s] = true;
        for (int n = 0; n < rules::kKing; ++n)
            if (foundation[n].CardSuit != suits[f] || foundation[n].CardNumber != n + 1) return false;
    }
    ClearLists();
    if (!LayFinishedFoundations(suits)) {
        ClearLists();
        return false;
    }
    run_.finishedDeal_ = true;
    run_.wonSuits_ = suits;
    GameOver = true;
    game.state = GameState::LevelClear;
    game.IsContinue = false;
    model_.Restore(TableModel::WonPosition(suits), {}, game.score, game.steps, game.playTotalTime);
    ShowCounters();
    SetDealNumberLabel(true);
    SetPopStepButton(false);
    SetNewGameEffect(true);
    vt::Log::Info("## the stored game was won: its finished table is shown");
    return true;
}

// At the table's start: resumes the stored game in progress, shows a stored won deal finished,
// or, when there is none or it is refused, leaves the table without a game.
void NewGamePage::ResumeStoredGame() {
    GameData& game = GameData::Instance();
    if (!game.IsContinue && game.state == GameState::Win && !TableRun::dealRequested_) {
        // Closed during the win show or over the finished table: the win is booked; the player
        // gets the finished table with New Game offered, or a new deal when it was not stored.
        if (ShowStoredFinishedDeal()) return;
        vt::Log::Info("## the stored won game has no finished table; a new deal starts");
        game.Intial();
        run_.newDealPending_ = true;
        return;
    }
    if (!game.IsContinue) {
        // Stored while dealing or winning: that game is not resumed, and the table must not
        // act as if it were still in that state.
        if (game.state != GameState::LevelClear) {
            vt::Log::Info(std::string("## the stored game (") + GameStateName(game.state) +
                          ") is not resumed; the table starts without a game");
            game.Intial();
        }
        return;
    }
    const rules::SnapshotCheck check = StoredSnapshotCheck(game);
    if (!check.Ok) {
        RefuseStoredGame(game, check.Reason);
        return;
    }
    StartGame(false, true);
}

}  // namespace vantile
