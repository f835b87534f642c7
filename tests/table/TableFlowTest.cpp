// A game from the table's start to its end: how games begin, the menu and the number panel, the
// daily deal numbers, moves, score and clock, the win sequence, and the panels other parts add.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/effects/ScaleEffects.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "localisation/LanguageService.h"
#include "table/NewGamePanel.h"
#include "table/NumberPanel.h"
#include "tests/support/PanelProbe.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class TableFlowTest : public testsupport::TableFixture {
protected:
    explicit TableFlowTest(int width = 720, int height = 1280) : TableFixture(width, height) {
        AlertPanel::RegisterTemplate();
    }
    ~TableFlowTest() override { AlertPanel::SetTimeRetry(nullptr); }

    // Level events sent to analytics.
    std::vector<std::pair<int, EventParams>> levels;
    void RecordLevels() {
        TableServices::Get().logEventLevel = [this](int deal, const EventParams& p) {
            levels.push_back({deal, p});
        };
    }
    static bool Contains(const std::vector<int>& list, int n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    }
};

class TableFirstLaunchTest : public testsupport::TableFixture {
protected:
    TableFirstLaunchTest() : TableFixture(720, 1280, false) {}
};

class TableLandscapeFlowTest : public TableFlowTest {
protected:
    TableLandscapeFlowTest() : TableFlowTest(1280, 720) {}
};

TEST_F(TableFlowTest, AReturningPlayerSeesAnEmptyTableWithAPulsingNewGameButton) {
    SettleStart();
    for (const auto& column : table->DealCardsTotalList) EXPECT_TRUE(column.empty());
    EXPECT_EQ(GameData::Instance().state, GameState::LevelClear);
    EXPECT_EQ(TextOf(table->View().stepCountsNumber), "0");
    EXPECT_EQ(TextOf(table->View().scoreValueNumber), "0");
    EXPECT_EQ(TextOf(table->View().clockValueNumber), "00:00");
    EXPECT_FALSE(Shown(table->View().DealNumberText));
    EXPECT_FALSE(table->View().btnPopStep->Interactable());
    // The pulse breathes the new-game icon.
    vt::Node* icon = table->View().btnNewGameEffect->GetNode();
    const float a = icon->LocalScale().x;
    Seconds(0.25f);
    EXPECT_NE(icon->LocalScale().x, a);
    // The table is the bottom of the back-key stack; its key opens the quit dialog.
    ASSERT_FALSE(BackKeyManager::Init().Stack.empty());
    EXPECT_EQ(BackKeyManager::Init().Stack.front().Key, "NewGamePage");
    testsupport::PanelProbe panels{Panels::Quit};
    engine->InjectBackKey();
    Frame();
    EXPECT_EQ(panels.Shown(Panels::Quit), 1);
    // The new-game button opens the menu; starting a game stops the pulse.
    Tap(PixelOf(table->View().btnStartGame->GetNode()));
    ASSERT_NE(NewGamePanel::Instance(), nullptr);
    EXPECT_TRUE(NewGamePanel::Instance()->IsShown());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(NewGamePanel::Instance()->PanelTransform->AnchoredPosition().y, NewGamePanel::ShownY);
    NewGamePanel::Instance()->OnClick(1);
    EXPECT_FALSE(table->View().btnNewGameEffect->IsEnable);
    EXPECT_EQ(icon->LocalScale(), vt::Vec2(1, 1));
    Seconds(0.6f);
    EXPECT_FALSE(NewGamePanel::Instance()->PanelTransform->ActiveSelf());
    EXPECT_TRUE(Shown(table->View().DealNumberText));
    EXPECT_EQ(TextOf(table->View().DealNumberText), table->DealNumberLabel());
}

// The bottom bar stays open while the cards are dealt. A menu opened then and closed is not a
// table without a game: the game dealt goes on with a still new-game button, and the table
// comes to rest.
TEST_F(TableFlowTest, TheMenuClosedDuringTheDealLeavesTheNewGameButtonStill) {
    const std::pair<const char*, std::function<void()>> closes[] = {
        {"back key",
         [&] {
             engine->InjectBackKey();
             Frame();
         }},
        {"close button", [&] { NewGamePanel::Instance()->OnClick(0); }},
    };
    for (const auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        SettleStart();
        table->StartChosenGame(5);
        Frame(20);
        ASSERT_EQ(GameData::Instance().state, GameState::Start);
        Tap(PixelOf(table->View().btnStartGame->GetNode()));
        ASSERT_TRUE(NewGamePanel::Instance()->IsShown());
        Seconds(0.6f);
        close();
        EXPECT_FALSE(NewGamePanel::Instance()->IsShown());
        EXPECT_FALSE(table->View().btnNewGameEffect->IsEnable);

        Seconds(4);
        ASSERT_EQ(GameData::Instance().state, GameState::Playing);
        EXPECT_FALSE(table->View().btnNewGameEffect->IsEnable);
        EXPECT_EQ(table->View().btnNewGameEffect->GetNode()->LocalScale(), vt::Vec2(1, 1));
        EXPECT_FALSE(engine->Busy());
        engine->Render();
        Frame(30);
        engine->Render();
        EXPECT_EQ(engine->GetRenderer()->Stats().redrawnPixels, 0);
    }
}

TEST_F(TableFirstLaunchTest, AFirstLaunchDealsAnEasyGuideDealWithoutAnAdvertisement) {
    int ads = 0;
    TableServices::Get().showInterstitial = [&](const std::string& place) {
        EXPECT_EQ(place, "NewDeal");
        ++ads;
        return true;
    };
    PlayerData::Instance().TotalPlayCount = 50;
    PlayerData::Instance().NeedGuide = true;
    testsupport::PanelProbe panels{Panels::Rules};
    SettleStart();
    EXPECT_TRUE(PlayerData::Instance().NotFirstGame);
    EXPECT_EQ(panels.Shown(Panels::Rules), 1);
    const auto& easy = AppConfig::EasyString();
    EXPECT_NE(std::find(easy.begin(), easy.end(), GameData::Instance().RandomNumber), easy.end());
    EXPECT_EQ(ads, 0);
    EXPECT_EQ(vt::Audio::Instance().PlayCount("deal"), 1);
    Seconds(2);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_EQ(ColumnValues(0).size(), 7u);
}

TEST_F(TableFlowTest, AdvertisementsAreOnlyTriedFromTheFifthGameOn) {
    SettleStart();
    int ads = 0;
    TableServices::Get().showInterstitial = [&](const std::string& place) {
        EXPECT_EQ(place, "NewDeal");
        ++ads;
        return true;
    };
    PlayerData::Instance().TotalPlayCount = 4;
    for (int i = 0; i < 20; ++i) table->StartNewRandomGame();
    EXPECT_EQ(ads, 0);
    EXPECT_EQ(vt::Audio::Instance().PlayCount("deal"), 20);
    PlayerData::Instance().TotalPlayCount = 5;
    vt::Audio::Instance().ClearRecord();
    for (int i = 0; i < 20; ++i) table->StartNewRandomGame();
    // About half the starts try one; a start that showed one plays no deal sound.
    EXPECT_GT(ads, 0);
    EXPECT_LT(ads, 20);
    EXPECT_EQ(vt::Audio::Instance().PlayCount("deal"), 20 - ads);
}

TEST_F(TableFlowTest, TheNumberPanelTakesDealsFrom1To1000000) {
    struct Case {
        const char* text;
        std::optional<int> deal;
    };
    for (const Case& c :
         {Case{"0", {}}, Case{"1", 1}, Case{"617", 617}, Case{"1000000", 1000000}, Case{"1000001", {}},
          Case{"-5", {}}, Case{"", {}}, Case{"12a", {}}, Case{"99999999999", {}}})
        EXPECT_EQ(NumberPanel::ParseDeal(c.text), c.deal) << c.text;

    SettleStart();
    RecordLevels();
    EventParams chosen;
    TableServices::Get().logChooseLevel = [&](const EventParams& p) { chosen = p; };
    NewGamePanel::Instance()->OnClick(3);
    Frame();
    NumberPanel* panel = NumberPanel::Instance();
    ASSERT_NE(panel, nullptr);
    // It proposes a random deal and starts with no error shown.
    const std::string proposal = panel->NumberText->GetText();
    EXPECT_FALSE(proposal.empty());
    EXPECT_FALSE(panel->ErrorText->GetNode()->ActiveSelf());
    // The suggestions draw from their lists.
    struct Pick {
        int button;
        int lastAction;
        const std::vector<int>* list;
    };
    for (const Pick& p : {Pick{3, 1, &AppConfig::EasyString()}, Pick{4, 2, &AppConfig::NormalString()},
                          Pick{5, 3, &AppConfig::HardString()}}) {
        panel->OnClick(p.button);
        EXPECT_EQ(panel->lastAction, p.lastAction);
        EXPECT_TRUE(Contains(*p.list, std::stoi(panel->NumberText->GetText()))) << p.button;
    }
    panel->OnClick(2);
    EXPECT_EQ(panel->lastAction, 0);
    // A number out of range shows the error and keeps the panel; editing hides it again.
    panel->NumberText->SetText("1000001");
    panel->OnClick(1);
    EXPECT_TRUE(panel->ErrorText->GetNode()->ActiveSelf());
    panel->NumberText->SetText("61");
    EXPECT_FALSE(panel->ErrorText->GetNode()->ActiveSelf());
    panel->OnClick(4);
    panel->NumberText->SetText("617");
    panel->OnClick(1);
    Frame();
    EXPECT_EQ(NumberPanel::Instance(), nullptr);
    EXPECT_EQ(GameData::Instance().RandomNumber, 617);
    EXPECT_FALSE(GameData::Instance().DailyChallenge);
    EXPECT_EQ(chosen, (EventParams{{"type", 2}, {"id", 617}}));
    EXPECT_TRUE(levels.empty());  // no game was being played
    Seconds(2);
    EXPECT_EQ(ColumnValues(0).front(), rules::Card(rules::Suit::Diamond, 7));
    // While playing, choosing another deal reports the one left.
    GameData::Instance().steps = 4;
    NewGamePanel::Instance()->OnClick(3);
    Frame();
    NumberPanel::Instance()->NumberText->SetText("1");
    NumberPanel::Instance()->OnClick(1);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].first, 617);
    EXPECT_EQ(
        levels[0].second,
        (EventParams{{"id", 617}, {"result", 3}, {"step", 4}, {"next", 3}, {"magic", 0}, {"revive", 0}}));
}

TEST_F(TableFlowTest, TheMenuStartsRandomDealsRestartsAndGuardsTheDailyChallenge) {
    SettleStart();
    RecordLevels();
    NewGamePanel* menu = NewGamePanel::Instance();
    menu->Show();
    EXPECT_TRUE(BackKeyManager::Init().Contains("NewGamePanel"));
    // The back key closes it; with no game running the new-game button pulses on.
    table->SetNewGameEffect(false);
    engine->InjectBackKey();
    Frame();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_TRUE(table->View().btnNewGameEffect->IsEnable);
    EXPECT_FALSE(BackKeyManager::Init().Contains("NewGamePanel"));

    menu->OnClick(1);
    const int first = GameData::Instance().RandomNumber;
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000000);
    Seconds(2);
    menu->OnClick(2);
    EXPECT_EQ(GameData::Instance().RandomNumber, first);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].second[3], (std::pair<std::string, int>{"next", 2}));
    Seconds(2);
    menu->OnClick(1);
    EXPECT_EQ(levels.back().second[3], (std::pair<std::string, int>{"next", 1}));

    // The daily challenge needs the network time.
    menu->OnClick(4);
    ASSERT_NE(AlertPanel::Current(), nullptr);
    EXPECT_TRUE(AlertPanel::Current()->GetNode()->ActiveSelf());
    AlertPanel::Current()->OnClick(0);
    TableServices::Get().networkTime = [] { return NetworkTimeStatus::Valid; };
    testsupport::PanelProbe panels{Panels::DailyChallenge};
    menu->OnClick(4);
    EXPECT_EQ(panels.Shown(Panels::DailyChallenge), 1);
    // The bottom bar's daily button tells a running check from a failed one.
    TableServices::Get().networkTime = [] { return NetworkTimeStatus::Checking; };
    table->OnChallengeRelease();
    EXPECT_EQ(AlertPanel::Current()->TitleText->GetText(),
              LanguageService::Instance().GetTextFromFile(
                  "UI", AlertMessageKey(AlertStatus::DailyNetCheckTimeAlert)));
}

TEST_F(TableFlowTest, ADaysDealNumberIsDrawnOnceAndKept) {
    SettleStart();
    std::vector<std::string> events;
    TableServices::Get().logEvent = [&](const std::string& e) { events.push_back(e); };
    vt::Prefs& prefs = vt::Prefs::Instance();
    GameData& game = GameData::Instance();
    game.DailyChallenge = true;
    table->StartDailyChallenge("20240115");
    const int day = game.RandomNumber;
    EXPECT_EQ(events, std::vector<std::string>{"Challenge_play"});
    EXPECT_EQ(prefs.GetInt("DailyChallenge/20240115", -1), day);
    EXPECT_TRUE(game.DailyChallenge);
    Seconds(2);
    table->StartDailyChallenge("20240115");
    EXPECT_EQ(game.RandomNumber, day);
    // A restart keeps it a daily challenge; a new game from the menu does not.
    Seconds(2);
    table->StartRestartGame();
    EXPECT_TRUE(game.DailyChallenge);
    EXPECT_EQ(game.RandomNumber, day);
    table->StartNewRandomGame();
    EXPECT_FALSE(game.DailyChallenge);
    // Deleting the stored number draws a new one; a stored text is not a number.
    prefs.DeleteKey("DailyChallenge/20240115");
    vt::Random::Seed(7);
    table->StartDailyChallenge("20240115");
    EXPECT_EQ(prefs.GetInt("DailyChallenge/20240115", -1), game.RandomNumber);
    prefs.SetString("DailyChallenge/20240116", "lost");
    vt::LogCapture log;
    table->StartDailyChallenge("20240116");
    EXPECT_TRUE(log.Contains("DailyChallenge/20240116", vt::LogLevel::Warning));
    EXPECT_EQ(prefs.GetInt("DailyChallenge/20240116", -1), game.RandomNumber);
}

TEST_F(TableFlowTest, MovesScoreAndTheClock) {
    SettleStart();
    DealAndWait(1);
    table->View().scoreValueNumber->SetText("shown");
    table->ScoreChange(0);
    EXPECT_EQ(TextOf(table->View().scoreValueNumber), "shown");
    table->ScoreChange(-10);
    EXPECT_EQ(TextOf(table->View().scoreValueNumber), "-10");
    table->ScoreChange(15);
    EXPECT_EQ(GameData::Instance().score, 5);
    table->StepChange(2);
    EXPECT_EQ(TextOf(table->View().stepCountsNumber), "2");

    // The clock waits for the player's first action.
    GameData& game = GameData::Instance();
    // The model keeps the tally; the stored record shows it.
    table->Model().SetTally(game.score, game.steps, 3598);
    Seconds(1.5f);
    EXPECT_EQ(game.playTotalTime, 3598);
    game.StartCalcTime = true;
    Seconds(1.05f);
    EXPECT_EQ(TextOf(table->View().clockValueNumber), "59:59");
    Seconds(1);
    EXPECT_EQ(TextOf(table->View().clockValueNumber), "01:00:00");
    // A new game starts the clock over and stops it.
    table->StartNewRandomGame();
    EXPECT_EQ(TextOf(table->View().clockValueNumber), "00:00");
    EXPECT_FALSE(game.StartCalcTime);
}

TEST_F(TableFlowTest, CountersAtTheirLimitsStayThere) {
    SettleStart();
    DealAndWait(1);
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    PlayerData& player = PlayerData::Instance();
    GameData& game = GameData::Instance();
    struct Case {
        const char* what;
        int& counter;
        int start;
        std::function<void()> add;
    };
    const Case cases[] = {
        {"launches", player.LaunchCountForPellory, kMax, [] { AppGameRoot::Instance()->Init(); }},
        {"games played", player.PlayCounts, kMax, [&] { player.AddPlayGameCount(1); }},
        {"games started", player.TotalPlayCount, kMax, [&] { player.AddPlayGameCount(1); }},
        {"wins", player.GameWonCounts, kMax, [&] { player.AddPlayGameWinCount(1); }},
        {"wins without undo", player.GameNoPopCounts, kMax, [&] { player.AddPlayGameNoPopCount(1); }},
        {"win streak", player.GameWinStreak, kMax, [&] { player.AddPlayGameWinStreakCount(1); }},
        {"score", game.score, kMax, [&] { table->ScoreChange(rules::kFoundationScore); }},
        {"score taken back", game.score, kMin, [&] { table->ScoreChange(-rules::kFoundationScore); }},
        {"steps", game.steps, kMax, [&] { table->StepChange(1); }},
        {"play time", game.playTotalTime, kMax,
         [&] {
             game.StartCalcTime = true;
             Seconds(1.05f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.counter = c.start;
        table->Model().SetTally(game.score, game.steps, game.playTotalTime);
        c.add();
        EXPECT_EQ(c.counter, c.start);
    }
    EXPECT_EQ(TextOf(table->View().scoreValueNumber), std::to_string(kMin));
    EXPECT_EQ(TextOf(table->View().stepCountsNumber), std::to_string(kMax));
}

TEST_F(TableFlowTest, TheWinBlinksItsTextOnceAndOpensTheWinPanelOrWaitsForTheNextDeal) {
    SettleStart();
    DealAndWait(1);
    table->ClearLists();
    for (int f = 0; f < 3; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    FillFoundation(3, rules::Suit::Diamond, 12);
    EXPECT_FALSE(table->CheckIsWin());
    PokerCard* king =
        table->MakeCard(table->View().CollectAreaStorageTransforms[3], rules::Suit::Diamond, 13);
    table->CollectionCardsTotalList[3].push_back(king);
    testsupport::SyncModel(*table);

    CommonSetting::Instance().WinAnimation = false;
    GameData::Instance().StartCalcTime = true;
    EXPECT_TRUE(table->CheckIsWin());
    EXPECT_TRUE(table->CheckIsWin());  // asked again: the sequence does not start over
    EXPECT_EQ(GameData::Instance().state, GameState::Win);
    EXPECT_TRUE(table->GameOver);
    EXPECT_FALSE(GameData::Instance().StartCalcTime);
    EXPECT_TRUE(table->View().maskForWin->ActiveSelf());
    EXPECT_EQ(vt::Audio::Instance().PlayCount("win"), 1);
    // Visible 0-0.2 s, 0.4-0.6, 0.8-1.0, 1.2-1.4, then hidden.
    std::vector<bool> shown;
    Frame(6);
    for (int i = 0; i < 8; ++i) {
        shown.push_back(Shown(table->View().WinText));
        Frame(12);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false}));
    // Without a win panel in this build, 1.5 s after the win the table waits for a new deal.
    EXPECT_EQ(GameData::Instance().state, GameState::LevelClear);
    EXPECT_FALSE(table->View().maskForWin->ActiveSelf());
    EXPECT_TRUE(table->View().btnNewGameEffect->IsEnable);
    Seconds(1);
    EXPECT_FALSE(Shown(table->View().WinText));
    // A lost game asks for the game-over panel only when the game is not won.
    vt::LogCapture log;
    table->Lose();
    EXPECT_FALSE(log.Contains("GameOverPanel"));
}

// Undo and hint look (and are) disabled while no game can be played: before the first deal,
// while a deal is dealt, and from the win on; their labels dim with them.
TEST_F(TableFlowTest, UndoAndHintAreDisabledWhileNoGameIsPlayable) {
    auto enabled = [&](vt::Button* b) {
        const vt::Text* label = b->GetNode()->Find("Text")->GetComponent<vt::Text>();
        const bool white = label->GetColor() == vt::Color::White();
        EXPECT_EQ(white, b->Interactable()) << b->GetNode()->Name();
        return b->Interactable();
    };
    SettleStart();
    EXPECT_FALSE(enabled(table->View().btnHint));
    EXPECT_FALSE(enabled(table->View().btnPopStep));
    table->StartChosenGame(1);
    Frame();
    EXPECT_FALSE(enabled(table->View().btnHint));
    DealAndWait(1);
    Frame();
    EXPECT_TRUE(enabled(table->View().btnHint));
    EXPECT_FALSE(enabled(table->View().btnPopStep));
    // The 6 of spades to a free cell: now there is a move to undo.
    table->DealCardsTotalList[0].back()->OnSeclected();
    table->OnCollectAreaRelease(5);
    Frame();
    ASSERT_EQ(table->Model().Records().size(), 1u);
    EXPECT_TRUE(enabled(table->View().btnHint));
    EXPECT_TRUE(enabled(table->View().btnPopStep));

    table->ClearLists();
    for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    CommonSetting::Instance().WinAnimation = false;
    ASSERT_TRUE(table->CheckIsWin());
    Frame();
    EXPECT_FALSE(enabled(table->View().btnHint));
    EXPECT_FALSE(enabled(table->View().btnPopStep));
    // Pressing them does nothing, and they stay so once the table waits for the next deal.
    table->OnPopStepRelease();
    table->OnHintRelease();
    Seconds(2);
    EXPECT_EQ(table->Model().Records().size(), 1u);
    EXPECT_EQ(GameData::Instance().state, GameState::LevelClear);
    EXPECT_FALSE(enabled(table->View().btnHint));
    EXPECT_FALSE(enabled(table->View().btnPopStep));
    // The next deal gives them back.
    table->StartNewRandomGame();
    for (int i = 0; i < 300 && GameData::Instance().state != GameState::Playing; ++i) Frame();
    Frame();
    EXPECT_TRUE(enabled(table->View().btnHint));
}

TEST_F(TableFlowTest, WithWinAnimationsTheTableWaitsForTheAnimationAndRaisesTheWin) {
    SettleStart();
    DealAndWait(1);
    int wins = 0;
    struct Counter {
        int* n;
        void On(IEventData*) { ++*n; }
    } counter{&wins};
    EventSubscription sub(EventKey::Event_Game_Win, EventHandler(&counter, &Counter::On));
    std::function<void()> finish;
    TableServices::Get().playWinAnimation = [&](std::function<void()> done) { finish = std::move(done); };
    table->ClearLists();
    for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    CommonSetting::Instance().WinAnimation = true;
    ASSERT_TRUE(table->CheckIsWin());
    // The win is raised with its booking, before any show: what counts wins keeps it whenever
    // the game closes.
    EXPECT_EQ(wins, 1);
    Seconds(0.9f);
    EXPECT_FALSE(finish);
    Seconds(0.2f);
    ASSERT_TRUE(finish);
    EXPECT_EQ(GameData::Instance().state, GameState::Win);
    finish();
    EXPECT_EQ(GameData::Instance().state, GameState::LevelClear);
    EXPECT_FALSE(table->View().maskForWin->ActiveSelf());
    Seconds(0.4f);
    EXPECT_EQ(wins, 1);
    // Not won: the game-over panel is asked for.
    table->ClearLists();
    testsupport::SyncModel(*table);
    table->GameOver = false;
    testsupport::PanelProbe panels{Panels::GameOver};
    table->Lose();
    EXPECT_EQ(panels.Shown(Panels::GameOver), 1);
}

TEST_F(TableLandscapeFlowTest, MenuAndNumberPanelDealInLandscapeAndMirrored) {
    CommonSetting::Instance().LeftHand = true;
    SettleStart();
    EXPECT_EQ(table->View().cardCollectionbgground[0]->LocalPosition(), vt::Vec2(-580, 550));
    EXPECT_EQ(table->View().btnStartGame->GetNode()->AnchoredPosition(), vt::Vec2(-382, 0));
    NewGamePanel::Instance()->OnClick(3);
    Frame();
    NumberPanel* panel = NumberPanel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetNode()->GetComponent<vt::CanvasScaler>()->referenceResolution, vt::Vec2(1280, 720));
    panel->NumberText->SetText("1");
    panel->OnClick(1);
    Seconds(2);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_EQ(ColumnValues(0), Cards({"JD", "KD", "2S", "4C", "3S", "6D", "6S"}));
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_TRUE(vt::Vec3::Near(table->DealCardsTotalList[0][k]->ViewPosition(),
                                   (vt::Vec3{-385, 520 - 40.f * k, 0})));
        EXPECT_TRUE(table->DealCardsTotalList[0][k]->IsBig());
    }
}

}  // namespace
