/*
 * Runs the game's frame-level services on a headless engine: the back-key stack, alerts, screen
 * rotation, the loading page, the day change, saving on pause, sounds and the card focus layer.
 * The fixture builds the root, the key manager and a rotation watcher; a test then injects a key,
 * a screen size or a clock time and checks the state that results. Back keys take effect on the
 * next Frame call, while a new screen size is acted on inside SetScreenSize. Much of the state is
 * static or shared, so tests that install callbacks or change the language put them back before
 * their locals go.
 */
#include <gtest/gtest.h>

#include "app/AlertPanel.h"
#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/BasePanel.h"
#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "app/GameData.h"
#include "app/LoadPage.h"
#include "app/PlayerData.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Headless.h"

using namespace vantile;

namespace {

// A panel that closes itself on the back key, like every panel of the game.
class ProbePanel : public BasePanel {
public:
    // Counts calls of Hide, so a test can tell which panel took the key and that it did so once.
    int closed = 0;
    void Show() override {
        // Registering also applies the current orientation: the rotation test expects the portrait
        // reference size right after Show, before any resize.
        RegisterScreenChangeAction();
        RegisterBackKey();
    }
    void Hide() override {
        ++closed;
        // Must go with the hiding, or the next back key would reach this closed panel instead of
        // the entry below it.
        UnRegisterBackKey();
        CancelScreenChangeEvent();
        GetNode()->SetActive(false);
    }
    // False ends the key press here; true would pass it to the next entry down the stack.
    bool OnBackKeyPressed(const std::string&) override {
        Hide();
        return false;
    }
};

class FrameTest : public vt::test::HeadlessTest {
protected:
    // Orientation statics and the audio record outlive a single test, so both are cleared before
    // the root and the watcher are created.
    FrameTest() {
        PhoneScreenChange::ResetStatics();
        vt::Audio::Instance().ClearRecord();
        AlertPanel::RegisterTemplate();
        AppGameRoot::Create();
        BackKeyManager::Init();
        vt::Node::Create("watcher")->AddComponent<PhoneScreenChange>();
    }
    ~FrameTest() override {
        PhoneScreenChange::ResetStatics();
        // The retry callback is static and captures a local of the alert test by reference, so it
        // must not outlast that test.
        AlertPanel::SetTimeRetry(nullptr);
    }
    // The name counts: the panel registers its back key under it, so a name already on the stack
    // makes RegisterBackKey fail. The node owns the component; callers only borrow the pointer.
    ProbePanel* MakePanel(const std::string& name) {
        vt::Node* root = ui::MakePanelRoot(name);
        return root->AddComponent<ProbePanel>();
    }
    // As a member it is built before the constructor body and destroyed after the destructor body,
    // so it is in place while the root is created.
    testsupport::TempStore store;
};

}  // namespace

TEST_F(FrameTest, BackKeyClosesTopmostPanelFirstThenReachesTheTable) {
    int quitDialogs = 0;
    BackKeyManager& keys = BackKeyManager::Init();
    // Registered first, so it lies at the bottom of the stack and hears the key only once both
    // panels are gone.
    keys.Register("NewGamePage", [&](const std::string&) {
        ++quitDialogs;
        return false;
    });
    ProbePanel* newGame = MakePanel("NewGamePanel");
    ProbePanel* number = MakePanel("NumberPanel");
    newGame->Show();
    number->Show();
    // One entry for the table and one for each panel; the presses below rely on this order.
    ASSERT_EQ(keys.Stack.size(), 3u);
    engine->InjectBackKey();
    Frame();
    EXPECT_EQ(number->closed, 1);
    EXPECT_EQ(newGame->closed, 0);
    // NumberPanel took itself off the stack when it closed, so this press finds NewGamePanel on
    // top.
    engine->InjectBackKey();
    Frame();
    EXPECT_EQ(newGame->closed, 1);
    EXPECT_EQ(quitDialogs, 0);
    engine->InjectBackKey();
    Frame();
    EXPECT_EQ(quitDialogs, 1);
    // While a full-screen advertisement shows, the key does nothing.
    BackKeyManager::SetAdVisibleCheck([] { return true; });
    // Nothing has unregistered the table's handler, so a count that stays at 1 is due to the
    // advertisement check.
    engine->InjectBackKey();
    Frame();
    EXPECT_EQ(quitDialogs, 1);
    BackKeyManager::SetAdVisibleCheck(nullptr);
}

TEST_F(FrameTest, BackKeyRegistrationKeysAndRefusals) {
    BackKeyManager& keys = BackKeyManager::Init();
    // An empty name asks for a generated one, numbered from 0; the returned string is the key to
    // unregister with.
    EXPECT_EQ(keys.Register("", [](const std::string&) { return true; }), "DefaultName0");
    EXPECT_EQ(keys.Register("", [](const std::string&) { return true; }), "DefaultName1");
    vt::LogCapture log;
    // A taken name is refused, not replaced: the result is empty, an error is logged and the stack
    // keeps its two entries.
    EXPECT_EQ(keys.Register("DefaultName0", [](const std::string&) { return true; }), "");
    EXPECT_TRUE(log.Contains("DefaultName0", vt::LogLevel::Error));
    EXPECT_EQ(keys.Stack.size(), 2u);
    keys.UnRegister("absent");
    EXPECT_EQ(keys.Stack.size(), 2u);
    // A panel whose key is taken stops: the caller sees the refusal.
    ProbePanel* p = MakePanel("DefaultName1");
    // DefaultName1 was handed out above, so the panel of that name cannot register.
    EXPECT_FALSE(p->RegisterBackKey());
    // Passing the key on: an entry answering true hands it to the one below.
    keys.Stack.clear();
    std::vector<std::string> calls;
    keys.Register("bottom", [&](const std::string& k) {
        calls.push_back(k);
        return false;
    });
    // Registered last, so called first. Its true lets the key go on to "bottom", whose false would
    // stop it there; each handler receives its own name.
    keys.Register("top", [&](const std::string& k) {
        calls.push_back(k);
        return true;
    });
    // Called directly, so the handlers run at once and no frame is needed.
    keys.HandleBackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"top", "bottom"}));
}

TEST_F(FrameTest, AlertShowsItsMessageAndRetriesTheTimeCheckOnlyForNetworkFailures) {
    int retries = 0;
    AlertPanel::SetTimeRetry([&] { ++retries; });
    AlertPanel* alert = AlertPanel::Instance();
    ASSERT_NE(alert, nullptr);
    alert->Show(AlertStatus::NetFailAlert);
    EXPECT_TRUE(alert->GetNode()->ActiveSelf());
    EXPECT_EQ(alert->TitleText->GetText(),
              LanguageService::Instance().GetTextFromFile("UI", "Alert.DailyNetFailAlert"));
    // Guards the comparison above, which would also hold if both lookups came back empty.
    EXPECT_FALSE(alert->TitleText->GetText().empty());
    // Closing a network alert is what starts the retry, and the back key counts as closing it.
    engine->InjectBackKey();
    Frame();
    EXPECT_FALSE(alert->GetNode()->ActiveSelf());
    EXPECT_EQ(retries, 1);
    // Reused, and a video alert starts no time check.
    EXPECT_EQ(AlertPanel::Instance(), alert);
    alert->Show(AlertStatus::NoVideoAlert);
    alert->OnClick(0);
    EXPECT_EQ(retries, 1);
    // Message keys do not simply repeat the status names: DailyGetDataError maps to
    // Alert.DailyDataErrorAlert, so a new status needs its key checked.
    EXPECT_EQ(AlertMessageKey(AlertStatus::DailyNetCheckTimeAlert), "Alert.DailyNetCheckTimeAlert");
    EXPECT_EQ(AlertMessageKey(AlertStatus::DailyGetDataError), "Alert.DailyDataErrorAlert");
}

TEST_F(FrameTest, RotationSwitchesAnOpenPanelsReferenceSize) {
    ProbePanel* p = MakePanel("Panel");
    // In these tests 1 goes with the portrait reference size 720x1280 and 3 with the landscape
    // one, 1280x720.
    PhoneScreenChange::DeviceOrientation = 1;
    p->Show();
    auto* scaler = p->GetNode()->GetComponent<vt::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, vt::Vec2(720, 1280));
    EXPECT_TRUE(p->GetNode()->ActiveSelf());
    PhoneScreenChange::startCheck = true;
    engine->SetScreenSize(1280, 720);
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 3);
    EXPECT_EQ(scaler->referenceResolution, vt::Vec2(1280, 720));
    p->Hide();
    engine->SetScreenSize(720, 1280);
    EXPECT_EQ(scaler->referenceResolution, vt::Vec2(1280, 720));  // no longer listening
}

TEST_F(FrameTest, OrientationFollowsTheChoiceAndTheLock) {
    int events = 0;
    // Counts changes between portrait and landscape, not resizes: 1280x720 to 1300x700 adds
    // nothing.
    PhoneScreenChange::OnOrientationChange().Add([&] { ++events; });
    // Following the device.
    CommonSetting::Instance().ScreenOrientation = 0;
    PhoneScreenChange::InitScreenSetting();
    PhoneScreenChange::startCheck = true;
    engine->SetScreenSize(1280, 720);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 3);
    engine->SetScreenSize(1300, 700);  // same family: nothing
    EXPECT_EQ(events, 1);
    engine->SetScreenSize(720, 1280);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 1);
    // Locked while dealing: turning does nothing until the lock is lifted.
    PhoneScreenChange::ScreenAutoRotateSetting(false);
    engine->SetScreenSize(1280, 720);
    EXPECT_EQ(events, 2);
    // The lock holds the screen itself, not just the event: it still reports portrait after a
    // landscape size was asked for.
    EXPECT_TRUE(vt::Screen::Instance().IsPortraitShape());
    // Lifting the lock applies the turn that was held back, so the third event comes without
    // another resize.
    PhoneScreenChange::ScreenAutoRotateSetting(true);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 3);
    // Portrait only: the screen stays portrait and no event comes.
    engine->SetScreenSize(720, 1280);
    CommonSetting::Instance().ScreenOrientation = 1;
    PhoneScreenChange::InitScreenSetting();
    // Taken after the return to portrait and the new setting, so events from those steps are not
    // counted against the locked screen.
    const int before = events;
    engine->SetScreenSize(1280, 720);
    EXPECT_EQ(events, before);
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 1);
}

TEST_F(FrameTest, LoadingStartsServicesOnFrame25AndTheMainSceneOnFrame51) {
    int servicesFrame = -1, secondVideo = 0;
    auto& s = LoadPage::StartUpServices();
    // The services are shared state; emptying them leaves the second video load as the only one
    // this test starts.
    s = {};
    LoadPage* page = nullptr;
    // Captures page by reference while it is still null; that is sound because the pointer is
    // filled in after the scene loads and the callback first runs on frame 25.
    s.secondVideoLoad = [&] {
        ++secondVideo;
        servicesFrame = page->Frames();
    };
    bool mainBuilt = false;
    auto& scenes = engine->GetWorld().Scenes();
    LoadPage::RegisterScene(scenes);
    scenes.Register("NewMain", [&](vt::Scene&) { mainBuilt = true; });
    scenes.Load(LoadPage::SceneName);
    std::vector<vt::Node*> roots;
    for (auto& r : scenes.Active()->Roots()) roots.push_back(r.get());
    for (auto* r : roots)
        if (auto* p = r->GetComponent<LoadPage>()) page = p;
    ASSERT_NE(page, nullptr);
    const int launches = PlayerData::Instance().LaunchCountForPellory;
    Frame(24);
    EXPECT_EQ(secondVideo, 0);
    // The bar gains a fiftieth per frame, so 24 frames give 24 / 50 = 0.48.
    EXPECT_NEAR(page->BarImage->FillAmount(), 0.48f, 1e-4);
    Frame();
    EXPECT_EQ(servicesFrame, 25);
    EXPECT_EQ(PlayerData::Instance().LaunchCountForPellory, launches + 1);
    // Frame 50 in total: the bar has reached 50 / 50, yet the load waits for one more frame.
    Frame(25);
    EXPECT_FALSE(page->loading);
    Frame();  // 51st: the load starts
    EXPECT_TRUE(page->loading);
    EXPECT_FALSE(mainBuilt);
    // The load is not immediate: the main scene is absent on the frame that starts it and must be
    // built within three more.
    Frame(3);
    EXPECT_TRUE(mainBuilt);
    EXPECT_EQ(secondVideo, 1);
    // The root survived the scene change; the first CheckNewDay set today's midnight.
    ASSERT_NE(AppGameRoot::Instance(), nullptr);
    EXPECT_EQ(PlayerData::Instance().OpenDateTime.Ticks(), DateTime::Today().Ticks());
    // The callback refers to locals of this test, so it is dropped before they go out of scope.
    s = {};
}

// Every text the player sees comes from the language files, the loading screen's too.
TEST_F(FrameTest, TheLoadingScreenSpeaksThePlayersLanguage) {
    DeviceLanguage::SetLanguage("Russian");
    LanguageService::RefreshLanguage();
    auto& scenes = engine->GetWorld().Scenes();
    LoadPage::RegisterScene(scenes);
    scenes.Load(LoadPage::SceneName);
    Frame();
    const vt::Node* subtitle = nullptr;
    for (auto& r : scenes.Active()->Roots())
        if (!subtitle) subtitle = r->FindDeep("Subtitle");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->GetComponent<vt::Text>()->GetText(),
              LanguageService::Instance().GetTextFromFile("UI", "Load.Subtitle"));
    // The literal is needed as well: the comparison above would still hold if the service had
    // stayed in another language.
    EXPECT_EQ(subtitle->GetComponent<vt::Text>()->GetText(), "Карточный пасьянс");
    // The language is shared, so it is reset and the texts are refreshed again for whatever runs
    // next.
    DeviceLanguage::Reset();
    LanguageService::RefreshLanguage();
}

TEST_F(FrameTest, CheckNewDayResetsOnlyAfterMidnight) {
    {
        // The zone is 60 minutes ahead of UTC, so local midnight falls at 23:00 UTC on the day
        // before.
        ScopedTestClock clock(60);
        PlayerData& p = PlayerData::Instance();
        clock.SetLocalNow(2024, 1, 15, 0, 0);
        p.OpenDateTime = DateTime::Today();
        p.AdmobVideoPlayCount = 7;
        p.VungleRewardPlayCount = 2;
        clock.SetLocalNow(2024, 1, 15, 23, 59);
        // False means the game is coming back, which is when the day is checked. At 23:59 the day
        // is not over and the counts stay.
        AppGameRoot::Instance()->OnApplicationPause(false);
        EXPECT_EQ(p.AdmobVideoPlayCount, 7);
        // One minute into the new day both counts drop to 0, and the stored start becomes 16
        // January 00:00 local, which is 15 January 23:00 UTC.
        clock.SetLocalNow(2024, 1, 16, 0, 1);
        AppGameRoot::Instance()->OnApplicationPause(false);
        EXPECT_EQ(p.AdmobVideoPlayCount, 0);
        EXPECT_EQ(p.VungleRewardPlayCount, 0);
        // Kept as the instant of that midnight, so a later zone change cannot move it.
        EXPECT_EQ(p.OpenDateTime, DateTime(2024, 1, 15, 23, 0, 0, DateTimeKind::Utc));
        EXPECT_EQ(p.OpenDateTime.Kind(), DateTimeKind::Utc);
    }
}

// Moving the zone west a little at a time, or east across midnight, starts no new day: the day
// ends 24 hours after the midnight that began it, whatever the zone says now.
TEST_F(FrameTest, CheckNewDayIgnoresTheZone) {
    ScopedTestClock clock(60);
    PlayerData& p = PlayerData::Instance();
    clock.SetLocalNow(2024, 1, 15, 0, 0);
    p.OpenDateTime = DateTime(2024, 1, 14, 23, 0, 0, DateTimeKind::Utc);
    p.AdmobVideoPlayCount = 30;
    // Each step adds a minute of UTC and takes a minute off the offset, so the local clock stays
    // at 15 January 00:00 throughout. At step 1 the stored instant reads 23:59 on 14 January in
    // the new zone; a check on local dates would see a new day there.
    for (int minutesWest = 1; minutesWest <= 180; ++minutesWest) {
        clock.SetZone([minutesWest](int64_t) { return 3600 - 60 * minutesWest; });
        clock.SetUtcNow(DateTime(2024, 1, 14, 23, 0, 0, DateTimeKind::Utc).AddMinutes(minutesWest));
        AppGameRoot::Instance()->OnApplicationPause(false);
    }
    EXPECT_EQ(p.AdmobVideoPlayCount, 30);
    // The local date is already the 16th, but only 12 hours have passed since 23:00 UTC, so the
    // count stays at 30.
    clock.SetZone([](int64_t) { return 14 * 3600; });  // local 2024-01-16 01:00
    clock.SetUtcNow(DateTime(2024, 1, 15, 11, 0, 0, DateTimeKind::Utc));
    AppGameRoot::Instance()->OnApplicationPause(false);
    EXPECT_EQ(p.AdmobVideoPlayCount, 30);
    // Exactly 24 hours after the stored start: the limit itself already counts as a new day.
    clock.SetUtcNow(DateTime(2024, 1, 15, 23, 0, 0, DateTimeKind::Utc));
    AppGameRoot::Instance()->OnApplicationPause(false);
    EXPECT_EQ(p.AdmobVideoPlayCount, 0);
}

namespace {
// A table whose state the test sets by hand and which only counts the snapshots asked of it.
struct FakeTable : ITableLink {
    GameState state = GameState::Start;
    int snapshots = 0;
    GameState CurrentState() const override { return state; }
    void SnapshotIntoRecord() override { ++snapshots; }
};
}  // namespace

TEST_F(FrameTest, PauseSavesRecordsAndSnapshotsOnlyARunningOrWonGame) {
    FakeTable table;
    AppGameRoot& root = *AppGameRoot::Instance();
    // The root is given the address of a local, so the link is set back to null before the test
    // ends.
    root.SetTableLink(&table);
    // Set to true so that a save which wrongly cleared it while dealing would show.
    GameData::Instance().IsContinue = true;
    vt::LogCapture log;
    root.OnApplicationPause(true);  // dealing: no snapshot
    EXPECT_TRUE(log.Contains("###OnApplicationPause:True"));
    EXPECT_EQ(table.snapshots, 0);
    EXPECT_TRUE(GameData::Instance().IsContinue);
    // The records are written even when the table takes no snapshot.
    EXPECT_TRUE(vt::Prefs::Instance().HasKey("PlayerData"));
    EXPECT_TRUE(vt::Prefs::Instance().HasKey("GameData"));
    EXPECT_TRUE(vt::Prefs::Instance().HasKey("CommonSetting"));
    EXPECT_FALSE(vt::Prefs::Instance().GetString("GamePuaseTime").empty());
    table.state = GameState::Playing;
    // Starts from false, so the true expected below must come from saving a game in play.
    GameData::Instance().IsContinue = false;
    root.OnApplicationQuit();
    EXPECT_EQ(table.snapshots, 1);
    EXPECT_TRUE(GameData::Instance().IsContinue);
    table.state = GameState::Win;
    // A won game is still snapshotted, but there is nothing left to continue, so the flag is
    // cleared.
    root.DataSave();
    EXPECT_EQ(table.snapshots, 2);
    EXPECT_FALSE(GameData::Instance().IsContinue);
    root.SetTableLink(nullptr);
}

TEST_F(FrameTest, OneShotSoundsFollowTheSoundSetting) {
    vt::Audio::Instance().Add("win", std::vector<int16_t>(100, 0), 22050);
    // The clip is added so that its play count of 0 cannot come from a missing sound: PlayOneShot
    // does not play this name even with sound on.
    vt::Audio::Instance().Add("button_click", std::vector<int16_t>(100, 0), 22050);
    AppGameRoot& root = *AppGameRoot::Instance();
    CommonSetting::Instance().IsSound = true;
    root.PlayOneShot("win");
    root.PlayOneShot("button_click");
    EXPECT_EQ(vt::Audio::Instance().PlayCount("win"), 1);
    EXPECT_EQ(vt::Audio::Instance().PlayCount("button_click"), 0);
    CommonSetting::Instance().IsSound = false;
    root.PlayOneShot("win");
    EXPECT_EQ(vt::Audio::Instance().PlayCount("win"), 1);
}

TEST_F(FrameTest, RateUsEveryTenthLaunchUntilRated) {
    struct Case {
        int launch;
        bool rated;
        bool shows;
    };
    // Launches 10 and 20 are multiples of ten and show the request; 25 is not, and a player who
    // has rated sees none even at 20.
    for (Case c : {Case{1, false, false}, Case{2, false, false}, Case{9, false, false}, Case{10, false, true},
                   Case{20, false, true}, Case{20, true, false}, Case{25, false, false}}) {
        PlayerData::Instance().LaunchCountForPellory = c.launch;
        CommonSetting::Instance().IsRated = c.rated;
        EXPECT_EQ(AppGameRoot::ShouldShowRateUs(), c.shows) << c.launch;
    }
}

TEST_F(FrameTest, FocusLayerComesAboveEverythingAndGoesAgain) {
    vt::Node* panel = ui::MakePanelRoot("Panel", 50);
    vt::Node* card = vt::Node::Create("card", ui::MakePanelRoot("Table", 0));
    AppGameRoot::Instance()->SetFocusOn(card);
    auto* canvas = card->GetComponent<vt::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Without its own sorting the card would stay at the table's order 0; with it, 1000 lies above
    // the panel at 50.
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 1000);
    (void)panel;
    AppGameRoot::Instance()->SetFocusOff(card);
    // The canvas is looked for only after a frame, which leaves room for its removal to be
    // deferred.
    Frame();
    EXPECT_EQ(card->GetComponent<vt::Canvas>(), nullptr);
}
