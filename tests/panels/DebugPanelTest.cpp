// The testers' tools over the real table and the real store on disk: each action as stored, the
// forced win booked once, the language switch re-laying every open panel, the log pane and the
// counter, nothing of it without the switch, and the page's look on every screen size in every
// language.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Templates.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "panels/DebugPanel.h"
#include "panels/DebugTools.h"
#include "panels/Panels.h"
#include "panels/SettingPanel.h"
#include "results/GameOverPanel.h"
#include "results/Results.h"
#include "results/WinPanel.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// Runs the real table with the testers' tools on. The constructor's defaults give an upright
// screen in the default language; derived fixtures vary size, language and the switch.
class DebugToolsTest : public testsupport::TableFixture {
protected:
    explicit DebugToolsTest(int width = 720, int height = 1280, const char* language = nullptr,
                            bool on = true)
        : TableFixture(width, height, true, false), language_(language != nullptr) {
        // Chosen before Build, so the table is laid out in this language from the start instead of
        // being switched afterwards.
        if (language) {
            DeviceLanguage::SetLanguage(language);
            LanguageService::RefreshLanguage();
        }
        testsupport::UploadTableArt();
        if (on) DebugTools::Enable();
        RegisterResultsContent();
        RegisterPanelsContent();
        Build();
        SettleStart();
    }
    // The tools' switch, the config overrides and the language are static state that would leak
    // into the next test of the same process. The device language is reset before the refresh, so
    // that the refresh picks up the default.
    ~DebugToolsTest() override {
        DebugTools::Reset();
        AppConfig::ResetOverrides();
        testsupport::ForgetTableArt();
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }
    // A record as the file on disk holds it now.
    template <class T>
    T OnDisk(const char* key) {
        // Opens the store file afresh instead of asking the live singletons, so a value that was
        // changed in memory but not saved is caught. A record that cannot be decrypted or parsed
        // comes back as a default T, so expect values that differ from the defaults.
        auto file = vt::Prefs::OpenFile(store.StorePath());
        auto xml = Security::Decrypt(file->GetString(key));
        if (!xml) return T();
        auto record = SerializerHelper::Deserialize<T>(*xml);
        return record ? *record : T();
    }
    // F12 toggles the page, so call this while it is closed. The 0.4 seconds let it open; with the
    // tools off the result is null.
    DebugPanel* OpenWithF12() {
        vt::Input::Instance().PushEditKey(vt::EditKey::F12);
        Seconds(0.4f);
        return DebugPanel::Instance();
    }
    void Type(vt::InputField* field, const std::string& text) {
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_NE(field, nullptr);
        field->SetText(text);
    }

    bool language_;
};

TEST_F(DebugToolsTest, TheNumbersAreStoredAsTypedAndAWrongOneChangesNothing) {
    DebugPanel* page = OpenWithF12();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Shown());
    Type(page->CoinsField, "800");
    EXPECT_TRUE(page->ApplyCoins());
    Type(page->MagicField, "7");
    EXPECT_TRUE(page->ApplyMagic());
    Type(page->GamesField, "10");
    EXPECT_TRUE(page->ApplyGames());
    // Coins live in one record, magic charges and finished games in the other, so both are read
    // back.
    EXPECT_EQ(OnDisk<CommonSetting>("CommonSetting").Coin, 800);
    EXPECT_EQ(OnDisk<PlayerData>("PlayerData").Magic, 7);
    EXPECT_EQ(OnDisk<PlayerData>("PlayerData").TotalPlayCount, 10);

    // Must exist before the refused attempts, whose warning is looked for below.
    vt::LogCapture log;
    // The field itself keeps only digits; what is left must be a number in range.
    for (const char* bad : {"", "-5", "1000000000"}) {
        Type(page->CoinsField, bad);
        EXPECT_FALSE(page->ApplyCoins()) << bad;
    }
    // Magic has a lower ceiling than coins: 1000001 would be accepted as a number of coins.
    Type(page->MagicField, "1000001");
    EXPECT_FALSE(page->ApplyMagic());
    EXPECT_TRUE(log.Contains("coins not set", vt::LogLevel::Warning));
    EXPECT_EQ(OnDisk<CommonSetting>("CommonSetting").Coin, 800);
    EXPECT_EQ(OnDisk<PlayerData>("PlayerData").Magic, 7);
}

TEST_F(DebugToolsTest, AForcedWinGoesThroughTheTablesWinAndIsBookedOnce) {
    DealAndWait(1234);
    // Taken before the win, so the checks below measure what it adds, whatever the player started
    // with.
    const int64_t coins = CommonSetting::Instance().Coin;
    const int won = PlayerData::Instance().GameWonCounts;
    ASSERT_TRUE(DebugTools::ForceWin());
    EXPECT_EQ(GameData::Instance().state, GameState::Win);
    // The piles are full as soon as the call returns, before the win show has run.
    for (const auto& foundation : table->CollectionCardsTotalList) EXPECT_EQ(foundation.size(), 13u);
    EXPECT_FALSE(DebugTools::ForceWin()) << "a won deal is not won again";
    // The win show plays, then the panel opens.
    Seconds(20);
    ASSERT_NE(WinPanel::Instance(), nullptr);
    EXPECT_TRUE(WinPanel::Instance()->GetNode()->ActiveInHierarchy());
    // Exactly one more, although ForceWin was called twice and the whole show has played.
    EXPECT_EQ(PlayerData::Instance().GameWonCounts, won + 1);
    EXPECT_EQ(CommonSetting::Instance().Coin, coins + AppConfig::WinCoin());
    EXPECT_EQ(OnDisk<PlayerData>("PlayerData").GameWonCounts, won + 1);
    EXPECT_EQ(OnDisk<CommonSetting>("CommonSetting").Coin, coins + AppConfig::WinCoin());
}

TEST_F(DebugToolsTest, ADeadEndOpensTheGameOverPanelAndNeedsADealInPlay) {
    DealAndWait(1234);
    ASSERT_TRUE(DebugTools::ForceDeadEnd());
    Seconds(1);
    ASSERT_NE(GameOverPanel::Instance(), nullptr);
    EXPECT_TRUE(GameOverPanel::Instance()->GetNode()->ActiveInHierarchy());
    // The dead end leaves the deal in play, so it can still be won; only after that is another
    // dead end refused.
    ASSERT_TRUE(DebugTools::ForceWin());
    EXPECT_FALSE(DebugTools::ForceDeadEnd()) << "no dead end for a won deal";
}

TEST_F(DebugToolsTest, TheClockMovesByADayAndTheScreenChoiceIsStored) {
    // The int64_t operand makes the product 64-bit; 1.7e15 microseconds would not fit in 32 bits.
    vt::Platform::Instance().SetFakeNow(int64_t{1700000000} * 1000000);
    const int64_t before = vt::Platform::Instance().NowUnixMicros();
    DebugTools::MoveClockDays(1);
    const int64_t moved = vt::Platform::Instance().NowUnixMicros() - before;
    EXPECT_GE(moved, int64_t{86400} * 1000000);
    // One second of slack allows for a clock that runs on between the two readings.
    EXPECT_LT(moved, int64_t{86401} * 1000000);
    vt::Platform::Instance().ClearFakeTime();
    // Two different values in turn, so that a store which ignored the call could not match both.
    DebugTools::SetOrientation(2);
    EXPECT_EQ(OnDisk<CommonSetting>("CommonSetting").ScreenOrientation, 2);
    DebugTools::SetOrientation(0);
    EXPECT_EQ(OnDisk<CommonSetting>("CommonSetting").ScreenOrientation, 0);
}

// The settings page and the testers' page stay open through the switch: both speak Russian at
// once and every text still fits its place.
TEST_F(DebugToolsTest, ALanguageSwitchReLaysEveryOpenPanel) {
    table->OnSettingRelease();
    Seconds(0.5f);
    ASSERT_NE(SettingPanel::Instance(), nullptr);
    ASSERT_NE(OpenWithF12(), nullptr);
    ASSERT_TRUE(DebugTools::SwitchLanguage("Russian"));
    Frame(2);
    EXPECT_EQ(LanguageService::Instance().Language().Name, "Russian");
    vt::Node* title = SettingPanel::Instance()->GetNode()->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    // Compared with the language file's own entry, so rewording the translation does not break the
    // test.
    EXPECT_EQ(title->GetComponent<vt::Text>()->GetText(),
              LanguageService::Instance().GetFromFile("UI", "Settings.Title", "?"));
    testsupport::ExpectTextsFit(SettingPanel::Instance()->GetNode());
    testsupport::ExpectTextsFit(DebugPanel::Instance()->GetNode());
    // The table's own root is checked as well, since it stays on screen behind the open panels.
    testsupport::ExpectTextsFit(table->GetNode()->GetScene()->FindRoot("UIParent"));
    // An unknown name is refused and leaves the current language in place.
    EXPECT_FALSE(DebugTools::SwitchLanguage("Klingon"));
    EXPECT_EQ(LanguageService::Instance().Language().Name, "Russian");
}

TEST_F(DebugToolsTest, TheLogPaneShowsTheNewestLinesColouredAndScrollsBack) {
    DebugTools::ShowLogPane(true);
    DebugOverlay* o = DebugOverlay::Instance();
    ASSERT_NE(o, nullptr);
    for (int i = 0; i < 100; ++i) vt::Log::Info("line " + std::to_string(i));
    vt::Log::Warning("a warning");
    vt::Log::Error(std::string(500, 'x'));
    Frame();
    // Labels count from the top, so shown - 1 is the bottom one with the newest line.
    const int shown = DebugOverlay::kPaneLines;
    EXPECT_EQ(o->PaneLabel(shown - 1)->GetText().substr(0, 3), "xxx");
    EXPECT_LT(o->PaneLabel(shown - 1)->GetText().size(), 200u) << "cut to the pane";
    EXPECT_EQ(o->PaneLabel(shown - 2)->GetText(), "a warning");
    // From the bottom up stand the error, the warning and the last info line, so these two checks
    // tell each level's colour from its neighbour's.
    EXPECT_NE(o->PaneLabel(shown - 2)->GetColor(), o->PaneLabel(shown - 3)->GetColor());
    EXPECT_NE(o->PaneLabel(shown - 1)->GetColor(), o->PaneLabel(shown - 2)->GetColor());
    o->Scroll(10);
    Frame();
    EXPECT_EQ(o->PaneLabel(shown - 1)->GetText(), "line 91");
    vt::Log::Info("newer");
    Frame();
    EXPECT_EQ(o->PaneLabel(shown - 1)->GetText(), "line 91") << "a reader scrolled back keeps their place";
    // Scrolling far past the end must stop at the newest line.
    o->Scroll(-100000);
    Frame();
    EXPECT_EQ(o->PaneLabel(shown - 1)->GetText(), "newer");
    // A new line is drawn into one label; the others only move up.
    std::vector<std::string> before;
    // PaneTexts lists the labels as objects, while PaneLabel goes by place on the pane. Comparing
    // by object shows that the labels are reused: one takes the new text and the rest keep theirs
    // while moving up.
    for (vt::Text* t : o->PaneTexts) before.push_back(t->GetText());
    vt::Log::Info("one more");
    Seconds(0.2f);
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += o->PaneTexts[i]->GetText() != before[i];
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(o->PaneLabel(shown - 1)->GetText(), "one more");
    EXPECT_EQ(o->PaneLabel(shown - 2)->GetText(), "newer");
    // A thousand lines in one frame: the pane shows the newest within a tenth of a second.
    for (int i = 0; i < 1000; ++i) vt::Log::Info("many " + std::to_string(i));
    // The history is trimmed as lines arrive, before a frame has run.
    EXPECT_EQ(o->Lines().size(), DebugOverlay::kKeptLines);
    Seconds(0.15f);
    EXPECT_EQ(o->PaneLabel(shown - 1)->GetText(), "many 999");
    // The bottom label holds 999 and the top one lies shown - 1 lines earlier: with 20 labels that
    // would be 999 - 19 = 980.
    EXPECT_EQ(o->PaneLabel(0)->GetText(), "many " + std::to_string(1000 - shown));
}

TEST_F(DebugToolsTest, TheCounterShowsTheFramesAndTheWorstOfTheLastSecond) {
    DebugTools::ShowFrameCounter(true);
    DebugOverlay* o = DebugOverlay::Instance();
    ASSERT_NE(o, nullptr);
    // At 60 frames a second, 61 frames carry the counter just past one full second; each lasts
    // 1000 / 60 = 16.7 ms, which is then also the worst.
    Frame(61);
    EXPECT_EQ(o->CounterText->GetText(), "60 fps  worst 16.7 ms");
    DebugTools::ShowFrameCounter(false);
    // The counter is hidden, not destroyed, so its node can still be asked.
    EXPECT_FALSE(o->Counter->ActiveInHierarchy());
}

class DebugToolsOffTest : public DebugToolsTest {
protected:
    DebugToolsOffTest() : DebugToolsTest(720, 1280, nullptr, false) {}
};

TEST_F(DebugToolsOffTest, WithoutTheSwitchNothingIsMadeAndF12DoesNothing) {
    EXPECT_EQ(DebugOverlay::Instance(), nullptr);
    EXPECT_EQ(OpenWithF12(), nullptr);
    // Asking for the page directly must be as fruitless as the key.
    DebugTools::OpenPage();
    EXPECT_EQ(DebugPanel::Instance(), nullptr);
    EXPECT_FALSE(DebugTools::Enabled());
}

// Every screen size in every language: the page on the screen and clear of the banner's strip,
// its rows inside the list, every text inside its box.
struct PageCase {
    // Only the pointer is kept, so the name it points to has to outlive the test cases.
    const char* language;
    int width, height;
};
// Gives names such as Russian_720x1280, used for both the test and its screenshot. gtest accepts
// only letters, digits and underscores in a test name, so a language name with a space would not
// do.
std::ostream& operator<<(std::ostream& os, const PageCase& c) {
    return os << c.language << "_" << c.width << "x" << c.height;
}

class DebugLookTest : public DebugToolsTest, public ::testing::WithParamInterface<PageCase> {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam() can be read here.
    DebugLookTest() : DebugToolsTest(GetParam().width, GetParam().height, GetParam().language) {}
};

TEST_P(DebugLookTest, ThePageFitsTheScreenAndItsTexts) {
    DebugPanel* p = OpenWithF12();
    ASSERT_NE(p, nullptr);
    std::ostringstream name;
    name << "debug_" << GetParam();
    testsupport::KeepShot(*engine, name.str());
    const vt::Vec2 size = vt::Screen::Instance().Size();
    testsupport::ExpectInside(p->PanelFrame, {0, 0, size.x, size.y}, "the page");
    const vt::Rect list = testsupport::ScreenRect(p->ScrollView);
    // Entries are held against the scroll view's rectangle, not the screen's, so a row that runs
    // out of the list fails even where it is still visible.
    for (const DebugPanel::Entry& e : p->Entries) testsupport::ExpectInside(e.node, list, e.node->Path());
    testsupport::ExpectTextsFit(p->GetNode());
    testsupport::ExpectTextsFit(DebugOverlay::Instance()->GetNode());
}

std::vector<PageCase> PageCases() {
    std::vector<PageCase> cases;
    const std::pair<int, int> sizes[] = {{800, 450}, {720, 1280}, {1280, 720}, {1536, 2048}, {2048, 1536}};
    // Taken from the tools' own list, so a language added there is tested at all five sizes
    // without a change here.
    for (const DebugTools::Language& l : DebugTools::Languages())
        for (auto [w, h] : sizes) cases.push_back({l.name, w, h});
    return cases;
}

std::string PageCaseName(const ::testing::TestParamInfo<PageCase>& c) {
    std::ostringstream s;
    s << c.param;
    return s.str();
}

// PageCases() runs while gtest registers the tests, before a fixture exists, so the language list
// must be available without a built table.
INSTANTIATE_TEST_SUITE_P(Screens, DebugLookTest, ::testing::ValuesIn(PageCases()), PageCaseName);

}  // namespace
