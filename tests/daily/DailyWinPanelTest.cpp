// The daily win panel over the real table, the real store on disk and a loopback time server:
// the day's booking (first win, second win, late win, no clock), its handing over to the
// calendar, the ordinary next deal, the interstitial rule; and the records behind it.
#include <gtest/gtest.h>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/TimeManager.h"
#include "app/ui/PanelRoom.h"
#include "app/ui/UiKit.h"
#include "daily/Daily.h"
#include "daily/DailyChallengePanel.h"
#include "daily/DailyChallengeWinPanel.h"
#include "daily/DailyRecords.h"
#include "economy/Counters.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "localisation/LanguageService.h"
#include "tests/daily/DailySupport.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// Midnight of the day, with no time part. Its Ticks() are the key under which DayDailyInfoDic
// holds the day, so lookups must use this exact value. The loopback server's default date is noon
// on the same day, so a deal for it counts as won on its date.
const DateTime kMarch15(2024, 3, 15);

// The day's status and count as the record holds them, and the day's first-completion flag.
struct Case {
    // Printed with every failed check, since all the cases run in one loop.
    const char* what;
    int statusBefore;  // -1: no entry
    int countBefore;   // -1: no entry
    DateTime now;
    DayStatus status;
    int countAfter;
    bool first;
};

TEST(DailyRecordsTest, BookingOfAWonDay) {
    // The edges sit around midnight: 23:59 on the 15th is still on date, one second into the 16th
    // is late. A stored 0 counts as not yet won, so the second case lifts the month from 9 to 10,
    // while a day already at 1 or 2 leaves the month count as it was.
    const Case cases[] = {
        {"first win on its date", -1, -1, DateTime(2024, 3, 15, 23, 59, 0, DateTimeKind::Utc),
         DayStatus::OnDate, 1, true},
        {"first win on its date, month already counting", 0, 9,
         DateTime(2024, 3, 15, 0, 0, 0, DateTimeKind::Utc), DayStatus::OnDate, 10, true},
        {"second win the same day", 1, 4, DateTime(2024, 3, 15, 18, 0, 0, DateTimeKind::Utc),
         DayStatus::OnDate, 4, false},
        {"first win the day after", -1, 2, DateTime(2024, 3, 16, 0, 0, 1, DateTimeKind::Utc), DayStatus::Late,
         3, true},
        {"an on-date day replayed later turns late", 1, 5, DateTime(2024, 4, 2, 9, 0, 0, DateTimeKind::Utc),
         DayStatus::Late, 5, false},
        {"a late day replayed later stays late", 2, 5, DateTime(2024, 3, 20), DayStatus::Late, 5, false},
    };
    for (const Case& c : cases) {
        // A fresh player for each case, so no entry of an earlier one can pass for a booking.
        PlayerData player;
        const int64_t key = kMarch15.Ticks();
        // With -1 the key is left out altogether, so the booking has to create the entry. With 0
        // the entry exists and has to be overwritten.
        if (c.statusBefore >= 0) player.DayDailyInfoDic[key] = c.statusBefore;
        // The month's key is the year followed by the month without a leading zero: March 2024 is
        // "20243".
        if (c.countBefore >= 0) player.MonthDailyInfoDic["20243"] = c.countBefore;
        const DailyWinBooking b = BookDailyWin(player, kMarch15, c.now);
        EXPECT_EQ(b.firstCompletion, c.first) << c.what;
        EXPECT_EQ(b.status, c.status) << c.what;
        EXPECT_EQ(player.DayDailyInfoDic.at(key), static_cast<int>(c.status)) << c.what;
        EXPECT_EQ(player.MonthDailyInfoDic.at("20243"), c.countAfter) << c.what;
        EXPECT_EQ(b.monthCount, c.countAfter) << c.what;
        // One entry means the booking wrote under the deal's own day. A late win keyed by the day
        // it was won on would leave a different or a second entry.
        EXPECT_EQ(player.DayDailyInfoDic.size(), 1u) << c.what;
    }
}

TEST(DailyRecordsTest, CupLevelsAndDaysStillNeeded) {
    struct Cup {
        int n, total, level, need;
        const char* text;
    };
    // Cups come at 10 days, at 20 days and at the full month, so the last step depends on the
    // month's length. With 20 of 30 days the level is 2 and 30 - 20 = 10 are missing; with 28 of
    // 29 only 1 is. A full month is level 3 with nothing left to win, whether it has 29, 30 or 31
    // days.
    const Cup cups[] = {
        {0, 31, 0, 10, "0/31 10 Cup1"}, {9, 30, 0, 1, "9/30 1 Cup1"},     {10, 31, 1, 10, "10/31 10 Cup2"},
        {19, 31, 1, 1, "19/31 1 Cup2"}, {20, 30, 2, 10, "20/30 10 Cup3"}, {25, 30, 2, 5, "25/30 5 Cup3"},
        {30, 31, 2, 1, "30/31 1 Cup3"}, {30, 30, 3, 0, "finish"},         {31, 31, 3, 0, "finish"},
        {29, 29, 3, 0, "finish"},       {28, 29, 2, 1, "28/29 1 Cup3"},
    };
    // The keys and their arguments, so that the test reads the composition, not a language.
    const TextLookup text = [](const std::string& key, const std::vector<std::string>& a) -> std::string {
        if (key == "MonthPanel.CupFinish") return "finish";
        // at() throws on a missing argument, so a text composed with too few of them fails the
        // test instead of reading past the end.
        if (key == "MonthPanel.CupNotFinish0") return a.at(0) + "/" + a.at(1) + " " + a.at(2);
        if (key == "MonthPanel.CupNotFinish1") return a.at(0) + " " + a.at(1);
        // Any other key gives back what follows its first dot, which is how the cup names reach
        // the expected texts. A key without a dot comes back whole, because npos + 1 wraps to 0.
        return key.substr(key.find('.') + 1);
    };
    for (const Cup& c : cups) {
        EXPECT_EQ(CupLevel(c.n, c.total), c.level) << c.n << "/" << c.total;
        EXPECT_EQ(DaysToNextCup(c.n, c.total), c.need) << c.n << "/" << c.total;
        EXPECT_EQ(MonthProgressText(c.n, c.total, text), c.text) << c.n << "/" << c.total;
    }
}

// The calendar as far as this panel sees it: a template whose panel counts its openings.
class CalendarStandIn : public BasePanel {
public:
    int shown = 0;
    void Show() override { ++shown; }
};

// Plays a daily win on the real table but cuts the path off at the calendar: the hand-over and the
// interstitial are recorded in the members below instead of being carried out. The server member
// is built before the constructor's body, so the check address already points at it when the table
// is built, and it goes only after the destructor's body has run.
class DailyWinPanelTest : public testsupport::TableFixture {
protected:
    DailyWinPanelTest() : TableFixture(720, 1280, true, false) {
        AlertPanel::RegisterTemplate();
        RegisterDailyContent();
        vt::Templates::Register(DailyChallengeWinPanel::CalendarPath, [](vt::Node* parent) {
            vt::Node* n = ui::MakePanelRoot("DailyChallengePanel", 20);
            if (parent) n->SetParent(parent, false);
            n->AddComponent<CalendarStandIn>();
            return n;
        });
        // Records what the panel hands over. The crown is null when the win earned none. Its
        // parent is read during the call, because by then the crown must already hang under the
        // calendar.
        DailyChallengeWinPanel::ShowCalendar = [this](vt::Node* calendar, const DateTime& day,
                                                      vt::Node* crown) {
            ++calendarShows;
            calendarDay = day;
            crownGiven = crown;
            if (crown) crownParent = crown->Parent();
            calendarNode = calendar;
        };
        TableServices::Get().showInterstitial = [this](const std::string& place) {
            ++interstitials;
            interstitialPlace = place;
            return true;
        };
        // As the game wires it: closing a network alert checks the time again.
        AlertPanel::SetTimeRetry([] { TimeManager::Init()->StartToCheckTime(); });
        Build();
        SettleStart();
    }
    ~DailyWinPanelTest() override {
        // The game's own calendar and its hand-over again, for the tests after this one.
        RegisterDailyContent();
        AlertPanel::SetTimeRetry(nullptr);
        // The interstitial hook holds a pointer to this fixture, so it must not outlive it.
        TableServices::Reset();
        // Some tests clear these hooks on their last line, but a failed ASSERT returns before
        // that. Clearing them here as well keeps a hook that refers to a test's local variable
        // from reaching the next test.
        AppGameRoot::ServiceHooks() = {};
    }

    // Wins the daily deal of `day` through the table's own end: the panel opens after the win.
    DailyChallengeWinPanel* WinDaily(const DateTime& day) {
        rig.DealAndWait(4711);
        interstitials = 0;  // counted from the win on
        GameData& game = GameData::Instance();
        game.DailyChallenge = true;
        game.DailyDateTime = day;
        // Fixed moves and seconds, so that the results can be worked out: the score is 1000000 /
        // 200 = 5000 and the best move count is 90.
        game.steps = 90;
        game.playTotalTime = 200;
        // The dealt cards go first; the four foundations of 13 then hold the complete 52, which is
        // the position CheckIsWin() accepts.
        table->ClearLists();
        for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
        CommonSetting::Instance().WinAnimation = false;
        // EXPECT and not ASSERT: a fatal gtest check needs a function that returns void, and this
        // one returns the panel.
        EXPECT_TRUE(table->CheckIsWin());
        // Waits at most 300 frames. If no panel opens the result is null, so callers check it
        // before use. The loop also ends at once if an earlier panel is still there, so that one
        // has to be closed before the next win.
        for (int i = 0; i < 300 && !DailyChallengeWinPanel::Instance(); ++i) Frame();
        EXPECT_TRUE(vt::Templates::Has(DailyChallengeWinPanel::TemplatePath));
        Frame(2);
        return DailyChallengeWinPanel::Instance();
    }
    // Taps the middle of the button on the screen rather than calling its handler, so the button
    // has to be visible and reachable. A failed ASSERT in here leaves only this helper; the
    // calling test carries on.
    void Press(const std::string& path) {
        DailyChallengeWinPanel* p = DailyChallengeWinPanel::Instance();
        ASSERT_NE(p, nullptr);
        vt::Node* n = p->GetNode()->Find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->ActiveInHierarchy()) << path;
        Tap(testsupport::ScreenRect(n).Center());
        Frame(2);
    }
    // Has to run before the win when a test needs the day booked. It steps the fixture's frames
    // while the request is under way and returns false when the server has been told to fail.
    bool Synchronise() {
        return server.Synchronise([this] { Frame(); });
    }

    testsupport::TimeServer server;
    int calendarShows = 0;
    DateTime calendarDay;
    vt::Node* crownGiven = nullptr;
    vt::Node* crownParent = nullptr;
    vt::Node* calendarNode = nullptr;
    int interstitials = 0;
    std::string interstitialPlace;
};

TEST_F(DailyWinPanelTest, FirstWinOfTheDayBooksTheDayAndTheCrownFliesOnTheWayBack) {
    ASSERT_TRUE(Synchronise());
    // Taken before the win, so that the reward shows as a difference whatever the starting balance
    // is.
    const int64_t coins = CommonSetting::Instance().Coin;
    DailyChallengeWinPanel* p = WinDaily(kMarch15);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->showSuccessEffect);
    EXPECT_TRUE(p->dailyBooked);
    EXPECT_EQ(p->booking.status, DayStatus::OnDate);
    EXPECT_TRUE(p->RubyImage->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(p->DateText->GetText(), "March 15");
    // The statistics and the reward as the ordinary win panel books them.
    const PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.GameWonCounts, 1);
    EXPECT_EQ(player.GameBestStep, 90);
    EXPECT_EQ(GameData::Instance().score, 1000000 / 200);
    EXPECT_EQ(CommonSetting::Instance().Coin, coins + AppConfig::WinCoin());
    EXPECT_FALSE(GameData::Instance().IsContinue);
    // A first win beats every record: both values of each in the record colour, and the line.
    EXPECT_TRUE(p->records.BestMoves && p->records.BestTime);
    // Equal to each other and not white: this shows that both values are highlighted without tying
    // the test to a particular colour.
    EXPECT_EQ(p->BestMoveText->GetColor(), p->YourMoveText->GetColor());
    EXPECT_NE(p->YourMoveText->GetColor(), vt::Color::White());
    // rfind with position 0 matches only at the very start, so the line must begin with the
    // "Win.New" text, whatever follows it.
    EXPECT_EQ(
        p->NewRecordText->GetText().rfind(LanguageService::Instance().GetTextFromFile("UI", "Win.New"), 0),
        0u)
        << p->NewRecordText->GetText();

    Press("Panel/btnCalendar");
    EXPECT_EQ(calendarShows, 1);
    EXPECT_EQ(calendarDay.Ticks(), kMarch15.Ticks());
    ASSERT_NE(crownGiven, nullptr);
    EXPECT_EQ(crownGiven->Name(), "CrownImage");
    EXPECT_EQ(crownParent, calendarNode);
    // The panel slides away while the calendar takes over, then goes.
    Seconds(0.6f);
    EXPECT_EQ(DailyChallengeWinPanel::Instance(), nullptr);
    EXPECT_EQ(GameData::Instance().state, GameState::LevelClear);

    // Stored at once: a restart reads the day and the month.
    store.Restart();
    // Stored as a number: 1 is a win on the date, 2 a late one.
    EXPECT_EQ(PlayerData::Instance().DayDailyInfoDic.at(kMarch15.Ticks()), 1);
    EXPECT_EQ(PlayerData::Instance().MonthDailyInfoDic.at("20243"), 1);
    EXPECT_EQ(PlayerData::Instance().GameWonCounts, 1);
}

TEST_F(DailyWinPanelTest, SecondWinOfTheSameDayBooksNoSecondCrown) {
    ASSERT_TRUE(Synchronise());
    ASSERT_NE(WinDaily(kMarch15), nullptr);
    Press("Panel/btnCalendar");
    Seconds(0.6f);
    // Only the counter is reset. crownGiven still holds the first win's crown, so finding it null
    // at the end proves that the second hand-over passed none.
    calendarShows = 0;
    DailyChallengeWinPanel* p = WinDaily(kMarch15);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->showSuccessEffect);
    EXPECT_EQ(PlayerData::Instance().MonthDailyInfoDic.at("20243"), 1);
    // The statistics count every win, unlike the month, which counts each day once.
    EXPECT_EQ(PlayerData::Instance().GameWonCounts, 2);
    // The back key goes to the calendar too, without a crown.
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(calendarShows, 1);
    EXPECT_EQ(crownGiven, nullptr);
    EXPECT_EQ(DailyChallengeWinPanel::Instance(), nullptr);
}

// The clock says the 15th and the deal belongs to the 14th. It is still that day's first win, so
// the crown effect and the month's count are the same as on time; only the status and the gem
// differ.
TEST_F(DailyWinPanelTest, YesterdaysDealWonTodayIsLateWithoutTheGem) {
    ASSERT_TRUE(Synchronise());
    DailyChallengeWinPanel* p = WinDaily(DateTime(2024, 3, 14));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->showSuccessEffect);
    EXPECT_EQ(p->booking.status, DayStatus::Late);
    EXPECT_FALSE(p->RubyImage->GetNode()->ActiveSelf());
    EXPECT_EQ(PlayerData::Instance().DayDailyInfoDic.at(DateTime(2024, 3, 14).Ticks()), 2);
    EXPECT_EQ(PlayerData::Instance().MonthDailyInfoDic.at("20243"), 1);
}

TEST_F(DailyWinPanelTest, WithoutTheNetworkClockTheWinIsPaidButTheDayWaitsAndTheWayBackShowsTheAlert) {
    // The server still sends a Date header with its 503, so the check has to fail on the status
    // and not for want of a date.
    server.SetFailing(true);
    ASSERT_FALSE(Synchronise());
    const int64_t coins = CommonSetting::Instance().Coin;
    DailyChallengeWinPanel* p = WinDaily(kMarch15);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->dailyBooked);
    EXPECT_FALSE(p->showSuccessEffect);
    EXPECT_EQ(PlayerData::Instance().GameWonCounts, 1);
    EXPECT_EQ(CommonSetting::Instance().Coin, coins + AppConfig::WinCoin());
    // Counts the key instead of reading a value: not even an entry of 0 may be left behind.
    EXPECT_EQ(PlayerData::Instance().DayDailyInfoDic.count(kMarch15.Ticks()), 0u);
    EXPECT_EQ(PlayerData::Instance().MonthDailyInfoDic.count("20243"), 0u);

    Press("Panel/btnCalendar");
    EXPECT_EQ(calendarShows, 0);
    AlertPanel* alert = AlertPanel::Current();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->needTimeTry);
    EXPECT_EQ(alert->TitleText->GetText(),
              LanguageService::Instance().GetTextFromFile("UI", AlertMessageKey(AlertStatus::NetFailAlert)));
    Frame(10);
    EXPECT_EQ(DailyChallengeWinPanel::Instance(), nullptr);

    // Closing the alert checks the time again; now that it answers, the day is still open.
    server.SetFailing(false);
    // The server must be answering again before this click, because the click itself starts the
    // new check.
    alert->OnClick(0);
    EXPECT_FALSE(TimeManager::Init()->SyncComplete);  // a fresh check has begun
    // The pause gives the server's thread and the socket real time to answer; headless frames
    // alone could run through the limit first.
    for (int i = 0; i < 5000 && !TimeManager::Init()->SyncComplete; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(TimeManager::Init()->Sync());
    // The finished check does not book the earlier win afterwards; the day still reads 0.
    EXPECT_EQ(PlayerData::Instance().GetDayDailyInfo(kMarch15), 0);
}

TEST_F(DailyWinPanelTest, NextDealIsAnOrdinaryDealThatBooksNothingDaily) {
    ASSERT_TRUE(Synchronise());
    ASSERT_NE(WinDaily(kMarch15), nullptr);
    Press("Panel/btnNext");
    EXPECT_EQ(DailyChallengeWinPanel::Instance(), nullptr);
    EXPECT_FALSE(GameData::Instance().DailyChallenge);
    for (int i = 0; i < 300 && GameData::Instance().state != GameState::Playing; ++i) Frame();
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    // An ordinary deal number lies between 0 and 999999.
    const int deal = GameData::Instance().RandomNumber;
    EXPECT_TRUE(deal >= 0 && deal < 1000000);

    // Winning it books no day: it is not a daily deal.
    table->ClearLists();
    for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    ASSERT_TRUE(table->CheckIsWin());
    // Gives a daily panel time to open. Checked straight after the win, its absence would prove
    // nothing.
    Seconds(1);
    EXPECT_EQ(DailyChallengeWinPanel::Instance(), nullptr);
    // The 1 comes from the daily win at the start of the test.
    EXPECT_EQ(PlayerData::Instance().MonthDailyInfoDic.at("20243"), 1);
}

TEST_F(DailyWinPanelTest, InterstitialOnlyPastFiveGamesAndNoSecondOneOnTheNextDeal) {
    ASSERT_TRUE(Synchronise());
    // The first win brings the count to 5, which is not past five, so no interstitial comes. The
    // second brings it to 6 and one does.
    PlayerData::Instance().TotalPlayCount = 4;  // this win is the 5th game
    ASSERT_NE(WinDaily(kMarch15), nullptr);
    EXPECT_EQ(interstitials, 0);
    EXPECT_FALSE(DailyChallengeWinPanel::Instance()->showAd);
    Press("Panel/btnShowTable");
    Frame(10);
    ASSERT_EQ(DailyChallengeWinPanel::Instance(), nullptr);

    DailyChallengeWinPanel* p = WinDaily(kMarch15);  // the 6th
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(interstitialPlace, "DailyWinPanel");
    EXPECT_TRUE(p->showAd);
    Press("Panel/btnNext");
    for (int i = 0; i < 300 && GameData::Instance().state != GameState::Playing; ++i) Frame();
    // Still the one from the win: the panel has noted in showAd that it was shown, and the next
    // deal asks for no other.
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
}

TEST_F(DailyWinPanelTest, CounterOnTheStackAndButtonsByOrientation) {
    ASSERT_TRUE(Synchronise());
    std::vector<DataPlace> videos;
    // Set before the win, so that the panel finds a video ready when it opens.
    AppGameRoot::ServiceHooks().rewardVideoReady = [] { return true; };
    AppGameRoot::ServiceHooks().showRewardVideo = [&videos](DataPlace place) {
        videos.push_back(place);
        return true;
    };
    DailyChallengeWinPanel* p = WinDaily(kMarch15);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->UserCoin->GetNode()->AnchoredPosition(), DailyChallengeWinPanel::kCounterPortrait);
    ASSERT_TRUE(p->videoReady);
    // Each orientation has its own video button, and just one of the two is active at a time.
    EXPECT_TRUE(p->BtnVideoGo1->ActiveSelf());
    EXPECT_FALSE(p->BtnVideoGo2->ActiveSelf());
    // The coin video is asked for this panel's place; the panel stays.
    Press("Panel/BtnVideoGo1");
    EXPECT_EQ(videos, std::vector<DataPlace>{DataPlace::Video_DailyWin});
    EXPECT_EQ(DailyChallengeWinPanel::Instance(), p);
    // The reward label lands in the panel's own counter, which counts up to the balance.
    Seconds(2);
    EXPECT_FALSE(p->CoinText->GetNode()->Parent()->ActiveSelf());
    EXPECT_EQ(p->UserCoin->currentCoin, CommonSetting::Instance().Coin);
    engine->SetScreenSize(1280, 720);
    Seconds(0.5f);
    // Laid out there; the room between the bars may move it in a little.
    ASSERT_NE(p->UserCoin->GetNode()->GetComponent<ui::CardFit>(), nullptr);
    EXPECT_EQ(p->UserCoin->GetNode()->GetComponent<ui::CardFit>()->laidOut,
              DailyChallengeWinPanel::kCounterLandscape);
    EXPECT_FALSE(p->BtnVideoGo1->ActiveSelf());
    EXPECT_TRUE(p->BtnVideoGo2->ActiveSelf());
    AppGameRoot::ServiceHooks() = {};
}

// The buttons along the card's foot keep a margin from its edges, in both orientations.
TEST_F(DailyWinPanelTest, ButtonsKeepClearOfTheCardsEdges) {
    ASSERT_TRUE(Synchronise());
    AppGameRoot::ServiceHooks().rewardVideoReady = [] { return true; };
    DailyChallengeWinPanel* p = WinDaily(kMarch15);
    ASSERT_NE(p, nullptr);
    for (bool landscape : {false, true}) {
        if (landscape) engine->SetScreenSize(1280, 720);
        Seconds(0.5f);
        vt::Node* card = p->PanelTransform;
        const float half = card->Size().y / 2, side = card->Size().x / 2;
        for (const char* name : {"btnCalendar", "btnNext", "BtnVideoGo1", "BtnVideoGo2"}) {
            const vt::Node* b = card->Find(name);
            // The video button of the other orientation is inactive and has no place to check. A
            // name the card does not contain is passed over as well.
            if (!b || !b->ActiveSelf()) continue;
            const vt::Vec2 at = b->AnchoredPosition(), size = b->Size();
            // Positions count from the card's centre, so this is the gap between the button's
            // lower edge and the card's foot. For a card 800 high and a button 100 high at y =
            // -300 it is -300 - 50 + 400 = 50.
            EXPECT_GE(at.y - size.y / 2 + half, 30) << name << (landscape ? " landscape" : " portrait");
            // The same gap towards the nearer side, with abs() covering both. For a card 600 wide
            // and a button 160 wide at x = -180 it is 300 - 180 - 80 = 40.
            EXPECT_GE(side - std::abs(at.x) - size.x / 2, 30)
                << name << (landscape ? " landscape" : " portrait");
        }
    }
    AppGameRoot::ServiceHooks() = {};
}

TEST_F(DailyWinPanelTest, TheRewardLabelFollowsATurnBeforeItFliesAndLandsAtOnceInFlight) {
    ASSERT_TRUE(Synchronise());
    DailyChallengeWinPanel* p = WinDaily(kMarch15);
    ASSERT_NE(p, nullptr);
    vt::Node* label = p->CoinText->GetNode()->Parent();
    // Turned while it waits: beside its caption in the new layout, then into the landscape counter.
    engine->SetScreenSize(1280, 720);
    // Short enough that the label is still waiting beside its caption; the next 1.5 seconds cover
    // its flight and landing.
    Seconds(0.3f);
    ASSERT_TRUE(label->ActiveSelf());
    EXPECT_EQ(testsupport::ScreenRect(label).Center(),
              testsupport::ScreenRect(p->GetNode()->Find("Panel/Reward/Amount")).Center());
    EXPECT_EQ(p->coinTargetPos, DailyChallengeWinPanel::kCoinTargetLandscape);
    Seconds(1.5f);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_LT((label->LocalPosition() - DailyChallengeWinPanel::kCoinTargetLandscape).Length(), 0.01f);
    Seconds(1.5f);
    EXPECT_EQ(p->UserCoin->currentCoin, CommonSetting::Instance().Coin);
    p->Hide();
    // The old panel must be gone before the next win, or WinDaily() would return it instead of the
    // new one.
    Seconds(1);

    // Turned in mid-flight: it lands now and the counter counts.
    p = WinDaily(DateTime(2024, 3, 14));
    ASSERT_NE(p, nullptr);
    label = p->CoinText->GetNode()->Parent();
    const int64_t before = p->UserCoin->currentCoin;
    // By now the label has left its caption but has not landed. The screen is still in landscape
    // from the first half, so the turn goes back to portrait.
    Seconds(1.2f);
    ASSERT_TRUE(label->ActiveSelf());
    engine->SetScreenSize(720, 1280);
    Frame();
    EXPECT_FALSE(label->ActiveSelf());
    Seconds(2);
    EXPECT_GT(p->UserCoin->currentCoin, before);
    EXPECT_EQ(p->UserCoin->currentCoin, CommonSetting::Instance().Coin);
}

}  // namespace

namespace {

TEST_F(DailyWinPanelTest, PromotionButtonOnlyWithAPromotedGameAndItOpensIt) {
    ASSERT_TRUE(Synchronise());
    DailyChallengeWinPanel* p = WinDaily(kMarch15);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->BtnMoreGame->ActiveSelf());  // no promotion service
    // Closes this panel, so that the second win opens a new one that sees the promotion hooks set
    // in between.
    Press("Panel/btnShowTable");
    Frame(10);

    std::vector<std::string> opened;
    TableServices::Get().hasPromotedGame = [] { return true; };
    TableServices::Get().openPromotedGame = [&opened](const std::string& source) {
        opened.push_back(source);
    };
    p = WinDaily(kMarch15);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->BtnMoreGame->ActiveSelf());
    Press("Panel/BtnMoreGame");
    EXPECT_EQ(opened, std::vector<std::string>{"_DailyWinPanel"});
    EXPECT_EQ(DailyChallengeWinPanel::Instance(), p);
}

}  // namespace

namespace {

// The game's own calendar takes the crown: it flies onto the day, and the win panel goes.
class DailyWinToCalendarTest : public testsupport::TableFixture {
protected:
    DailyWinToCalendarTest() : TableFixture(720, 1280, true, false) {
        AlertPanel::RegisterTemplate();
        RegisterDailyContent();
        Build();
        SettleStart();
    }
    testsupport::TimeServer server;
};

TEST_F(DailyWinToCalendarTest, TheCalendarTakesTheCrownOntoTheDayAndHidesThePanel) {
    ASSERT_TRUE(server.Synchronise([this] { Frame(); }));
    rig.DealAndWait(4711);
    GameData& game = GameData::Instance();
    game.DailyChallenge = true;
    game.DailyDateTime = kMarch15;
    table->ClearLists();
    for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    CommonSetting::Instance().WinAnimation = false;
    ASSERT_TRUE(table->CheckIsWin());
    for (int i = 0; i < 300 && !DailyChallengeWinPanel::Instance(); ++i) Frame();
    DailyChallengeWinPanel* p = DailyChallengeWinPanel::Instance();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->showSuccessEffect);
    // Calls the handler directly; 1 is the way to the calendar.
    p->OnClick(1);
    // Two frames are enough for the calendar to open and take the crown, and few enough to catch
    // it still in flight.
    Frame(2);
    DailyChallengePanel* calendar = DailyChallengePanel::Instance();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->GetNode()->ActiveInHierarchy());
    ASSERT_NE(calendar->CrownImage, nullptr);  // flying onto the 15th
    EXPECT_EQ(calendar->CrownImage->Name(), "CrownImage");
    Seconds(3);
    EXPECT_EQ(DailyChallengeWinPanel::Instance(), nullptr);
    EXPECT_EQ(calendar->CrownImage, nullptr);  // landed on the day and gone
    EXPECT_EQ(PlayerData::Instance().GetDayDailyInfo(kMarch15), 1);
}

}  // namespace
