// The rate-us question over the real table and the real store on disk: which launches ask it,
// its three answers with what they open, store and report, the back key that waits for the
// mask, the second press that ends the slide, the motion itself, and the card in both
// orientations and every language. VANTILE_LOOK_OUT keeps the pictures.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/PlatformSdk.h"
#include "app/PlayerData.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "device/AppGameHelper.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "media/look/SpriteCatalogue.h"
#include "panels/Panels.h"
#include "panels/RateUsPanel.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

struct LoggedEvent {
    std::string name;
    std::map<std::string, int> params;
};

class RateUsPanelTest : public testsupport::TableFixture {
protected:
    explicit RateUsPanelTest(int width = 720, int height = 1280, const char* language = nullptr)
        : TableFixture(width, height, true, false), language_(language != nullptr) {
        if (language) {
            DeviceLanguage::SetLanguage(language);
            LanguageService::RefreshLanguage();
        }
        testsupport::UploadTableArt();
        UploadStarArt();
        RegisterPanelsContent();
        PlatformSdk::SetIsDebug(false);
        PlatformSdk::Instance().Init(store.Dir());
        Build();
        SettleStart();
    }
    ~RateUsPanelTest() override {
        PlatformSdk::Instance().Shutdown();
        testsupport::ForgetTableArt();
        vt::SpriteRegistry::Instance().Remove("Setting", "icon_star");
        if (!language_) return;
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }
    static void UploadStarArt() {
        static const std::unique_ptr<look::LookGenerator> art = testsupport::DrawArt(
            [](const look::SpriteEntry& e) { return e.directory == "Setting" && e.name == "icon_star"; });
        testsupport::UploadArt(art->Bitmaps());
    }

    // Quits the way the game does (every record stored) and starts again on the same store: the
    // launch count goes up and the new table decides whether to ask.
    void Relaunch() {
        AppGameRoot::Instance()->DataSave();
        engine->GetWorld().Scenes().Load("Test");
        store.Restart();
        AppGameRoot::Instance()->Init();
        Build();
        SettleStart();
    }
    // The launch that makes the count `launch`.
    void LaunchAs(int launch) {
        PlayerData::Instance().LaunchCountForPellory = launch - 1;
        Relaunch();
        ASSERT_EQ(PlayerData::Instance().LaunchCountForPellory, launch);
    }
    // A panel on screen and not yet closing.
    static bool Asking() {
        RateUsPanel* p = RateUsPanel::Instance();
        return p && !p->hidepanel && p->GetNode()->ActiveInHierarchy();
    }
    static vt::Node* Button(const char* name) {
        RateUsPanel* p = RateUsPanel::Instance();
        return p && p->Panel ? p->Panel->Find(name) : nullptr;
    }
    // A press and release at the middle of the node, through the pointer.
    void Press(vt::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->ActiveInHierarchy()) << n->Path();
        Tap(testsupport::ScreenRect(n).Center());
    }
    // Answered once the card has settled.
    void Answer(const char* button) {
        Seconds(2.5f);
        Press(Button(button));
        Seconds(1.2f);
        EXPECT_EQ(RateUsPanel::Instance(), nullptr) << button;
    }
    float CardY() const { return RateUsPanel::Instance()->Panel->AnchoredPosition().y; }
    float MaskAlpha() const { return RateUsPanel::Instance()->UIMask->GetColor().a; }

    // The settings as the file on disk holds them now (a game killed now would read these).
    CommonSetting OnDisk() {
        auto file = vt::Prefs::OpenFile(store.StorePath());
        auto xml = Security::Decrypt(file->GetString("CommonSetting"));
        if (!xml) return CommonSetting();
        auto record = SerializerHelper::Deserialize<CommonSetting>(*xml);
        return record ? *record : CommonSetting();
    }
    // The "Rate" events in the analytics file, in order.
    std::vector<LoggedEvent> RateEvents() const {
        std::vector<LoggedEvent> out;
        std::ifstream in(store.Dir() + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || j.value("name", "") != "Rate") continue;
            LoggedEvent e{j.value("name", ""), {}};
            for (auto& [k, v] : j["params"].items())
                if (v.is_number_integer()) e.params[k] = v.get<int>();
            out.push_back(e);
        }
        return out;
    }

private:
    bool language_ = false;
};

TEST_F(RateUsPanelTest, AskedAtTheTenthAndTwentiethLaunchAndNeverAfterRating) {
    for (int launch = 1; launch <= 30; ++launch) {
        SCOPED_TRACE(launch);
        Relaunch();
        ASSERT_EQ(PlayerData::Instance().LaunchCountForPellory, launch);
        EXPECT_EQ(Asking(), launch == 10 || launch == 20);
        if (launch == 10) Answer("btnLater");
        if (launch == 20) {
            Answer("btnRate");
            // On disk at once, before any quit stores the records.
            EXPECT_TRUE(OnDisk().IsRated);
        }
    }
    const std::vector<LoggedEvent> events = RateEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].params, (std::map<std::string, int>{{"open", 0}}));
    EXPECT_EQ(events[1].params, (std::map<std::string, int>{{"open", 1}}));
}

TEST_F(RateUsPanelTest, EachAnswerOpensStoresAndReportsItsOwnThing) {
    struct Case {
        const char* button;
        std::string url;  // empty: nothing opens
        bool rated;
        int reported;  // the "open" value sent, -1 for no event
    };
    const Case cases[] = {
        {"btnLater", "", false, 0},
        {"btnFeedback", AppGameHelper::ContactUsAddress(AppConfig::SupportEmail()), false, -1},
        {"btnRate", PackageManager::StorePageUrl(AppConfig::StoreDetailsUrl(), AppConfig::PackageId()), true,
         1},
    };
    ASSERT_EQ(AppGameHelper::ContactUsAddress(AppConfig::SupportEmail()).rfind("mailto:", 0), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LaunchAs(10);
        ASSERT_TRUE(Asking());
        const size_t opened = vt::Platform::Instance().OpenedUrls().size();
        const size_t reported = RateEvents().size();
        Answer(c.button);
        const auto& urls = vt::Platform::Instance().OpenedUrls();
        if (c.url.empty()) {
            EXPECT_EQ(urls.size(), opened);
        } else {
            ASSERT_EQ(urls.size(), opened + 1);
            EXPECT_EQ(urls.back(), c.url);
        }
        EXPECT_EQ(CommonSetting::Instance().IsRated, c.rated);
        EXPECT_EQ(OnDisk().IsRated, c.rated);
        const std::vector<LoggedEvent> events = RateEvents();
        if (c.reported < 0) {
            EXPECT_EQ(events.size(), reported);
        } else {
            ASSERT_EQ(events.size(), reported + 1);
            EXPECT_EQ(events.back().params, (std::map<std::string, int>{{"open", c.reported}}));
        }
    }
}

TEST_F(RateUsPanelTest, TheBackKeyWaitsForTheMaskThenAnswersLater) {
    LaunchAs(10);
    ASSERT_TRUE(Asking());
    // SettleStart ran half a second of the fade: the key still goes past the panel.
    ASSERT_LT(MaskAlpha(), RateUsPanel::kMaskAlpha);
    engine->InjectBackKey();
    Frame(2);
    EXPECT_TRUE(Asking());
    EXPECT_FALSE(BackKeyManager::Init().Contains("RateUsPanel"));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(MaskAlpha(), RateUsPanel::kMaskAlpha);
    EXPECT_TRUE(BackKeyManager::Init().Contains("RateUsPanel"));
    engine->InjectBackKey();
    Frame(2);
    ASSERT_NE(RateUsPanel::Instance(), nullptr);
    EXPECT_TRUE(RateUsPanel::Instance()->hidepanel);
    // The mask goes at once, and the key is given back with it.
    EXPECT_FALSE(RateUsPanel::Instance()->UIMask->GetNode()->ActiveSelf());
    EXPECT_FALSE(BackKeyManager::Init().Contains("RateUsPanel"));
    Seconds(1.1f);
    EXPECT_EQ(RateUsPanel::Instance(), nullptr);
    EXPECT_FALSE(CommonSetting::Instance().IsRated);
    ASSERT_EQ(RateEvents().size(), 1u);
    EXPECT_EQ(RateEvents()[0].params, (std::map<std::string, int>{{"open", 0}}));
}

TEST_F(RateUsPanelTest, ASecondPressEndsTheSlideAtOnceAndAnswersNothingMore) {
    LaunchAs(10);
    Seconds(2.5f);
    vt::Node* rate = Button("btnRate");
    const std::string page =
        PackageManager::StorePageUrl(AppConfig::StoreDetailsUrl(), AppConfig::PackageId());
    const auto& urls = vt::Platform::Instance().OpenedUrls();
    const auto before = std::count(urls.begin(), urls.end(), page);
    Press(rate);
    ASSERT_NE(RateUsPanel::Instance(), nullptr);
    EXPECT_TRUE(RateUsPanel::Instance()->hidepanel);
    // Still in reach: the slide away begins by backing up.
    Press(rate);
    Frame();
    EXPECT_EQ(RateUsPanel::Instance(), nullptr);
    EXPECT_EQ(RateEvents().size(), 1u);
    EXPECT_EQ(std::count(urls.begin(), urls.end(), page), before + 1);
}

// The card rises with an overshoot in a second of unscaled time; the mask follows the game's
// clock; the stars drop from above one after another, each at an even speed; the card leaves
// backing up first.
TEST_F(RateUsPanelTest, TheCardTheMaskAndTheStarsMoveOnTheirClocks) {
    PlayerData::Instance().LaunchCountForPellory = 9;
    AppGameRoot::Instance()->DataSave();
    engine->GetWorld().Scenes().Load("Test");
    store.Restart();
    AppGameRoot::Instance()->Init();
    table = rig.Build(1);
    RateUsPanel* p = RateUsPanel::Instance();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->StarList.size(), 5u);
    // Half-speed game time slows the mask only.
    vt::Time::Get().timeScale = 0.5f;
    // One frame of the moves has run.
    EXPECT_LT(CardY(), -RateUsPanel::kSlideDistance + 150);
    EXPECT_LT(MaskAlpha(), 0.05f);
    for (vt::Node* star : p->StarList) EXPECT_FLOAT_EQ(star->AnchoredPosition().y, RateUsPanel::kStarHop);

    // Each frame's heights, from the frame after the one that made the panel.
    std::vector<float> card;
    std::vector<std::vector<float>> stars(5);
    auto record = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            Frame();
            card.push_back(CardY());
            for (size_t i = 0; i < 5; ++i) stars[i].push_back(p->StarList[i]->AnchoredPosition().y);
        }
    };
    record(62);
    EXPECT_GT(*std::max_element(card.begin(), card.end()), 1.f) << "an overshoot past its place";
    EXPECT_FLOAT_EQ(card.back(), 0);
    EXPECT_GT(MaskAlpha(), 0.2f);
    EXPECT_LT(MaskAlpha(), RateUsPanel::kMaskAlpha - 0.05f);
    EXPECT_FALSE(BackKeyManager::Init().Contains("RateUsPanel"));
    vt::Time::Get().timeScale = 1;
    record(120);
    EXPECT_TRUE(BackKeyManager::Init().Contains("RateUsPanel"));

    // Star i leaves its height 1.2 + 0.2 i s in (72 + 12 i frames), lands 30 frames later, and
    // is half way down half way through.
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::vector<float>& y = stars[i];
        const auto leaves =
            std::find_if(y.begin(), y.end(), [](float v) { return v < RateUsPanel::kStarHop; });
        const auto lands = std::find(y.begin(), y.end(), 0.f);
        ASSERT_NE(lands, y.end());
        const long begin = leaves - y.begin(), end = lands - y.begin();
        EXPECT_NEAR(begin, 72 + 12 * static_cast<long>(i), 2);
        EXPECT_NEAR(end - begin, 30, 2);
        EXPECT_NEAR(y[static_cast<size_t>(begin + 14)], RateUsPanel::kStarHop / 2, 4.f);
        for (size_t f = static_cast<size_t>(end); f < y.size(); ++f) EXPECT_FLOAT_EQ(y[f], 0);
    }

    p->OnClick(0);
    Seconds(0.15f);
    EXPECT_GT(CardY(), 0.f) << "backs up before it falls";
    Seconds(0.9f);
    EXPECT_EQ(RateUsPanel::Instance(), nullptr);
}

TEST_F(RateUsPanelTest, TurnedWhileRisingItIsLaidOutAgainAndStillArrives) {
    LaunchAs(10);
    ASSERT_TRUE(Asking());
    engine->SetScreenSize(1280, 720);
    Seconds(0.3f);
    RateUsPanel* p = RateUsPanel::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->Panel->Size().x, p->Panel->Size().y);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(CardY(), 0);
    const vt::Vec2 size = vt::Screen::Instance().Size();
    testsupport::ExpectInside(p->Panel, {0, 0, size.x, size.y}, "the card");
    Press(Button("btnLater"));
    Seconds(1.2f);
    EXPECT_EQ(RateUsPanel::Instance(), nullptr);
}

// Both orientations in every language: the card on screen, its texts within their places, the
// description clear of the stars and the buttons.
using testsupport::LookCase;

class RateUsLookTest : public RateUsPanelTest, public ::testing::WithParamInterface<LookCase> {
protected:
    RateUsLookTest()
        : RateUsPanelTest(GetParam().landscape ? 1280 : 720, GetParam().landscape ? 720 : 1280,
                          GetParam().language) {}
    void Picture(const std::string& step) {
        std::ostringstream name;
        name << "rateus_" << GetParam() << "_" << step;
        testsupport::KeepShot(*engine, name.str());
    }
    static bool Apart(const vt::Rect& a, const vt::Rect& b) {
        return a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f ||
               b.y + b.h <= a.y + 0.5f;
    }
};

TEST_P(RateUsLookTest, TheCardAndItsTextsFitTheScreen) {
    LaunchAs(10);
    RateUsPanel* p = RateUsPanel::Instance();
    ASSERT_NE(p, nullptr);
    Seconds(0.95f);  // the second star half way down
    Picture("hop");
    Seconds(2);
    Picture("settled");
    const vt::Vec2 size = vt::Screen::Instance().Size();
    testsupport::ExpectInside(p->Panel, {0, 0, size.x, size.y}, "the card");
    const vt::Rect card = testsupport::ScreenRect(p->Panel);
    testsupport::ExpectTextsFit(p->GetNode());
    vt::Node* desc = p->Panel->Find("Desc");
    const vt::Rect text = desc->GetComponent<vt::Text>()->DrawnRect();
    EXPECT_GT(text.h, 0);
    std::vector<vt::Node*> others = p->StarList;
    for (const char* b : {"Title", "btnRate", "btnFeedback", "btnLater"}) others.push_back(p->Panel->Find(b));
    for (vt::Node* n : others) {
        testsupport::ExpectInside(n, card, n->Path());
        EXPECT_TRUE(Apart(testsupport::ScreenRect(desc), testsupport::ScreenRect(n))) << n->Path();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RateUsLookTest,
                         ::testing::Values(LookCase{"English", false}, LookCase{"English", true},
                                           LookCase{"German", false}, LookCase{"German", true},
                                           LookCase{"Russian", false}, LookCase{"Russian", true},
                                           LookCase{"French", false}, LookCase{"Spanish", true},
                                           LookCase{"Portuguese", false}, LookCase{"Italian", true},
                                           LookCase{"Chinese", false}, LookCase{"Chinese", true},
                                           LookCase{"Traditional", false}),
                         testsupport::LookCaseName);

}  // namespace
