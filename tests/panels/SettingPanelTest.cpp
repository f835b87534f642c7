// The settings page over the real table and the real store on disk: the switches and what they
// change, the screen choice turning the screen, the pages it leads to, the store written only when
// it closes, the banner and the back key, and every language in both orientations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "ads/ConsentInformation.h"
#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/ResourceLoadHelper.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "media/look/LookGenerator.h"
#include "media/look/SpriteCatalogue.h"
#include "panels/Panels.h"
#include "panels/PrivacyPolicyPanel.h"
#include "panels/RulesPanel.h"
#include "panels/SettingPanel.h"
#include "results/Results.h"
#include "results/StatisticsPanel.h"
#include "table/TableServices.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class SettingPanelTest : public testsupport::TableFixture {
protected:
    explicit SettingPanelTest(int width = 720, int height = 1280, const char* language = nullptr)
        : TableFixture(width, height, true, false), language_(language != nullptr) {
        if (language) {
            DeviceLanguage::SetLanguage(language);
            LanguageService::RefreshLanguage();
        }
        // The switch and segment pictures are part of what the page shows.
        testsupport::UploadTableArt();
        UploadPageArt();
        // As the game registers them at start-up.
        RegisterResultsContent();
        RegisterPanelsContent();
        TableServices::Get().bannerShow = [this](bool shown) { banner = shown; };
        Build();
        SettleStart();
    }
    ~SettingPanelTest() override {
        testsupport::ForgetTableArt();
        for (const look::SpriteEntry& e : look::AllSprites())
            if (PageArt(e)) vt::SpriteRegistry::Instance().Remove(e.directory, e.name);
        if (!language_) return;
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }
    // The rows' pictures beyond the table's own.
    static bool PageArt(const look::SpriteEntry& e) {
        return e.directory == "Setting" && (e.name.rfind("row_", 0) == 0 || e.name.rfind("icon_", 0) == 0);
    }
    static void UploadPageArt() {
        static const std::unique_ptr<look::LookGenerator> art = testsupport::DrawArt(PageArt);
        testsupport::UploadArt(art->Bitmaps());
    }

    // Opened with the table's settings button, through the pointer.
    SettingPanel* Open() {
        vt::Node* button = table->GetNode()->GetScene()->FindRoot("UIParent");
        button = button ? button->Find("Bottom/btnSetting") : nullptr;
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        Tap(testsupport::ScreenRect(button).Center());
        Seconds(0.5f);
        return SettingPanel::Instance();
    }
    vt::Node* Row(const std::string& name) {
        SettingPanel* p = SettingPanel::Instance();
        return p ? p->GetNode()->Find("Panel/List/Content/" + name) : nullptr;
    }
    // A press and release at the middle of the node, through the pointer.
    void Click(vt::Node* n) {
        ASSERT_NE(n, nullptr);
        ShowRow(n);
        ASSERT_TRUE(n->ActiveInHierarchy()) << n->Path();
        Tap(testsupport::ScreenRect(n).Center());
        Seconds(0.4f);
    }
    // Which of the page's pictures the node shows.
    // A finger drags the list until the row is whole in view (the lower rows of the portrait
    // page start out of it).
    void ShowRow(vt::Node* n) {
        SettingPanel* p = SettingPanel::Instance();
        if (!p || !n->IsChildOf(p->ScrollView)) return;
        const vt::Rect list = testsupport::ScreenRect(p->ScrollView);
        for (int tries = 0; tries < 4; ++tries) {
            const vt::Rect r = testsupport::ScreenRect(n);
            const float below = r.y + r.h - (list.y + list.h), above = list.y - r.y;
            if (below <= 0 && above <= 0) return;
            const vt::Vec2 from = list.Center(),
                           to = from - vt::Vec2{0, below > 0 ? below + 20 : -(above + 20)};
            vt::test::HeadlessTest::Press(from);
            Frame();
            for (int i = 1; i <= 10; ++i) {
                MoveTo(from + (to - from) * (i / 10.f));
                Frame();
            }
            Frame(5);  // held still: no fling
            Release(to);
            Seconds(0.5f);
        }
    }
    static std::string SpriteOf(vt::Node* n) {
        auto* image = n ? n->GetComponent<vt::Image>() : nullptr;
        if (!image || !image->GetSprite()) return "<none>";
        for (const char* name : {"btn_on", "btn_off", "btn_left_blue", "btn_left_white", "btn_middle_blue",
                                 "btn_middle_white", "btn_right_blue", "btn_right_white"})
            if (image->GetSprite() == ResourceLoadHelper::GetSpriteByName("Setting", name)) return name;
        return "<other>";
    }
    // The settings as the file on disk holds them now (a game killed now would read these).
    CommonSetting OnDisk() {
        auto file = vt::Prefs::OpenFile(store.StorePath());
        auto xml = Security::Decrypt(file->GetString("CommonSetting"));
        if (!xml) return CommonSetting();
        auto record = SerializerHelper::Deserialize<CommonSetting>(*xml);
        return record ? *record : CommonSetting();
    }

    bool banner = false;

private:
    bool language_ = false;
};

TEST_F(SettingPanelTest, EachSwitchFlipsItsOptionAndItsPicture) {
    struct Case {
        const char* row;
        bool CommonSetting::*option;
    };
    const Case cases[] = {
        {"BtnSound", &CommonSetting::IsSound},
        {"BtnWinAnimation", &CommonSetting::WinAnimation},
        {"BtnTapToMove", &CommonSetting::TapToMove},
        {"BtnQuickPlay", &CommonSetting::QuickPlay},
        {"BtnLeftHand", &CommonSetting::LeftHand},
        {"BtnWinnableDealsOnly", &CommonSetting::WinnableDealsOnly},
        {"BtnWinnableMark", &CommonSetting::WinnableMark},
        {"BtnWinningMoveHint", &CommonSetting::WinningMoveHint},
    };
    CommonSetting& s = CommonSetting::Instance();
    s.IsSound = false;  // the page draws the record as it is, not the defaults
    ASSERT_NE(Open(), nullptr);
    for (const Case& c : cases) {
        const bool before = s.*c.option;
        EXPECT_EQ(SpriteOf(Row(c.row + std::string("/Switch"))), before ? "btn_on" : "btn_off") << c.row;
        Click(Row(c.row));
        EXPECT_EQ(s.*c.option, !before) << c.row;
        EXPECT_EQ(SpriteOf(Row(c.row + std::string("/Switch"))), before ? "btn_off" : "btn_on") << c.row;
    }
}

TEST_F(SettingPanelTest, LeftHandMirrorsTheTableAtOnce) {
    const vt::Vec2 cell = table->View().cardTempbgground[0]->LocalPosition();
    ASSERT_NE(Open(), nullptr);
    Click(Row("BtnLeftHand"));
    EXPECT_TRUE(CommonSetting::Instance().LeftHand);
    EXPECT_FLOAT_EQ(table->View().cardTempbgground[0]->LocalPosition().x, -cell.x);
    Click(Row("BtnLeftHand"));
    EXPECT_EQ(table->View().cardTempbgground[0]->LocalPosition(), cell);
}

TEST_F(SettingPanelTest, ChoicesReachTheDiskWhenThePageClosesAndNotBefore) {
    ASSERT_NE(Open(), nullptr);
    Click(Row("BtnSound"));
    Click(Row("BtnQuickPlay"));
    EXPECT_FALSE(CommonSetting::Instance().IsSound);
    // Killed now, the game would come back with sound on.
    EXPECT_TRUE(OnDisk().IsSound);
    EXPECT_TRUE(OnDisk().QuickPlay);
    Click(SettingPanel::Instance()->GetNode()->Find("Panel/btnClose"));
    EXPECT_FALSE(SettingPanel::Instance()->Shown());
    EXPECT_FALSE(SettingPanel::Instance()->GetNode()->ActiveSelf());
    EXPECT_FALSE(OnDisk().IsSound);
    EXPECT_FALSE(OnDisk().QuickPlay);
}

TEST_F(SettingPanelTest, BannerWhileOpenAndBackKeyClosesTheKeptPage) {
    SettingPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(banner);
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 2u);
    Click(Row("BtnWinAnimation"));
    engine->InjectBackKey();
    Frame(2);
    EXPECT_FALSE(banner);
    EXPECT_FALSE(p->Shown());
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 1u);
    EXPECT_FALSE(OnDisk().WinAnimation);
    // The same page again, drawn from the record.
    EXPECT_EQ(Open(), p);
    EXPECT_EQ(SpriteOf(Row("BtnWinAnimation/Switch")), "btn_off");
    EXPECT_TRUE(banner);
}

TEST_F(SettingPanelTest, LandscapeChosenUprightTurnsTheScreenAtOnceAndAutoFollowsTheDevice) {
    SettingPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SpriteOf(p->BtnScreenAuto), "btn_right_blue");
    Click(p->BtnLandscape);
    EXPECT_EQ(CommonSetting::Instance().ScreenOrientation, 2);
    EXPECT_GT(vt::Screen::Instance().Size().x, vt::Screen::Instance().Size().y);
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 3);
    EXPECT_EQ(SpriteOf(p->BtnPortrait), "btn_left_white");
    EXPECT_EQ(SpriteOf(p->BtnLandscape), "btn_middle_blue");
    EXPECT_EQ(SpriteOf(p->BtnScreenAuto), "btn_right_white");
    // The page itself is laid out for the turned screen.
    EXPECT_EQ(p->ScrollView->Size().x, 1000.f);

    // Held upright still, a landscape screen stays landscape however the device turns.
    engine->SetScreenSize(1280, 720);
    Seconds(0.3f);
    engine->SetScreenSize(720, 1280);
    Seconds(0.3f);
    EXPECT_GT(vt::Screen::Instance().Size().x, vt::Screen::Instance().Size().y);

    // Auto: the device turns the screen from now on.
    engine->SetScreenSize(1280, 720);
    Seconds(0.3f);
    Click(p->BtnScreenAuto);
    EXPECT_EQ(CommonSetting::Instance().ScreenOrientation, 0);
    EXPECT_GT(vt::Screen::Instance().Size().x, vt::Screen::Instance().Size().y);
    engine->SetScreenSize(720, 1280);
    Seconds(0.3f);
    EXPECT_LT(vt::Screen::Instance().Size().x, vt::Screen::Instance().Size().y);
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 1);
    EXPECT_EQ(p->ScrollView->Size().x, 680.f);

    // Portrait while held sideways turns it back.
    engine->SetScreenSize(1280, 720);
    Seconds(0.3f);
    Click(p->BtnPortrait);
    EXPECT_LT(vt::Screen::Instance().Size().x, vt::Screen::Instance().Size().y);
    EXPECT_EQ(SpriteOf(p->BtnPortrait), "btn_left_blue");
}

TEST_F(SettingPanelTest, PagesOpenAboveTheSettingsAndCloseBackToThem) {
    SettingPanel* p = Open();
    ASSERT_NE(p, nullptr);
    Click(Row("Statistics"));
    StatisticsPanel* stats = StatisticsPanel::Instance();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->GetNode()->ActiveInHierarchy());
    EXPECT_GT(stats->GetNode()->GetComponent<vt::Canvas>()->sortingOrder,
              p->GetNode()->GetComponent<vt::Canvas>()->sortingOrder);
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(StatisticsPanel::Instance(), nullptr);
    EXPECT_TRUE(p->Shown());

    Click(Row("Privacy"));
    PrivacyPolicyPanel* privacy = PrivacyPolicyPanel::Instance();
    ASSERT_NE(privacy, nullptr);
    EXPECT_GT(privacy->GetNode()->GetComponent<vt::Canvas>()->sortingOrder,
              p->GetNode()->GetComponent<vt::Canvas>()->sortingOrder);
    Click(privacy->GetNode()->Find("Panel/btnClose"));
    EXPECT_EQ(PrivacyPolicyPanel::Instance(), nullptr);
    EXPECT_TRUE(p->Shown());

    Click(Row("Rules"));
    RulesPanel* rules = RulesPanel::Instance();
    ASSERT_NE(rules, nullptr);
    EXPECT_GT(rules->GetNode()->GetComponent<vt::Canvas>()->sortingOrder,
              p->GetNode()->GetComponent<vt::Canvas>()->sortingOrder);
    EXPECT_TRUE(banner);
    engine->InjectBackKey();
    Seconds(1.2f);
    EXPECT_EQ(RulesPanel::Instance(), nullptr);
    EXPECT_TRUE(p->Shown());

    const size_t opened = vt::Platform::Instance().OpenedUrls().size();
    Click(Row("Contact"));
    ASSERT_EQ(vt::Platform::Instance().OpenedUrls().size(), opened + 1);
    EXPECT_EQ(vt::Platform::Instance().OpenedUrls().back().rfind("mailto:" + AppConfig::SupportEmail(), 0),
              0u);

    // A page this build does not have gets no row, so no button leads nowhere.
    for (const SettingPanel::Link& link : SettingPanel::Links())
        EXPECT_EQ(Row(link.row) != nullptr, !link.path || vt::Templates::Has(*link.path)) << link.row;
}

// The guide hides the banner in landscape; back on the settings it shows again.
class SettingLandscapeTest : public SettingPanelTest {
protected:
    SettingLandscapeTest() : SettingPanelTest(1280, 720) {}
};

TEST_F(SettingLandscapeTest, TheBannerReturnsWithTheSettingsAfterTheGuide) {
    SettingPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(banner);
    Click(Row("Rules"));
    ASSERT_NE(RulesPanel::Instance(), nullptr);
    EXPECT_FALSE(banner);
    engine->InjectBackKey();
    Seconds(1.2f);
    EXPECT_EQ(RulesPanel::Instance(), nullptr);
    EXPECT_TRUE(banner);
}

TEST_F(SettingPanelTest, PrivacyOffersTheConsentChoicesOnlyWhereTheFormApplies) {
    for (const char* region : {"other", "EEA"}) {
        AppConfig::Override("ConsentRegion", region);
        ConsentInformation::ResetInstance();
        ConsentInformation::Instance().Update([](const std::string&) {});
        ASSERT_NE(Open(), nullptr);
        Click(Row("Privacy"));
        PrivacyPolicyPanel* privacy = PrivacyPolicyPanel::Instance();
        ASSERT_NE(privacy, nullptr);
        EXPECT_EQ(privacy->OptionsButton->ActiveSelf(), std::string(region) == "EEA") << region;
        // The text's list ends above the button, or at the frame's foot without it.
        const vt::Rect list = testsupport::ScreenRect(privacy->ScrollView);
        const vt::Rect button = testsupport::ScreenRect(privacy->OptionsButton);
        if (privacy->OptionsButton->ActiveSelf()) {
            EXPECT_LE(list.y + list.h, button.y) << region;
        }
        engine->InjectBackKey();
        Frame(2);
        EXPECT_EQ(PrivacyPolicyPanel::Instance(), nullptr);
        engine->InjectBackKey();
        Frame(2);
    }
    AppConfig::ResetOverrides();
    ConsentInformation::ResetInstance();
}

// Both orientations in every language: the page and its rows on screen, the landscape columns
// without scrolling, the texts within their places.
using testsupport::LookCase;

class SettingLookTest : public SettingPanelTest, public ::testing::WithParamInterface<LookCase> {
protected:
    SettingLookTest()
        : SettingPanelTest(GetParam().landscape ? 1280 : 720, GetParam().landscape ? 720 : 1280,
                           GetParam().language) {}
    void Picture(const std::string& step) {
        std::ostringstream name;
        name << "settings_" << GetParam() << "_" << step;
        testsupport::KeepShot(*engine, name.str());
    }
};

TEST_P(SettingLookTest, RowsOnScreenAndTextsInTheirPlaces) {
    SettingPanel* p = Open();
    ASSERT_NE(p, nullptr);
    Picture("open");
    const vt::Vec2 size = vt::Screen::Instance().Size();
    testsupport::ExpectInside(p->PanelFrame, {0, 0, size.x, size.y}, "the page");
    const vt::Rect list = testsupport::ScreenRect(p->ScrollView);
    // At the page's own scale: less than 1 where it fits between the top bar and the banner.
    EXPECT_FLOAT_EQ(list.w, (GetParam().landscape ? 1000.f : 680.f) * p->PanelFrame->LocalScale().x);
    for (const SettingPanel::Entry& e : p->Entries) {
        // Every row in both orientations, the solver's aids included.
        EXPECT_TRUE(e.node->ActiveSelf()) << e.node->Path();
        const vt::Rect r = testsupport::ScreenRect(e.node);
        EXPECT_GE(r.x, list.x - 0.5f) << e.node->Path();
        EXPECT_LE(r.x + r.w, list.x + list.w + 0.5f) << e.node->Path();
        // Both scroll past the first screenful (landscape since the background and card-face
        // rows joined the pages); none starts above the list, and the content holds them all.
        EXPECT_GE(r.y, list.y - 0.5f) << e.node->Path();
        testsupport::ExpectInside(e.node, testsupport::ScreenRect(p->ScrollView->Child(0)), e.node->Path());
    }
    testsupport::ExpectTextsFit(p->GetNode());
    // The three screen choices share one size of words.
    const int size0 = p->BtnPortrait->Find("Text")->GetComponent<vt::Text>()->DrawnFontSize();
    for (vt::Node* n : {p->BtnLandscape, p->BtnScreenAuto})
        EXPECT_EQ(n->Find("Text")->GetComponent<vt::Text>()->DrawnFontSize(), size0);

    Click(Row("Privacy"));
    Seconds(0.4f);
    Picture("privacy");
    ASSERT_NE(PrivacyPolicyPanel::Instance(), nullptr);
    testsupport::ExpectInside(PrivacyPolicyPanel::Instance()->PanelFrame, {0, 0, size.x, size.y}, "privacy");
    testsupport::ExpectTextsFit(PrivacyPolicyPanel::Instance()->GetNode());
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingLookTest,
                         ::testing::Values(LookCase{"English", false}, LookCase{"English", true},
                                           LookCase{"German", false}, LookCase{"German", true},
                                           LookCase{"Russian", false}, LookCase{"Russian", true},
                                           LookCase{"French", false}, LookCase{"French", true},
                                           LookCase{"Spanish", false}, LookCase{"Portuguese", true},
                                           LookCase{"Italian", true}, LookCase{"Chinese", false},
                                           LookCase{"Traditional", true}),
                         testsupport::LookCaseName);

}  // namespace
