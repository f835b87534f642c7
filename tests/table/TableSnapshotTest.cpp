// A game in progress through the real store: taken on pause and quit, rebuilt when the table
// starts again, never for a game that was being dealt or was won, and refused when what is
// stored does not describe a table.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "app/effects/ScaleEffects.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "rules/Deal.h"
#include "rules/TextFields.h"
#include "table/CardInput.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;
using rules::StepAction;

namespace {

class TableSnapshotTest : public testsupport::TableFixture {
protected:
    explicit TableSnapshotTest(int width = 720, int height = 1280) : TableFixture(width, height) {
        CommonSetting::Instance().WinAnimation = false;
    }

    // Deal n in play after the moves, with their records, moves, score and 75 s on the clock.
    rules::Position Play(int deal, const std::vector<StepAction>& moves) {
        DealAndWait(deal);
        rules::Position p = rules::DealPosition(deal);
        int score = 0;
        for (const StepAction& m : moves) {
            EXPECT_TRUE(rules::MoveCards(p, m.From, m.To, m.CardCount)) << m.ToString();
            score += rules::MoveScore(m.From, m.To);
        }
        LayOut(p);
        table->Model().SetRecords(moves);
        table->StepChange(static_cast<int>(moves.size()));
        table->ScoreChange(score);
        GameData::Instance().playTotalTime = 75;
        return p;
    }

    void Pause() {
        // Both halves are sent, so a check after this call sees the game after coming back, with a
        // clock that stays stopped until the player acts.
        engine->NotifyLifecycle(vt::AppLifecycle::Pause);
        engine->NotifyLifecycle(vt::AppLifecycle::Resume);
    }

    // The app closed and started again on the same store: the scene goes, the records are read
    // from the file again, and a new table starts.
    void Relaunch() {
        engine->GetWorld().Scenes().Load("Test");
        // The restart stands between the old table and the new one: Build must find records read
        // from the file, not those the old game left in memory.
        store.Restart();
        Build();
        SettleStart();
    }

    int CardsOnTable() const {
        int n = 0;
        for (const auto& c : table->DealCardsTotalList) n += static_cast<int>(c.size());
        for (const auto& f : table->CollectionCardsTotalList) n += static_cast<int>(f.size());
        for (const PokerCard* card : table->TempAreaPokerCards) n += card != nullptr;
        return n;
    }

    // No game: no card, nothing dealt later, the new-game button pulsing.
    void ExpectNoGame(const char* why) {
        EXPECT_EQ(CardsOnTable(), 0) << why;
        EXPECT_EQ(GameData::Instance().state, GameState::LevelClear) << why;
        EXPECT_FALSE(GameData::Instance().IsContinue) << why;
        EXPECT_TRUE(table->View().btnNewGameEffect->IsEnable) << why;
        // A deal that starts some frames later would pass the first checks, so they are repeated
        // after 2.5 s.
        Seconds(2.5f);
        EXPECT_EQ(CardsOnTable(), 0) << why;
        EXPECT_EQ(GameData::Instance().state, GameState::LevelClear) << why;
    }

    void QuitWhileDealing(int frames) {
        // Only gets the deal under way; the caller pauses and relaunches. The state check shows
        // that the given frames end before play begins, and a failure there leaves this helper,
        // not the test.
        table->StartChosenGame(5);
        Frame(frames);
        ASSERT_EQ(GameData::Instance().state, GameState::Start);
    }

    static vt::Vec2 At(const vt::Node* n) { return n->LocalPosition(); }
};

class TableSnapshotLandscapeTest : public TableSnapshotTest {
protected:
    TableSnapshotLandscapeTest() : TableSnapshotTest(1280, 720) {}
};

// One history to store and bring back. The cell text is compared as a prefix; after its first
// field come suit, number and place, so 0_3_3_12 is the 3 of diamonds at place 12.
struct RoundTrip {
    const char* name;
    std::vector<StepAction> moves;  // played on deal 1
    const char* firstCell;          // how the card in free cell 0 is stored
};

// A quit or a pause writes the three records in one replace of the file: no file the game left
// on disk (the store, and the backup each replace leaves) holds a booked win without its coins.
TEST_F(TableSnapshotTest, QuitAndPauseWriteTheThreeRecordsAtOnce) {
    for (vt::AppLifecycle event : {vt::AppLifecycle::Quit, vt::AppLifecycle::Pause}) {
        SCOPED_TRACE(event == vt::AppLifecycle::Quit ? "quit" : "pause");
        Play(1, {{0, 12, 1}});
        // As a booked win leaves the records in memory: the win counted, its coins paid.
        PlayerData::Instance().GameWonCounts += 1;
        CommonSetting::Instance().Coin += 100;
        const int won = PlayerData::Instance().GameWonCounts;
        const int64_t coins = CommonSetting::Instance().Coin;
        engine->NotifyLifecycle(event);
        for (const std::string& file : {store.StorePath(), store.StorePath() + ".bak"}) {
            SCOPED_TRACE(file);
            auto onDisk = vt::Prefs::OpenFileReadOnly(file);
            auto read = [&](const char* key) {
                return Security::Decrypt(onDisk->GetString(key)).value_or("");
            };
            // A record not stored yet counts as a new one.
            auto player = std::make_unique<PlayerData>();
            auto settings = std::make_unique<CommonSetting>();
            if (onDisk->HasKey("PlayerData"))
                player = SerializerHelper::Deserialize<PlayerData>(read("PlayerData"));
            if (onDisk->HasKey("CommonSetting"))
                settings = SerializerHelper::Deserialize<CommonSetting>(read("CommonSetting"));
            ASSERT_TRUE(player && settings);
            EXPECT_EQ(player->GameWonCounts == won, settings->Coin == coins)
                << player->GameWonCounts << " wins, " << settings->Coin << " coins";
        }
        EXPECT_TRUE(GameData::Instance().IsContinue);
        engine->NotifyLifecycle(vt::AppLifecycle::Resume);
    }
}

TEST_F(TableSnapshotTest, AGameInPlaySurvivesTheAppClosingWithItsHistoryMovesScoreAndTime) {
    const RoundTrip trips[] = {
        // Free cells 0 and 3 taken, the foundations empty.
        {"free cells", {{0, 12, 1}, {1, 15, 1}}, "0_0_6_12_False_"},
        // 3D and 2C to free cells, AC, 2C and AS up, 9C to the last free cell.
        {"free cells and foundations",
         {{5, 12, 1}, {5, 13, 1}, {5, 8, 1}, {13, 8, 1}, {5, 9, 1}, {1, 15, 1}},
         "0_3_3_12_False_"},
    };
    for (const RoundTrip& trip : trips) {
        SCOPED_TRACE(trip.name);
        SettleStart();
        const rules::Position expected = Play(1, trip.moves);
        const int score = GameData::Instance().score;
        Pause();
        EXPECT_FALSE(GameData::Instance().StartCalcTime);

        // The stored texts: the free cells as A|||B, a segment per column and foundation.
        store.Restart();
        const GameData& stored = GameData::Instance();
        EXPECT_TRUE(stored.IsContinue);
        EXPECT_EQ(stored.state, GameState::Playing);
        const auto cells = rules::text::Split(stored.TempPokerCardList, '|');
        ASSERT_EQ(cells.size(), 4u) << stored.TempPokerCardList;
        EXPECT_EQ(std::string(cells[0]).rfind(trip.firstCell, 0), 0u) << cells[0];
        EXPECT_TRUE(cells[1].empty() && cells[2].empty());
        EXPECT_EQ(std::string(cells[3]).rfind("3_2_9_15_False_", 0), 0u) << cells[3];
        const std::string& lists = stored.PokerCardOptionsStringList;
        const auto segments = rules::text::Split(lists, '&');
        ASSERT_EQ(segments.size(), 13u) << lists;
        EXPECT_TRUE(segments[12].empty());
        if (expected.Foundations[0].Empty()) {
            EXPECT_EQ(lists.substr(lists.size() - 5), "&&&&&");
        } else {
            EXPECT_EQ(rules::text::Split(segments[8], '|').size(), 2u) << segments[8];
            EXPECT_EQ(std::string(segments[9]).rfind("0_0_1_9_False_", 0), 0u) << segments[9];
            EXPECT_TRUE(segments[10].empty() && segments[11].empty());
        }

        Relaunch();
        GameData& game = GameData::Instance();
        EXPECT_EQ(game.state, GameState::Playing);
        EXPECT_EQ(table->Model().Position(), expected);
        EXPECT_EQ(table->Model().Records(), trip.moves);
        EXPECT_EQ(TextOf(table->View().stepCountsNumber), std::to_string(trip.moves.size()));
        EXPECT_EQ(TextOf(table->View().scoreValueNumber), std::to_string(score));
        EXPECT_EQ(TextOf(table->View().clockValueNumber), "01:15");
        EXPECT_TRUE(table->View().btnPopStep->Interactable());
        EXPECT_TRUE(Shown(table->View().DealNumberText));
        // Every card lies at its place's slot, at the portrait size.
        for (int c = 0; c < rules::kColumnCount; ++c) {
            const auto& column = table->DealCardsTotalList[c];
            for (size_t k = 0; k < column.size(); ++k) {
                const vt::Vec3 slot{At(table->View().dealcardbgground[c]).x,
                                    table->dealCardsPosition.y - 40.f * static_cast<float>(k), 0};
                EXPECT_TRUE(vt::Vec3::Near(column[k]->ViewPosition(), slot)) << c << "/" << k;
                EXPECT_EQ(column[k]->CardColumn(), c);
                EXPECT_FALSE(column[k]->IsBig());
            }
        }
        for (int i = 0; i < rules::kTempCellCount; ++i) {
            if (const PokerCard* card = table->TempAreaPokerCards[i]) {
                EXPECT_EQ(vt::Vec2(card->ViewPosition()), At(table->View().cardTempbgground[i]));
            }
        }
        for (int f = 0; f < rules::kFoundationCount; ++f)
            for (const PokerCard* card : table->CollectionCardsTotalList[f])
                EXPECT_EQ(vt::Vec2(card->ViewPosition()), At(table->View().cardCollectionbgground[f]));
        // The clock waits for the player.
        Seconds(2);
        EXPECT_EQ(TextOf(table->View().clockValueNumber), "01:15");

        // Only a foundation's top card can be picked up.
        for (const auto& foundation : table->CollectionCardsTotalList)
            for (size_t k = 0; k < foundation.size(); ++k)
                EXPECT_EQ(foundation[k]->CardBgBtn->IsEnable, k + 1 == foundation.size());

        // Undo works across the restart: taking every move back leads to the deal.
        const int n = static_cast<int>(trip.moves.size());
        for (int i = 0; i < n; ++i) {
            table->OnPopStepRelease();
            Seconds(0.25f);
        }
        EXPECT_EQ(table->Model().Position(), rules::DealPosition(1));
        EXPECT_EQ(game.score, rules::kUndoScore * n);
        EXPECT_EQ(game.steps, 2 * n);
        EXPECT_FALSE(table->View().btnPopStep->Interactable());

        // A restart after the resume lays out the same deal again.
        table->StartRestartGame();
        for (int i = 0; i < 300 && game.state != GameState::Playing; ++i) Frame();
        EXPECT_EQ(table->Model().Position(), rules::DealPosition(1));
        table->StartNewRandomGame();
        Seconds(2);
    }
}

TEST_F(TableSnapshotTest, MinimisingAndClosingTheWindowTakeTheSnapshot) {
    SettleStart();
    rules::Position expected = Play(1, {{0, 12, 1}});
    auto push = [](Uint32 type, Uint8 windowEvent) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    auto storedTable = [&] {
        auto xml = Security::Decrypt(vt::Prefs::Instance().GetString("GameData"));
        auto record = xml ? SerializerHelper::Deserialize<GameData>(*xml) : nullptr;
        if (!record || !record->IsContinue || !record->RebuildLists(nullptr)) return rules::Position();
        return NewGamePage::StoredSnapshotCheck(*record).Table;
    };
    // A card held when the window goes down is put back first: no selection is stored.
    const vt::Vec2 held = PixelOf(table->DealCardsTotalList[2].back()->GetNode());
    Press(held);
    Frame();
    ASSERT_EQ(table->SelectedCardsList.size(), 1u);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_TRUE(table->SelectedCardsList.empty());
    EXPECT_EQ(table->Model().Position(), expected);
    EXPECT_EQ(storedTable(), expected);
    Release(held);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    Frame();

    // Another move, then the window is closed.
    ASSERT_TRUE(rules::MoveCards(expected, 1, 13, 1));
    LayOut(expected);
    testsupport::AddRecord(*table, {1, 13, 1});
    push(SDL_QUIT, 0);
    EXPECT_EQ(engine->Run(10), 0);
    store.Restart();
    ASSERT_TRUE(GameData::Instance().IsContinue);
    const rules::SnapshotCheck check = NewGamePage::StoredSnapshotCheck(GameData::Instance());
    ASSERT_TRUE(check.Ok) << check.Reason;
    EXPECT_EQ(check.Table, expected);
    EXPECT_EQ(GameData::Instance().stepActions.size(), 2u);
}

TEST_F(TableSnapshotTest, AGameBeingDealtIsNotResumedAndAWonOneComesBackFinished) {
    struct Case {
        const char* name;
        std::function<void()> reach;
        bool won;
    };
    auto win = [&] {
        table->ClearLists();
        for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(3 - f), 13);
        ASSERT_TRUE(table->CheckIsWin());
    };
    const Case cases[] = {
        {"while dealing",
         [&] {
             table->StartChosenGame(5);
             Frame(20);
             ASSERT_EQ(GameData::Instance().state, GameState::Start);
         },
         false},
        {"during the win sequence",
         [&] {
             win();
             ASSERT_EQ(GameData::Instance().state, GameState::Win);
         },
         true},
        {"on the win panel",
         [&] {
             win();
             Seconds(2);
             ASSERT_EQ(GameData::Instance().state, GameState::LevelClear);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettleStart();
        // An earlier pause stored this game as one to continue.
        Play(1, {{0, 12, 1}});
        Pause();
        ASSERT_TRUE(GameData::Instance().IsContinue);
        c.reach();
        Pause();
        Relaunch();
        if (!c.won) {
            ExpectNoGame(c.name);
            continue;
        }
        // The won deal comes back finished, each king on top, with New Game offered; nothing
        // is dealt over it and it is not a game to play.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(CardsOnTable(), 52);
            for (int f = 0; f < 4; ++f) {
                ASSERT_EQ(table->CollectionCardsTotalList[f].size(), 13u);
                EXPECT_EQ(table->CollectionCardsTotalList[f].back()->Value(),
                          rules::Card(static_cast<rules::Suit>(3 - f), 13));
            }
            EXPECT_EQ(GameData::Instance().state, GameState::LevelClear);
            EXPECT_FALSE(GameData::Instance().IsContinue);
            EXPECT_TRUE(table->View().btnNewGameEffect->IsEnable);
            Seconds(2.5f);
            EXPECT_EQ(CardsOnTable(), 52);
            EXPECT_TRUE(table->Model().Records().empty());
            // Closed again over it: it comes back again.
            Pause();
            Relaunch();
        }
        // Until another game starts.
        table->StartNewRandomGame();
        Seconds(3);
        ASSERT_EQ(GameData::Instance().state, GameState::Playing);
        Pause();
        Relaunch();
        EXPECT_EQ(GameData::Instance().state, GameState::Playing);
        EXPECT_EQ(CardsOnTable(), 52);
        EXPECT_EQ(table->CollectionCardsTotalList[0].size(), 0u);
    }
}

// Idle cost: a relaunched table must settle. Only the new-game button of a table without a game
// may pulse; a resumed game leaves nothing moving, so nothing is redrawn.
TEST_F(TableSnapshotTest, ARelaunchedTableComesToRest) {
    struct Case {
        const char* name;
        std::function<void()> reach;
        bool resumed;
    };
    // The two unfinished deals must come back without a game. The third is a complete deal with no
    // move made, which still counts as a game to resume.
    const Case cases[] = {
        {"quit as the deal starts", [&] { QuitWhileDealing(5); }, false},
        {"quit with the cards in flight", [&] { QuitWhileDealing(60); }, false},
        {"quit with a game in play", [&] { DealAndWait(5); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettleStart();
        c.reach();
        Pause();
        Relaunch();
        ASSERT_EQ(GameData::Instance().state, c.resumed ? GameState::Playing : GameState::LevelClear);
        Seconds(3);

        std::vector<ScaleEff*> effects;
        for (const auto& root : engine->GetWorld().Scenes().Active()->Roots())
            root->GetComponentsInChildren(effects);
        std::vector<std::string> pulsing;
        for (const ScaleEff* e : effects)
            if (e->IsEnable && e->IsActiveAndEnabled()) pulsing.push_back(e->GetNode()->Path());
        if (c.resumed) {
            EXPECT_TRUE(pulsing.empty()) << testing::PrintToString(pulsing);
            EXPECT_FALSE(engine->Busy());
            // The first render takes in whatever was still to be drawn. The second, 30 frames
            // later, must find no change at all.
            engine->Render();
            Frame(30);
            engine->Render();
            EXPECT_EQ(engine->GetRenderer()->Stats().redrawnPixels, 0);
        } else {
            const std::string icon = table->View().btnNewGameEffect->GetNode()->Path();
            // The whole list is compared, so a new-game button that does not pulse fails as well
            // as an extra effect that does.
            EXPECT_EQ(pulsing, std::vector<std::string>{icon});
        }
    }
}

TEST_F(TableSnapshotLandscapeTest, ATwentyCardColumnIsSqueezedOnRestore) {
    SettleStart();
    DealAndWait(1);
    rules::Position p = rules::DealPosition(1);
    for (int from = 7; p.Columns[0].size() < 20; from = from == 1 ? 7 : from - 1)
        ASSERT_TRUE(rules::MoveCards(p, from, 0, 1));
    LayOut(p);
    Pause();
    Relaunch();
    ASSERT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_EQ(table->Model().Position(), p);
    EXPECT_EQ(table->DealAreaShowSpaceList[0], 22);
    EXPECT_EQ(table->DealAreaShowSpaceList[1], 40);
    const auto& column = table->DealCardsTotalList[0];
    for (size_t k = 0; k < column.size(); ++k) {
        EXPECT_TRUE(vt::Vec3::Near(column[k]->ViewPosition(),
                                   (vt::Vec3{-385, 520 - 22.f * static_cast<float>(k), 0})))
            << k;
        EXPECT_TRUE(column[k]->IsBig());
    }
    EXPECT_GE(column.back()->ViewPosition().y, table->LowestCardY());
}

struct Refusal {
    const char* name;
    std::function<void(GameData&)> spoil;
    const char* reason;  // part of the logged reason
};

// A won game stored without its finished table (a record of an older build) starts a new deal:
// never an empty table.
TEST_F(TableSnapshotTest, AStoredWinWithoutItsFinishedTableStartsANewDeal) {
    SettleStart();
    Play(1, {{0, 12, 1}});
    Pause();
    store.Restart();
    GameData& game = GameData::Instance();
    game.IsContinue = false;
    game.state = GameState::Win;
    ASSERT_TRUE(game.Save());
    Relaunch();
    Seconds(3);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_EQ(CardsOnTable(), 52);
    EXPECT_FALSE(table->FinishedDealOnTable());
    EXPECT_FALSE(GameData::Instance().DailyChallenge);
}

TEST_F(TableSnapshotTest, AStoredSnapshotThatIsNoTableIsRefusedAndKept) {
    using Lists = std::vector<std::vector<rules::PokerCardOptions>>;
    auto lists = [](GameData& g) -> Lists& { return g.PokerCardOptionsLists; };
    const Refusal refusals[] = {
        {"a card missing", [&](GameData& g) { lists(g)[7].pop_back(); }, "51 cards instead of 52"},
        {"a card in two places",
         [&](GameData& g) {
             // The twin replaces the last card of column 7 instead of being added, so there are
             // still 52 cards and the count check does not answer first. Its place is set to 7 to
             // agree with the list it lies in, so the double is what gets reported.
             rules::PokerCardOptions twin = lists(g)[0][0];
             twin.CardColumn = 7;
             lists(g)[7].back() = twin;
         },
         "JD lies in two places: column 0 and column 7"},
        {"a suit out of range", [&](GameData& g) { lists(g)[2][1].CardSuit = static_cast<rules::Suit>(7); },
         "suit 7 out of range"},
        {"a number out of range", [&](GameData& g) { lists(g)[2][1].CardNumber = 14; },
         "number 14 out of range"},
        {"a place index out of range", [&](GameData& g) { lists(g)[3][0].CardColumn = 16; },
         "place index 16 out of range"},
        {"cards after the last place",
         [&](GameData& g) {
             // Lists 0 to 11 are the columns and foundations, so list 12 is one too many. The card
             // is moved, not copied, which keeps the total at 52.
             lists(g).resize(13);
             lists(g)[12].push_back(lists(g)[6].back());
             lists(g)[6].pop_back();
         },
         "list 12 holds cards but is no place of the table"},
        {"free cells that do not read", [](GameData& g) { g.TempPokerCardList = "1_2|3"; },
         "expected 8 fields"},
        {"an undo record that does not fit",
         [](GameData& g) {
             // Claims that a card went from column 3 to foundation 8, which is empty here, so
             // there is no card to take back.
             g.stepActions.push_back({3, 8, 1});
         },
         "does not fit the table"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        SettleStart();
        Play(1, {{0, 12, 1}});
        Pause();
        // Loads the record the pause wrote. It is spoiled in memory and saved again, so the
        // relaunch below meets the damage in the store as a new start would.
        store.Restart();
        r.spoil(GameData::Instance());
        ASSERT_TRUE(GameData::Instance().Save());
        const std::string spoiled = vt::Prefs::Instance().GetString("GameData");

        vt::LogCapture log;
        Relaunch();
        EXPECT_TRUE(log.Contains(r.reason, vt::LogLevel::Error)) << r.name;
        ExpectNoGame(r.name);
        // Left for inspection, and copied so the next save cannot lose it.
        EXPECT_EQ(vt::Prefs::Instance().GetString("GameData"), spoiled);
        EXPECT_EQ(vt::Prefs::Instance().GetString("GameData.corrupt"), spoiled);

        // The next save writes a record without a game in progress.
        Pause();
        // This pause does write. From here the main key describes a table without a game, and the
        // last relaunch must start from it with no card.
        EXPECT_NE(vt::Prefs::Instance().GetString("GameData"), spoiled);
        store.Restart();
        EXPECT_FALSE(GameData::Instance().IsContinue);
        EXPECT_TRUE(GameData::Instance().PokerCardOptionsStringList.empty());
        Relaunch();
        EXPECT_EQ(CardsOnTable(), 0);
    }
}

}  // namespace
