// The win booking and record line on their own, then the win and game-over panels on the real
// table, stepped frame by frame: the show's order and timings, the interstitial rule, the buttons
// and the back key, both layouts, and the replay button's countdown. VANTILE_LOOK_OUT keeps the
// pictures of the panels (the game-over panel with its ring counting).
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/effects/PanelEffects.h"
#include "app/effects/ScaleEffects.h"
#include "app/ui/PanelRoom.h"
#include "economy/Counters.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "media/look/LookGenerator.h"
#include "results/GameOverPanel.h"
#include "results/WinPanel.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// ---- The booking -------------------------------------------------------------------------------

struct BookCase {
    // Printed through SCOPED_TRACE, so a failed check inside the shared loop names the row it came
    // from.
    const char* name;
    // Before: high score, best time, longest time, total time, fewest moves, most moves, streak,
    // best streak.
    int high, best, longest, total, fewest, most, streak, bestStreak;
    // The game: score, seconds, moves, no undo used.
    int score, seconds, moves;
    // Copied to NoPopAction. True must lift GameNoPopCounts from 0 to 1, false must leave it at 0.
    bool noUndo;
    WinRecords records;
    // After: score with the bonus, and the same eight fields.
    int scoreAfter, highAfter, bestAfter, longestAfter, totalAfter, fewestAfter, mostAfter, streakAfter,
        bestStreakAfter;
};

// Every row builds a fresh player and game, books one win and compares the returned flags and both
// records. In the first row 125 s earn 1,000,000 / 125 = 8000 points, so 300 becomes 8300 and
// beats a high score of 0. The second row meets the same three marks exactly: the flags stay
// false, while the total time still grows from 500 to 625 and the streak from 2 to 3.
TEST(WinBookingTest, RecordsFallOnlyWhenStrictlyBeaten) {
    // clang-format off
    const BookCase cases[] = {
        {"first win ever", 0, 0, 0, 0, 0, 0, 0, 0, 300, 125, 93, true, {true, true, true},
         8300, 8300, 125, 125, 125, 93, 93, 1, 1},
        {"the same score, time and moves", 8300, 125, 125, 500, 93, 93, 2, 5, 300, 125, 93, false, {false, false, false},
         8300, 8300, 125, 125, 625, 93, 93, 3, 5},
        {"faster and shorter, a lower score", 99999, 200, 300, 500, 100, 120, 5, 5, 0, 100, 90, true, {false, true, true},
         10000, 99999, 100, 300, 600, 90, 120, 6, 6},
        {"slower and longer", 10, 50, 60, 0, 40, 45, 0, 3, 10, 80, 70, true, {true, false, false},
         12510, 12510, 50, 80, 80, 40, 70, 1, 3},
        // No time, no bonus; a best time of 0 is no record, so 0 stays until a real one.
        {"a play time of 0", 0, 0, 0, 0, 0, 0, 0, 0, -20, 0, 5, true, {false, true, true},
         -20, 0, 0, 0, 0, 5, 5, 1, 1},
        {"then a real time", 0, 0, 0, 0, 5, 5, 1, 1, 0, 40, 5, true, {true, true, false},
         25000, 25000, 40, 40, 40, 5, 5, 2, 2},
        // The total restarts when it would reach the limit.
        {"the total at its limit", 0, 10, 10, INT_MAX - 10, 5, 5, 0, 1, 0, 10, 5, true, {true, false, false},
         100000, 100000, 10, 10, 10, 5, 5, 1, 1},
        {"the total just below it", 0, 10, 10, INT_MAX - 10, 5, 5, 0, 1, 0, 9, 5, true, {true, true, false},
         111111, 111111, 9, 10, INT_MAX - 1, 5, 5, 1, 1},
    };
    // clang-format on
    for (const BookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for every row, so nothing carries over. The row "then a real time"
        // therefore writes out the values the row before it ends with (fewest and most moves 5,
        // both streaks 1) instead of inheriting them.
        PlayerData player;
        player.GameHighScore = c.high;
        player.GameBestTime = c.best;
        player.GameLongTime = c.longest;
        player.GameTotalTime = c.total;
        player.GameBestStep = c.fewest;
        player.GameLongStep = c.most;
        player.GameWinStreak = c.streak;
        player.GameBestStreak = c.bestStreak;
        // The three counters start at 4 rather than 0, so that the 5 expected below shows an
        // increment and not a counter merely set to 1.
        player.PlayCounts = player.TotalPlayCount = player.GameWonCounts = 4;
        GameData game;
        game.score = c.score;
        game.playTotalTime = c.seconds;
        game.steps = c.moves;
        game.NoPopAction = c.noUndo;
        // BookWin changes both arguments as well as returning the flags. The bonus is in
        // game.score before the high score is compared: in the row "slower and longer", 10 +
        // 1,000,000 / 80 = 12510 replaces a high score of 10, which the bare 10 points would only
        // have equalled.
        const WinRecords r = BookWin(player, game);
        EXPECT_EQ(r.HighScore, c.records.HighScore);
        EXPECT_EQ(r.BestTime, c.records.BestTime);
        EXPECT_EQ(r.BestMoves, c.records.BestMoves);
        EXPECT_EQ(game.score, c.scoreAfter);
        EXPECT_EQ(player.GameHighScore, c.highAfter);
        EXPECT_EQ(player.GameBestTime, c.bestAfter);
        EXPECT_EQ(player.GameLongTime, c.longestAfter);
        // A total that would reach INT_MAX starts again from this game's seconds. From INT_MAX -
        // 10, a game of 10 s leaves 10, while one of 9 s still fits and leaves INT_MAX - 1.
        EXPECT_EQ(player.GameTotalTime, c.totalAfter);
        EXPECT_EQ(player.GameBestStep, c.fewestAfter);
        EXPECT_EQ(player.GameLongStep, c.mostAfter);
        EXPECT_EQ(player.GameWinStreak, c.streakAfter);
        EXPECT_EQ(player.GameBestStreak, c.bestStreakAfter);
        EXPECT_EQ(player.PlayCounts, 5);
        EXPECT_EQ(player.TotalPlayCount, 5);
        EXPECT_EQ(player.GameWonCounts, 5);
        EXPECT_EQ(player.GameNoPopCounts, c.noUndo ? 1 : 0);
    }
}

// RecordLine takes its words from a lookup function, so two made-up languages stand in for the
// real texts. One brings its own leading spaces, the other has none, and the joining comma has to
// suit: a plain one after "BestScore" in the first, the full-width U+FF0C in the second. The "and"
// piece appears only in front of the moves, so score and time alone are joined by the comma.
TEST(WinBookingTest, TheRecordLineJoinsThePiecesTheLanguageGives) {
    auto spaced = [](const char* key) {
        const std::string k = key;
        if (k == "Win.New") return std::string("New record:");
        if (k == "Win.And") return std::string(" and");
        // Cuts the four characters of "Win." and puts a space in front. The space belongs to the
        // piece, which is why the expected line has one blank after the colon and after the comma
        // without RecordLine adding it.
        return " " + k.substr(4);
    };
    auto unspaced = [](const char* key) {
        const std::string k = key;
        return k == "Win.New" ? std::string("N:") : k == "Win.And" ? std::string("&") : k.substr(4);
    };
    struct Case {
        WinRecords r;
        std::string withSpaces, withoutSpaces;
    };
    const Case cases[] = {
        {{true, true, true},
         "New record: BestScore, BestTime and BestMoves",
         "N:BestScore\uFF0C"
         "BestTime&BestMoves"},
        {{false, true, true}, "New record: BestTime and BestMoves", "N:BestTime&BestMoves"},
        {{true, false, true}, "New record: BestScore and BestMoves", "N:BestScore&BestMoves"},
        {{true, true, false},
         "New record: BestScore, BestTime",
         "N:BestScore\uFF0C"
         "BestTime"},
        {{false, false, true}, "New record: BestMoves", "N:BestMoves"},
        {{false, false, false}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordLine(c.r, spaced), c.withSpaces);
        EXPECT_EQ(RecordLine(c.r, unspaced), c.withoutSpaces);
    }
    // The bonus is a whole-number division of 1,000,000 by the seconds. Zero and negative times
    // give 0 instead of being divided by, 3 s rounds down to 333333, and from 1,000,001 s on the
    // quotient itself is 0.
    EXPECT_EQ(WinTimeBonus(0), 0);
    EXPECT_EQ(WinTimeBonus(-3), 0);
    EXPECT_EQ(WinTimeBonus(3), 333333);
    EXPECT_EQ(WinTimeBonus(1000001), 0);
}

// ---- The panels on the table ---------------------------------------------------------------------

// The panels' own pictures and the interface kit, drawn once for the pictures these tests keep.
bool PanelArt(const look::SpriteEntry& e) { return e.directory == "GameOver" || e.directory == "Setting"; }

// Builds the real table with the panels' art and templates, then replaces the outside services
// (banner, interstitial, level events, reward video) with lambdas that write into the fields
// below. A test sets up a finished game, opens a panel and compares what those fields collected
// with the records and the nodes.
class ResultsPanelsTest : public testsupport::TableFixture {
protected:
    explicit ResultsPanelsTest(int width = 720, int height = 1280)
        : TableFixture(width, height, true, false) {
        testsupport::UploadTableArt();
        look::LookGenerator::Options o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        o.filter = PanelArt;
        look::LookGenerator(std::move(o)).BuildAll();
        // The tests ask how often a clip was played, not how it sounds, so 64 silent samples are
        // enough. Has() is asked first because the audio instance is shared and may hold the clip
        // from an earlier test.
        for (const char* clip : {"fireboom", "addcoins", "lost"})
            if (!vt::Audio::Instance().Has(clip))
                vt::Audio::Instance().Add(clip, std::vector<int16_t>(64), 22050);
        WinPanel::RegisterTemplate();
        GameOverPanel::RegisterTemplate();
        Build();
        TableServices& services = TableServices::Get();
        // Every request is kept in order, not just the last state, so a test can compare the whole
        // history, such as on at opening and off at closing.
        services.bannerShow = [this](bool on) { banner.push_back(on); };
        // The answer is what the win panel keeps in showAd: true for an interstitial that was
        // shown, false for one that had nothing to show. The request is counted in both cases.
        services.showInterstitial = [this](const std::string& place) {
            ++interstitials;
            interstitialPlace = place;
            return interstitialFills;
        };
        services.logEventLevel = [this](int deal, const EventParams& params) {
            levels.push_back({deal, params});
        };
        AppGameRoot::Hooks& hooks = AppGameRoot::ServiceHooks();
        hooks.rewardVideoReady = [this] { return videoLoaded; };
        // Notes the place that asked and answers false. The tests look at where a video was
        // requested, not at what follows one.
        hooks.showRewardVideo = [this](DataPlace place) {
            videos.push_back(place);
            return false;
        };
        goldChange =
            EventSubscription(EventKey::Event_Gold_Change, EventHandler(this, &ResultsPanelsTest::OnGold));
    }
    // The hooks and the subscription point at this fixture but are held by objects that outlive
    // it. They are let go here, before the fields they write to are destroyed, or the next test's
    // events would reach a dead object.
    ~ResultsPanelsTest() override {
        goldChange.Reset();
        AppGameRoot::ServiceHooks() = {};
        TableServices::Reset();
        testsupport::ForgetTableArt();
    }

    // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. A null
    // panel is therefore still returned, and a caller that must stop there needs its own
    // ASSERT_NE.
    WinPanel* OpenWin() {
        auto* p =
            dynamic_cast<WinPanel*>(NewGamePage::ShowPanel(WinPanel::TemplatePath, table->View().UIParent));
        EXPECT_NE(p, nullptr);
        return p;
    }
    GameOverPanel* OpenLost() {
        auto* p = dynamic_cast<GameOverPanel*>(
            NewGamePage::ShowPanel(GameOverPanel::TemplatePath, table->View().UIParent));
        EXPECT_NE(p, nullptr);
        return p;
    }
    // A won game as the table leaves it when the win panel opens.
    static void Won(int deal, int score, int seconds, int moves, int playedBefore) {
        // playedBefore excludes this game: opening the win panel books the win and adds one, so 5
        // makes it the sixth. MagicUse 2 and Revive 1 differ from each other, so the level event
        // would show it if the two were swapped. Only the records change here; cards already dealt
        // stay on the table.
        GameData& game = GameData::Instance();
        game.RandomNumber = deal;
        game.score = score;
        game.playTotalTime = seconds;
        game.steps = moves;
        game.MagicUse = 2;
        game.Revive = 1;
        game.state = GameState::LevelClear;
        PlayerData::Instance().TotalPlayCount = playedBefore;
    }
    int Played(const char* clip) const { return vt::Audio::Instance().PlayCount(clip); }
    // The release is queued as input and takes effect in the frame that follows, so callers can
    // check the result directly.
    void BackKey() {
        vt::Input::Instance().PushBackKeyReleased();
        Frame();
    }
    // Adds up the column lists only; a card in a free cell or on a foundation is not included. A
    // fresh deal has all 52 in the columns, and a cleared table gives 0.
    int CardsOnTable() const {
        int n = 0;
        for (const auto& column : table->DealCardsTotalList) n += static_cast<int>(column.size());
        return n;
    }
    // The screenshot is taken on every run, so drawing and saving are exercised even when nobody
    // wants the picture. The file is deleted again unless VANTILE_LOOK_OUT is set.
    void KeepPicture(const std::string& name) {
        const std::string picture = (testsupport::LookOutDir() / (name + ".png")).string();
        ASSERT_TRUE(engine->Screenshot(picture));
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(picture);
    }

    std::vector<bool> banner;
    int interstitials = 0;
    std::string interstitialPlace;
    // What the interstitial hook answers. Set it to false before opening a panel to play an
    // interstitial that could not be filled.
    bool interstitialFills = true;
    std::vector<std::pair<int, EventParams>> levels;
    bool videoLoaded = false;
    std::vector<DataPlace> videos;
    int goldChanges = 0;
    void OnGold() { ++goldChanges; }
    EventSubscription goldChange;
};

TEST_F(ResultsPanelsTest, TheWinPanelBooksPaysAndReportsInItsOrderAndTheLabelLandsAfterOneAndAHalfSeconds) {
    SettleStart();
    Won(7, 100, 50, 80, 5);
    // Read before the panel opens, because opening it already adds the 100 coins.
    const int64_t coins = CommonSetting::Instance().Coin;
    WinPanel* panel = OpenWin();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(WinPanel::Instance(), panel);
    EXPECT_EQ(banner, std::vector<bool>{true});
    EXPECT_FALSE(GameData::Instance().IsContinue);
    // 100 + 1,000,000 / 50; the first win ever beats every record.
    EXPECT_EQ(TextOf(panel->YourScoreText), "20100");
    EXPECT_EQ(TextOf(panel->YourTimeText), "00:50");
    EXPECT_EQ(TextOf(panel->YourMoveText), "80");
    EXPECT_EQ(TextOf(panel->BestScoreText), "20100");
    EXPECT_EQ(TextOf(panel->BestTimeText), "00:50");
    EXPECT_EQ(TextOf(panel->BestMoveText), "80");
    for (vt::Text* best : {panel->BestScoreText, panel->BestTimeText, panel->BestMoveText})
        EXPECT_EQ(best->GetColor(), WinPanel::kRecordColor);
    EXPECT_FALSE(TextOf(panel->NewRecordText).empty());
    // The coins are in the balance at once; the counters hear of them when the label lands.
    EXPECT_EQ(CommonSetting::Instance().Coin, coins + 100);
    EXPECT_EQ(goldChanges, 0);
    // The panel's counter is the one rewards fly to while it is open; it shows the old balance.
    ASSERT_NE(panel->UserCoin, nullptr);
    EXPECT_EQ(AppGameRoot::Instance()->PeekUserCoin(), panel->UserCoin);
    EXPECT_EQ(panel->UserCoin->Place, DataPlace::Win_Game);
    EXPECT_EQ(panel->UserCoin->GetNode()->AnchoredPosition(), WinPanel::kCounterPortrait);
    // Exactly one event for the win. Its result is 1, where a lost deal reports 2, and its magic
    // and revive are the 2 and 1 set by Won.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].first, 7);
    EXPECT_EQ(levels[0].second,
              (EventParams{{"id", 7}, {"result", 1}, {"step", 80}, {"magic", 2}, {"revive", 1}}));
    // The sixth counted game may show an interstitial; the panel remembers that one was shown.
    EXPECT_EQ(PlayerData::Instance().TotalPlayCount, 6);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(interstitialPlace, "WinPanel");
    EXPECT_TRUE(panel->showAd);
    EXPECT_FALSE(panel->BtnMoreGame->ActiveSelf());
    ASSERT_NE(panel->PariticeSystem, nullptr);
    EXPECT_EQ(panel->coinTargetPos, WinPanel::kCoinTargetPortrait);
    // Shown once per win, however often it is asked.
    panel->Show();
    EXPECT_EQ(PlayerData::Instance().GameWonCounts, 1);
    EXPECT_EQ(interstitials, 1);

    vt::Node* label = panel->CoinText->GetNode()->Parent();
    const vt::Vec2 start = label->LocalPosition();
    // The waits add up from the opening: at 0.65 s nothing has sounded, by 0.75 s the firework
    // has, at 0.95 s the label still rests, and by 1.05 s the coin sound has played. At 1.40 s the
    // label is in flight and by 1.60 s it has landed. The checks sit on both sides of each moment,
    // so a change of timing in the panel means moving these steps too.
    Seconds(0.65f);
    EXPECT_EQ(Played("fireboom"), 0);
    Seconds(0.1f);
    EXPECT_EQ(Played("fireboom"), 1);
    Seconds(0.2f);
    EXPECT_EQ(Played("addcoins"), 0);
    EXPECT_EQ(label->LocalPosition(), start);
    Seconds(0.1f);
    EXPECT_EQ(Played("addcoins"), 1);
    Seconds(0.35f);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_NE(label->LocalPosition(), start);
    EXPECT_EQ(goldChanges, 0);
    // The counter still shows the balance from before the win although the coins are already
    // stored. It catches up after the gold event sent at the landing.
    EXPECT_EQ(panel->UserCoin->currentCoin, coins);
    Seconds(0.2f);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_LT((label->LocalPosition() - WinPanel::kCoinTargetPortrait).Length(), 0.01f);
    EXPECT_EQ(goldChanges, 1);
    // The counter runs up to the new balance over time rather than jumping, so it gets half a
    // second before it is read.
    Seconds(0.5f);
    EXPECT_EQ(panel->UserCoin->currentCoin, coins + 100);

    // The next deal follows the interstitial this panel showed without a second one.
    panel->OnClick(2);
    Frame();
    EXPECT_EQ(WinPanel::Instance(), nullptr);
    EXPECT_EQ(banner.back(), false);
    // The panel's own coin counter must leave the list with the panel, or later rewards would fly
    // to a counter that is gone.
    EXPECT_EQ(AppGameRoot::Instance()->UserCoinCount(), 0u);
    // Three seconds leave time for the new deal to be laid out, so that the state and the 52 cards
    // are read at rest.
    Seconds(3);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_EQ(GameData::Instance().score, 0);
    EXPECT_EQ(CardsOnTable(), 52);
}

TEST_F(ResultsPanelsTest, TheFifthCountedGameShowsNoInterstitialAndAnUnfilledOneLetsTheNextDealTry) {
    SettleStart();
    // 4 games before plus this one make 5, one short of the first count that may show an
    // interstitial.
    Won(7, 0, 60, 80, 4);
    WinPanel* panel = OpenWin();
    EXPECT_EQ(PlayerData::Instance().TotalPlayCount, 5);
    EXPECT_EQ(interstitials, 0);
    EXPECT_FALSE(panel->showAd);
    panel->OnClick(1);
    Frame();

    interstitialFills = false;
    // Now the sixth counted game: the hook is asked once but answers false. showAd has to stay
    // false, since it stands for an interstitial really shown and not for one requested.
    Won(8, 0, 60, 80, 5);
    panel = OpenWin();
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(panel->showAd);
}

TEST_F(ResultsPanelsTest, ButtonZeroLeavesTheFinishedTableAndTheBackKeyClearsIt) {
    DealAndWait(1);
    // Won leaves the 52 dealt cards where they are, which lets CardsOnTable tell the two ways out
    // apart: button 0 keeps them, the back key removes them.
    Won(1, 0, 60, 80, 0);
    // Drops the requests made while dealing, so the comparison below holds just this panel's on
    // and off.
    banner.clear();
    WinPanel* panel = OpenWin();
    panel->OnClick(0);
    Frame();
    EXPECT_EQ(WinPanel::Instance(), nullptr);
    EXPECT_EQ(CardsOnTable(), 52);
    EXPECT_FALSE(table->View().btnNewGameEffect->IsEnable);
    EXPECT_EQ(banner, (std::vector<bool>{true, false}));

    OpenWin();
    BackKey();
    EXPECT_EQ(WinPanel::Instance(), nullptr);
    EXPECT_EQ(CardsOnTable(), 0);
    EXPECT_TRUE(table->View().btnNewGameEffect->IsEnable);
    // Not a new game: nothing started.
    EXPECT_EQ(GameData::Instance().state, GameState::LevelClear);
}

TEST_F(ResultsPanelsTest, TheCoinVideoButtonFollowsTheOrientationAndTheVideo) {
    SettleStart();
    videoLoaded = true;
    Won(3, 0, 60, 80, 0);
    WinPanel* panel = OpenWin();
    Frame();
    EXPECT_TRUE(panel->BtnVideoGo1->ActiveInHierarchy());
    EXPECT_FALSE(panel->BtnVideoGo2->ActiveInHierarchy());
    KeepPicture("win-portrait");
    // Button 4 asks for a coin video at the win's place; the panel stays.
    panel->OnClick(4);
    EXPECT_EQ(videos, std::vector<DataPlace>{DataPlace::Win_Game});
    Frame();
    EXPECT_EQ(WinPanel::Instance(), panel);

    // Turned about half a second after opening, before the label starts to fly at about 1 s. This
    // covers the waiting label; the turn during the flight comes further down.
    engine->SetScreenSize(1280, 720);
    Seconds(0.5f);
    EXPECT_FALSE(panel->BtnVideoGo1->ActiveInHierarchy());
    EXPECT_TRUE(panel->BtnVideoGo2->ActiveInHierarchy());
    // The firework's bursts keep their places over the margins: the fit between the bars
    // moves the panel's cards only.
    ASSERT_NE(panel->PariticeSystem, nullptr);
    for (size_t i = 0; i < panel->PariticeSystem->ChildCount(); ++i)
        EXPECT_EQ(panel->PariticeSystem->Child(i)->GetComponent<ui::CardFit>(), nullptr);
    // Laid out there; the room between the bars may move it in a little.
    ASSERT_NE(panel->UserCoin->GetNode()->GetComponent<ui::CardFit>(), nullptr);
    EXPECT_EQ(panel->UserCoin->GetNode()->GetComponent<ui::CardFit>()->laidOut, WinPanel::kCounterLandscape);
    // Turned before it flew, the reward label waits beside its caption and flies to the
    // landscape counter.
    vt::Node* label = panel->CoinText->GetNode()->Parent();
    EXPECT_EQ(testsupport::ScreenRect(label).Center(),
              testsupport::ScreenRect(panel->GetNode()->Find("Panel/Reward/Amount")).Center());
    KeepPicture("win-landscape");
    // Every button lies on the screen, clear of the bottom banner's strip.
    const vt::Vec2 screen = vt::Screen::Instance().Size();
    for (const char* path : {"Panel/btnNext", "Panel/BtnVideoGo2", "Panel/btnClose", "Panel/btnShowTable"}) {
        const vt::Rect r = testsupport::ScreenRect(panel->GetNode()->Find(path));
        EXPECT_GE(r.x, 0) << path;
        EXPECT_GE(r.y, 0) << path;
        EXPECT_LE(r.x + r.w, screen.x) << path;
        // The strip is 80 of 720 in height, so on this 720-high screen a button's lower edge may
        // reach 720 * (1 - 80 / 720) = 640 at most.
        EXPECT_LE(r.y + r.h, screen.y * (1 - 80.f / 720)) << path;
    }
    // With the half second after the turn and the few single frames, this passes the landing at
    // 1.5 s.
    Seconds(1.f);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_LT((label->LocalPosition() - WinPanel::kCoinTargetLandscape).Length(), 0.01f);
    panel->OnClick(1);
    Frame();

    // Opened in landscape without a video: the label flies to the landscape counter, no video
    // button shows in either orientation.
    videoLoaded = false;
    Won(3, 0, 60, 80, 0);
    panel = OpenWin();
    Frame();
    EXPECT_EQ(panel->coinTargetPos, WinPanel::kCoinTargetLandscape);
    EXPECT_FALSE(panel->BtnVideoGo2->ActiveInHierarchy());
    // A turn in mid-flight lands the label at once.
    Seconds(1.2f);
    // Makes sure the label is still flying at 1.2 s. If it had landed already, the turn below
    // would prove nothing.
    ASSERT_TRUE(panel->CoinText->GetNode()->Parent()->ActiveSelf());
    // goldChanges also holds the landing of the first win in this test, so the turn is measured as
    // a difference of one.
    const int landed = goldChanges;
    engine->SetScreenSize(720, 1280);
    Frame();
    EXPECT_FALSE(panel->CoinText->GetNode()->Parent()->ActiveSelf());
    EXPECT_EQ(goldChanges, landed + 1);
    Seconds(0.5f);
    EXPECT_FALSE(panel->BtnVideoGo1->ActiveInHierarchy());
    EXPECT_EQ(panel->BtnNext->AnchoredPosition().x, 0);
    panel->OnClick(1);
    Frame();

    // A video is loaded but today's 30 coin videos are watched: none is offered.
    videoLoaded = true;
    PlayerData::Instance().AdmobVideoPlayCount = 30;
    panel = OpenWin();
    Frame();
    EXPECT_FALSE(panel->BtnVideoGo1->ActiveInHierarchy());
}

// The magic card is offered once the table shows its button (from the third game on), never
// before.
TEST_F(ResultsPanelsTest, TheGameOverTextOffersTheMagicCardOnlyWhereItsButtonShows) {
    DealAndWait(1);
    // 2 and 3 lie on the two sides of the limit; 0 and 10 are well away from it.
    for (const int played : {0, 2, 3, 10}) {
        PlayerData::Instance().TotalPlayCount = played;
        GameOverPanel* panel = OpenLost();
        ASSERT_NE(panel, nullptr);
        const auto* desc = panel->GetNode()->Find("Panel/Desc")->GetComponent<vt::Text>();
        const std::string magic = LanguageService::Instance().GetTextFromFile("UI", "GameOver.Desc");
        // Compares two truth values, so the check fails both when the magic card is offered too
        // early and when it is missing later. The text comes from the language service, which
        // keeps the test free of fixed wording.
        EXPECT_EQ(desc->GetText() == magic, played >= 3) << played << ": " << desc->GetText();
        Seconds(0.6f);
        BackKey();
    }
}

// Both ways out hide the panel and leave the same 52 cards, and they differ in the revive count:
// the back key keeps it at 0, continuing raises it to 1 and play goes on. Every opening raises
// ShowGameOverPanelCount, also when the kept panel is shown again.
TEST_F(ResultsPanelsTest, TheBackKeyOnlyClosesTheGameOverPanelAndContinueCountsARevive) {
    DealAndWait(1);
    GameData::Instance().Revive = 0;
    banner.clear();
    GameOverPanel* panel = OpenLost();
    EXPECT_EQ(Played("lost"), 1);
    EXPECT_EQ(banner, std::vector<bool>{false});
    EXPECT_EQ(PlayerData::Instance().ShowGameOverPanelCount, 1);
    EXPECT_TRUE(panel->ReplayButton->timecomplete);
    Seconds(0.6f);
    BackKey();
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_EQ(GameData::Instance().Revive, 0);
    EXPECT_EQ(CardsOnTable(), 52);

    // Kept and reused: it pops in again.
    EXPECT_EQ(OpenLost(), panel);
    EXPECT_TRUE(panel->OpenPanelEffect_->Playing());
    EXPECT_EQ(PlayerData::Instance().ShowGameOverPanelCount, 2);
    Seconds(0.6f);
    panel->OnContinueAndTryUndosRelease();
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_EQ(GameData::Instance().Revive, 1);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_EQ(CardsOnTable(), 52);
}

// Leaving a lost deal by either button books the loss: one more game played, the current streak
// back to 0, the best streak untouched and one level event sent. The two differ in the event's
// next value (2 for replay, 1 for a new deal), in the daily mark and in the deal number.
TEST_F(ResultsPanelsTest, ReplayKeepsTheDealAndADailyDealStaysDailyNewDealIsOrdinaryBothEndTheStreak) {
    struct Case {
        const char* name;
        bool replay;
    };
    for (Case c : {Case{"replay", true}, Case{"new deal", false}}) {
        SCOPED_TRACE(c.name);
        DealAndWait(4242);
        GameData& game = GameData::Instance();
        // Set once the deal is laid out, as a daily game in progress would have them. Revive 2 and
        // 33 steps must turn up in the level event, and Revive must be 0 again for the following
        // deal, so the event has to be built before the reset.
        game.DailyChallenge = true;
        game.Revive = 2;
        game.steps = 33;
        PlayerData& player = PlayerData::Instance();
        player.GameWinStreak = 4;
        player.GameBestStreak = 4;
        // Read anew in each pass, because the first pass already adds a played game to the same
        // player record.
        const int played = player.PlayCounts;
        GameOverPanel* panel = OpenLost();
        // Cleared after the panel has opened, so the single event checked below can only come from
        // the button.
        levels.clear();
        if (c.replay)
            panel->OnReStartRelease();
        else
            panel->OnNewGameRelease();
        EXPECT_FALSE(panel->GetNode()->ActiveSelf());
        EXPECT_EQ(player.GameWinStreak, 0);
        EXPECT_EQ(player.GameBestStreak, 4);
        EXPECT_EQ(player.PlayCounts, played + 1);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].first, 4242);
        EXPECT_EQ(levels[0].second, (EventParams{{"id", 4242},
                                                 {"result", 2},
                                                 {"step", 33},
                                                 {"next", c.replay ? 2 : 1},
                                                 {"magic", 0},
                                                 {"revive", 2}}));
        EXPECT_EQ(game.DailyChallenge, c.replay);
        if (c.replay) {
            EXPECT_EQ(game.RandomNumber, 4242);
        }
        // For a new deal only the range is checked, 0 to 999,999, as its number is not known
        // beforehand.
        EXPECT_GE(game.RandomNumber, 0);
        EXPECT_LT(game.RandomNumber, 1000000);
        EXPECT_EQ(game.Revive, 0);
        Seconds(3);
        EXPECT_EQ(game.state, GameState::Playing);
        EXPECT_EQ(CardsOnTable(), 52);
        if (c.replay) {
            // The same number alone would not show that the same cards came back, so the first
            // column is compared with the one the rules deal for 4242.
            const rules::Position dealt = rules::DealPosition(4242);
            EXPECT_EQ(ColumnValues(0),
                      std::vector<rules::Card>(dealt.Columns[0].begin(), dealt.Columns[0].end()));
        }
    }
}

// The countdown is driven directly through SetTimeLine, first without and then with a loaded
// video. While it runs, the ring shows and the caption offers a replay for a video; at the end the
// ring hides and the plain caption returns.
TEST_F(ResultsPanelsTest, TheReplayCountdownRunsItsRingDownToThePlainCaption) {
    SettleStart();
    GameOverPanel* panel = OpenLost();
    ReplayTimeElement* replay = panel->ReplayButton;
    vt::Node* ring = replay->CircleImage->GetNode()->Parent();
    // Without a video to offer the countdown does not start.
    replay->SetTimeLine(5);
    EXPECT_TRUE(replay->timecomplete);
    EXPECT_FALSE(ring->ActiveSelf());

    videoLoaded = true;
    replay->SetTimeLine(12);
    EXPECT_FALSE(replay->timecomplete);
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_EQ(TextOf(replay->TimeLineText), "12s");
    // The ring is full at 30 s, so a start of 12 s fills 12 / 30 = 0.4 of it, and every counted
    // second takes off another thirtieth.
    EXPECT_FLOAT_EQ(replay->CircleImage->FillAmount(), 12.f / 30);
    EXPECT_EQ(replay->ButtonText->GetNode()->GetComponent<LanguageText>()->Key, "GameOver.PlayAdReplay");
    Seconds(0.6f);
    KeepPicture("gameover-ring");
    // 0.6 + 0.45 = 1.05 s since the start, just past the first counted second, so 12 has become
    // 11.
    Seconds(0.45f);
    EXPECT_EQ(TextOf(replay->TimeLineText), "11s");
    EXPECT_FLOAT_EQ(replay->CircleImage->FillAmount(), 11.f / 30);
    // A second is counted on the frame its time reaches 1 s, the rest of that frame dropped.
    Seconds(10.2f);
    // Ten more seconds are counted in the 10.2 s, from 11 down to 1. The extra 0.2 s makes up for
    // the parts of frames dropped at each count, which make a counted second slightly longer than
    // a real one.
    EXPECT_EQ(TextOf(replay->TimeLineText), "1s");
    EXPECT_FALSE(replay->timecomplete);
    Seconds(1.1f);
    EXPECT_TRUE(replay->timecomplete);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_EQ(replay->ButtonText->GetNode()->GetComponent<LanguageText>()->Key, "GameOver.Replay");
    // The panel itself always starts it complete.
    replay->SetTimeLine(12);
    // Closes the panel with 12 s still to run, so the next opening meets an unfinished countdown
    // and has to end it itself.
    panel->OnContinueAndTryUndosRelease();
    OpenLost();
    EXPECT_TRUE(replay->timecomplete);
    EXPECT_FALSE(ring->ActiveSelf());
}

}  // namespace
