// The theme window, its grid and the built-in pickers over the real table, a real theme manager
// downloading the built content from a server on 127.0.0.1, and the real store on disk: what the
// player buys, chooses and sees on the table, what is sent to analytics, and every language on
// every screen size.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/LoadPage.h"
#include "app/MoreGameManager.h"
#include "app/PlatformSdk.h"
#include "app/ResourceLoadHelper.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "app/ui/UiKit.h"
#include "economy/Counters.h"
#include "economy/Economy.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "media/look/LookGenerator.h"
#include "media/look/SpriteCatalogue.h"
#include "panels/LookPanels.h"
#include "panels/Panels.h"
#include "panels/SettingPanel.h"
#include "panels/ThemePanel.h"
#include "results/Results.h"
#include "table/TableServices.h"
#include "tests/support/ContentHost.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"
#include "themes/ContentServer.h"
#include "themes/ThemeContent.h"
#include "themes/ThemeManager.h"
#include "themes/ThemeServices.h"

using namespace vantile;

namespace {

namespace fs = std::filesystem;

// The pictures of the pages: previews, frames, badges, tabs, coins.
bool PageArt(const look::SpriteEntry& e) { return e.directory == "Setting" && !testsupport::TableArt(e); }

// Each test gets its own copy of the host content, a data folder for downloads, a server on that
// copy and a table with the theme services installed. The usual order in a test is: set server
// faults or change host files, StartThemes, change the owned list or coins in CommonSetting, then
// Open and tap. Results are read back from three places: the live record and table sprites, the
// analytics file through Events, and the saved file through OnDisk.
class ThemePanelTest : public testsupport::TableFixture {
protected:
    // A null language leaves the device language alone; language_ records whether one was set, so
    // that the destructor knows to restore it. The pictures, content registrations, paths and host
    // address are all in place before Build makes the table.
    explicit ThemePanelTest(int width = 720, int height = 1280, const char* language = nullptr)
        : TableFixture(width, height, true, false), language_(language != nullptr) {
        if (language) {
            DeviceLanguage::SetLanguage(language);
            LanguageService::RefreshLanguage();
        }
        testsupport::UploadTableArt();
        // The pictures a choice needs are drawn when first asked for, as in the game.
        ResourceLoadHelper::EnableDrawOnDemand(std::string(VANTILE_TEST_ASSETS) + "/Fonts", "");
        // The static is drawn once per process, since drawing is the slow part, and its bitmaps
        // are uploaded again for each fixture. PageArt leaves out the sprites that count as table
        // art, which UploadTableArt has handled already.
        static const std::unique_ptr<look::LookGenerator> art = testsupport::DrawArt(PageArt);
        testsupport::UploadArt(art->Bitmaps());
        // Clips of 64 silent samples let the unlock and coin sounds be played and counted without
        // generating real audio. The check on Has keeps a clip that an earlier test in the same
        // process has already added.
        for (const char* clip : {"unlock", "addcoins"})
            if (!vt::Audio::Instance().Has(clip))
                vt::Audio::Instance().Add(clip, std::vector<int16_t>(64), 22050);
        RegisterEconomyContent();
        RegisterResultsContent();
        RegisterPanelsContent();
        PlatformSdk::SetIsDebug(false);
        // The SDK writes under the store's folder, which is where Events looks for
        // analytics.jsonl.
        PlatformSdk::Instance().Init(store.Dir());
        TableServices::Get().bannerShow = [this](bool shown) { banner = shown; };

        host = store.Dir() + "/host";
        data = store.Dir() + "/data";
        fs::create_directories(data);
        // A private copy, because tests overwrite the catalogue in it; the built content is shared
        // and has to stay as it was built.
        fs::copy(testsupport::BuiltThemeContent(), host, fs::copy_options::recursive);
        MoreGameManager::SetSaveDataPath(data);
        EXPECT_TRUE(server.Start(host));
        server.SetLogger([](const std::string&) {});
        // The address is read after Start and overridden before the manager begins its downloads,
        // so that these go to the local server.
        AppConfig::Override("WebHost", server.Url());
        InstallThemeServices();
        Build();
        SettleStart();
    }
    // The order matters: saves are finished and the web client is shut down while the manager
    // still exists, then its node is destroyed, and the server stops after that. Taken the other
    // way round, a running download could lose its server or report to a manager that is gone. The
    // path, overrides and draw-on-demand are global and would leak into the next test.
    ~ThemePanelTest() override {
        // The manager can be null here, since some tests never call StartThemes.
        if (ThemeManager* m = ThemeManager::Instance()) {
            m->FinishSaves();
            vt::WebClient::Instance().Shutdown();
            vt::Node::DestroyImmediate(m->GetNode());
        }
        ThemeManager::ResetInstance();
        server.Stop();
        MoreGameManager::SetSaveDataPath("");
        AppConfig::ResetOverrides();
        PlatformSdk::Instance().Shutdown();
        ResourceLoadHelper::DisableDrawOnDemand();
        testsupport::ForgetTableArt();
        if (!language_) return;
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }

    // The game's start of the manager, and frames until every download has ended.
    void StartThemes() {
        // Downloads run inside this call, so a fault or a changed host file has to be set up
        // before it. When it returns, the files that could be fetched are in the data folder.
        LoadPage::StartUpServices().themeManager();
        RunUntilIdle();
    }
    // Runs frames until catalogue, packages and thumbnails have stopped downloading and the web
    // client has no request pending. The loop is bounded at 3000 frames, so a download that never
    // ends cannot hang the test program.
    void RunUntilIdle() {
        ThemeManager* m = ThemeManager::Instance();
        ASSERT_NE(m, nullptr);
        auto idle = [m] {
            return !m->Downloading() && !m->ThumbnailDownloading() &&
                   vt::WebClient::Instance().PendingCount() == 0;
        };
        // Five idle frames in a row are needed, because one finished download may lead to another
        // a frame later. With idle, idle, busy the count goes 1, 2, 0 and starts again.
        int quiet = 0;
        for (int i = 0; i < 3000 && quiet < 5; ++i) {
            Frame();
            quiet = idle() ? quiet + 1 : 0;
            // Frames are stepped much faster than real time, while the server answers in real
            // time. The short sleep while busy gives it a chance: 3000 busy frames last at least
            // 0.6 seconds.
            if (!idle()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Files are written to disk before the test goes on, and two more frames let the game act
        // on them.
        m->FinishSaves();
        Frame(2);
    }
    // Needs a started manager with a catalogue in force; both pointers are followed unchecked.
    static const ThemeConfig& Catalogue() { return *ThemeManager::Instance()->CurrenConfig(); }
    // Marks themes as bought in the live record, without paying and without saving. The list is
    // indexed by theme id and grows to fit: Own({0, 2}) on an empty list gives three entries,
    // true, false, true.
    static void Own(std::initializer_list<int> ids) {
        auto& list = CommonSetting::Instance().ThemeUnlockList;
        if (!list) list.emplace();
        for (int id : ids) {
            if (list->size() <= static_cast<size_t>(id)) list->resize(static_cast<size_t>(id) + 1);
            (*list)[static_cast<size_t>(id)] = true;
        }
    }

    // Opened with the bar's Themes button, through the pointer.
    ThemePanel* Open() {
        // A missing button is reported with EXPECT and a null return, because ASSERT cannot be
        // used in a function that returns a value. Callers therefore assert on the result.
        vt::Node* bar = table->GetNode()->GetScene()->FindRoot("UIParent");
        vt::Node* button = bar ? bar->Find("Bottom/btnMoreGame") : nullptr;
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        Tap(testsupport::ScreenRect(button).Center());
        Seconds(0.6f);
        return ThemePanel::Instance();
    }
    // The grid lives on the first tab. Null when the window is closed or the page is not there, so
    // a test can assert instead of crashing.
    ThemePanel3* Grid() {
        ThemePanel* w = ThemePanel::Instance();
        vt::Node* page = w ? w->SubPanelList[0] : nullptr;
        return page ? page->GetComponent<ThemePanel3>() : nullptr;
    }
    // Null when the grid has no tile at that index, which is the case before the catalogue has
    // arrived.
    ThemeElement* Tile(int i) {
        ThemePanel3* g = Grid();
        return g && i < static_cast<int>(g->ThemeElementList.size())
                   ? g->ThemeElementList[static_cast<size_t>(i)]
                   : nullptr;
    }
    // The built-in pickers: tab 1 holds the backgrounds and tab 2 the card faces. Null while the
    // window is closed or the tab's slot is empty.
    LookListPanel* Page(int tab) {
        ThemePanel* w = ThemePanel::Instance();
        vt::Node* page = w ? w->SubPanelList[static_cast<size_t>(tab)] : nullptr;
        return page ? page->GetComponent<LookListPanel>() : nullptr;
    }
    // A press and release at the middle of the node, through the pointer; the list is dragged
    // first when the node lies outside its visible part.
    void Click(vt::Node* n) {
        // A failed ASSERT here ends only this helper; the calling test carries on to its next
        // line.
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->ActiveInHierarchy()) << n->Path();
        ScrollTo(n);
        // The rectangle is measured after the scroll, because dragging the list has moved the
        // node.
        Tap(testsupport::ScreenRect(n).Center());
        Seconds(0.3f);
    }
    // Finds the nearest ancestor with a ScrollView and does nothing for a node outside a list,
    // such as a tab or the close button. Only the vertical position is looked at.
    void ScrollTo(vt::Node* n) {
        vt::Node* list = n->Parent();
        while (list && !list->GetComponent<vt::ScrollView>()) list = list->Parent();
        if (!list) return;
        const vt::Rect view = testsupport::ScreenRect(list);
        // The position is measured again after each drag, as one drag may fall short; after four
        // the helper stops trying.
        for (int tries = 0; tries < 4; ++tries) {
            const vt::Rect r = testsupport::ScreenRect(n);
            // Screen y grows downwards, so a positive value is the number of pixels that stick out
            // past that edge. For a view from 200 to 800 and a node from 780 to 880, below is 80
            // and above is -580.
            const float below = r.y + r.h - (view.y + view.h), above = view.y - r.y;
            if (below <= 0 && above <= 0) return;
            // The finger moves against the overhang, 20 pixels further than needed: with below at
            // 80 it goes up by 100, and with above at 80 it goes down by 100.
            const vt::Vec2 from = view.Center(),
                           to = from - vt::Vec2{0, below > 0 ? below + 20 : -(above + 20)};
            Press(from);
            Frame();
            // Ten small moves, a frame apart, make the gesture a drag and not a jump.
            for (int i = 1; i <= 10; ++i) {
                MoveTo(from + (to - from) * (i / 10.f));
                Frame();
            }
            // Holding still before the release takes the speed out of the gesture, so the list
            // stays where the finger left it instead of flinging on.
            Frame(5);
            Release(to);
            Seconds(0.5f);
        }
    }
    // Closes through the button as a player does. The two extra frames let the window go away, so
    // tests may check Instance() for null right after.
    void Close() {
        ThemePanel* w = ThemePanel::Instance();
        ASSERT_NE(w, nullptr);
        Click(w->GetNode()->Find("Panel/btnClose"));
        Frame(2);
    }

    // The analytics record as written.
    std::vector<std::map<std::string, int>> Events(const std::string& name) const {
        // Returns one map per matching event, in the order written, so comparing the whole vector
        // also checks that nothing was sent twice.
        std::vector<std::map<std::string, int>> out;
        std::ifstream in(store.Dir() + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a line that does not parse comes back as discarded and
            // is skipped.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || j.value("name", "") != name) continue;
            std::map<std::string, int> params;
            // Only whole-number parameters are kept; text parameters do not appear in the maps
            // that tests compare.
            for (auto& [k, v] : j["params"].items())
                if (v.is_number_integer()) params[k] = v.get<int>();
            out.push_back(params);
        }
        return out;
    }
    // Opens the file afresh instead of asking the live Prefs, so a choice that is still only in
    // memory does not show. A record that cannot be decrypted or read gives the defaults, the same
    // as a store without one.
    CommonSetting OnDisk() {
        auto file = vt::Prefs::OpenFile(store.StorePath());
        auto xml = Security::Decrypt(file->GetString("CommonSetting"));
        if (!xml) return CommonSetting();
        auto record = SerializerHelper::Deserialize<CommonSetting>(*xml);
        return record ? *record : CommonSetting();
    }
    vt::SpritePtr TableBackground() { return table->View().GameBg->GetSprite(); }
    // The last card of the column, which lies on top. The column must not be empty, so tests deal
    // before calling this.
    vt::SpritePtr FaceOf(int column) {
        PokerCard* card = table->DealCardsTotalList[column].back();
        return card->CardBgSprite->GetSprite();
    }

    // The last value the table's banner callback received.
    bool banner = false;
    // host is the folder the server publishes and data the one the manager downloads into.
    // Changing the first affects a later download; changing the second acts as if a file had
    // already arrived.
    std::string host, data;
    ContentServer server;

private:
    bool language_ = false;
};

// Two visits: one that only looks around, then one that changes the background. The comparison
// with the exact event list proves that neither id nor face is sent along with bg.
TEST_F(ThemePanelTest, ClosingWithoutAChangeSendsNothingAndABackgroundAloneSendsBg) {
    DealAndWait(3);
    StartThemes();
    ThemePanel* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Shown());
    EXPECT_EQ(w->SelectedTab(), 0);
    EXPECT_TRUE(banner);
    // The open window's coin display is the current counter of the game root, and closing must
    // take it away again, or the root would keep a pointer to a destroyed counter.
    EXPECT_EQ(AppGameRoot::Instance()->PeekUserCoin(), static_cast<CoinCounter*>(w->UserCoinElement_));
    // Switching tabs and back is no change.
    Click(w->BtnAllList[1]->GetNode());
    Click(w->BtnAllList[0]->GetNode());
    Close();
    EXPECT_EQ(ThemePanel::Instance(), nullptr);
    EXPECT_FALSE(banner);
    EXPECT_EQ(AppGameRoot::Instance()->PeekUserCoin(), static_cast<CoinCounter*>(nullptr));
    EXPECT_TRUE(Events("Theme_Use").empty());

    w = Open();
    ASSERT_NE(w, nullptr);
    Click(w->BtnAllList[1]->GetNode());
    ASSERT_NE(Page(1), nullptr);
    Click(Page(1)->Items[7]);
    EXPECT_EQ(CommonSetting::Instance().Background, 7);
    // On the table at once, before the window closes.
    EXPECT_EQ(TableBackground(), vt::SpriteRegistry::Instance().Get("Textures/GameScreen", "background_7"));
    // The choice is already live and visible but not yet saved; the store is written when the
    // window closes.
    EXPECT_NE(OnDisk().Background, 7);
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(ThemePanel::Instance(), nullptr);
    EXPECT_EQ(Events("Theme_Use"), (std::vector<std::map<std::string, int>>{{{"bg", 7}}}));
    EXPECT_EQ(OnDisk().Background, 7);
}

// Follows one tile through locked, one coin short, bought and chosen. Buying and choosing are
// separate steps, so the table's sprites are compared before and after each.
TEST_F(ThemePanelTest, UnlockingNeedsThePriceAndLeavesTheLookUntilTheTileIsTapped) {
    DealAndWait(3);
    StartThemes();
    const int price = Catalogue().ThemeItemList[1].Price;
    CommonSetting::Instance().Coin = price - 1;
    ASSERT_NE(Open(), nullptr);
    ThemeElement* tile = Tile(1);
    ASSERT_NE(tile, nullptr);
    // The value 2 means the theme's files are ready, whether or not it is bought; a tile still
    // downloading shows 1.
    EXPECT_EQ(tile->showsuccess, 2);
    EXPECT_TRUE(tile->BtnUnlock->ActiveInHierarchy());
    EXPECT_FALSE(tile->Btn->Interactable());
    EXPECT_EQ(tile->PriceText->GetText(), std::to_string(price));

    // One coin short: the shop, and nothing spent.
    Click(tile->BtnUnlock);
    Seconds(0.5f);
    EXPECT_NE(table->GetNode()->GetScene()->FindRoot("ShopPanel"), nullptr);
    EXPECT_EQ(CommonSetting::Instance().Coin, price - 1);
    EXPECT_FALSE(tile->Bought());
    EXPECT_TRUE(Events("Theme_Unlock").empty());
    engine->InjectBackKey();
    Seconds(0.5f);
    EXPECT_EQ(table->GetNode()->GetScene()->FindRoot("ShopPanel"), nullptr);
    ASSERT_NE(ThemePanel::Instance(), nullptr) << "the back key closed only the shop";

    // Exactly the price: bought, paid, and the table as it was.
    CommonSetting::Instance().Coin = price;
    // Taken before the purchase, to compare with the table after it.
    const vt::SpritePtr background = TableBackground(), face = FaceOf(0);
    // Clears earlier plays, so the count of 1 below belongs to this purchase alone.
    vt::Audio::Instance().ClearRecord();
    Click(tile->BtnUnlock);
    EXPECT_EQ(CommonSetting::Instance().Coin, 0);
    EXPECT_TRUE(tile->Bought());
    EXPECT_EQ(vt::Audio::Instance().PlayCount("unlock"), 1);
    EXPECT_EQ(Events("Theme_Unlock"), (std::vector<std::map<std::string, int>>{{{"id", 1}}}));
    EXPECT_EQ(Events("Economy_cost"),
              (std::vector<std::map<std::string, int>>{{{"r1", price}, {"place", 7}}}));
    EXPECT_FALSE(tile->BtnUnlock->ActiveInHierarchy());
    EXPECT_TRUE(tile->Btn->Interactable());
    // -1 means that no theme is chosen and the built-in look applies.
    EXPECT_EQ(CommonSetting::Instance().ThemeIndex, -1);
    EXPECT_EQ(TableBackground(), background);
    EXPECT_EQ(FaceOf(0), face);
    EXPECT_FALSE(Grid()->SelectBgImage->ActiveSelf());
    // Paid and bought are stored together at once.
    EXPECT_EQ(OnDisk().Coin, 0);
    // An ASSERT, because the next line reads through the optional.
    ASSERT_TRUE(OnDisk().ThemeUnlockList.has_value());
    EXPECT_TRUE(OnDisk().ThemeUnlockList->at(1));

    // The tile chooses it: the theme's faces and background on the table, the frame on the tile.
    Click(tile->GetNode());
    EXPECT_EQ(CommonSetting::Instance().ThemeIndex, 1);
    EXPECT_NE(TableBackground(), background);
    ASSERT_NE(TableBackground(), nullptr);
    // Differing from the old background is not enough; this also rules out a fall back to the
    // first built-in one.
    EXPECT_NE(TableBackground(), vt::SpriteRegistry::Instance().Get("Textures/GameScreen", "background_0"));
    PokerCard* card = table->DealCardsTotalList[0].back();
    // A theme's faces are looked up by suit name followed by card number, so the expected sprite
    // is built from the very card on the table.
    EXPECT_EQ(FaceOf(0), ThemeManager::Instance()->GetCardFace(std::string(rules::SuitName(card->CardSuit)) +
                                                               std::to_string(card->CardNumber)));
    EXPECT_NE(FaceOf(0), face);
    EXPECT_TRUE(Grid()->SelectBgImage->ActiveSelf());
    EXPECT_EQ(Grid()->SelectBgImage->AnchoredPosition(), tile->GetNode()->AnchoredPosition());
    Close();
    EXPECT_EQ(Events("Theme_Use"), (std::vector<std::map<std::string, int>>{{{"id", 1}}}));
    EXPECT_EQ(OnDisk().ThemeIndex, 1);
}

// A theme and the built-in looks exclude each other: the pickers show no frame while a theme is
// on, and choosing a face sets ThemeIndex back to -1.
TEST_F(ThemePanelTest, WithAThemeChosenTheBuiltInPagesShowNoFrameAndAChoiceThereEndsIt) {
    DealAndWait(3);
    StartThemes();
    Own({0, 2});
    ThemePanel* w = Open();
    ASSERT_NE(w, nullptr);
    Click(Tile(2)->GetNode());
    ASSERT_EQ(CommonSetting::Instance().ThemeIndex, 2);
    EXPECT_EQ(ThemeManager::Instance()->CurrentThemeIndex(), 2);
    const vt::SpritePtr themed = FaceOf(1);
    for (int tab : {1, 2}) {
        Click(w->BtnAllList[static_cast<size_t>(tab)]->GetNode());
        ASSERT_NE(Page(tab), nullptr);
        EXPECT_FALSE(Page(tab)->Selection->ActiveSelf()) << tab;
    }
    // Card faces, first item: set 0, the theme ended, its package let go, the table built-in.
    Click(Page(2)->Items[0]);
    EXPECT_EQ(CommonSetting::Instance().CardFace, 0);
    EXPECT_EQ(CommonSetting::Instance().ThemeIndex, -1);
    EXPECT_EQ(ThemeManager::Instance()->CurrentThemeIndex(), -1);
    EXPECT_TRUE(Page(2)->Selection->ActiveSelf());
    PokerCard* card = table->DealCardsTotalList[1].back();
    // The built-in face has its own naming, card_ plus suit and number, unlike the key used for a
    // theme's faces.
    EXPECT_EQ(FaceOf(1),
              ResourceLoadHelper::GetSpriteByName(
                  "GameScreen", "card_" + std::string(look::kSuitNames[static_cast<int>(card->CardSuit)]) +
                                    std::to_string(card->CardNumber)));
    EXPECT_NE(FaceOf(1), themed);
    EXPECT_EQ(TableBackground(), vt::SpriteRegistry::Instance().Get("Textures/GameScreen", "background_0"));
    // The grid has no frame any more either.
    Click(w->BtnAllList[0]->GetNode());
    EXPECT_FALSE(Grid()->SelectBgImage->ActiveSelf());
    Close();
    const auto uses = Events("Theme_Use");
    // Chosen and ended in one visit, the theme is as it was: only the faces changed.
    ASSERT_EQ(uses.size(), 1u);
    // The event reports the difference between opening and closing, not the taps between.
    // ThemeIndex went -1, 2, -1 and so sends no id, while the face did change and is sent as 0.
    EXPECT_EQ(uses[0], (std::map<std::string, int>{{"face", 0}}));
}

TEST_F(ThemePanelTest, TheSettingsOpenThePickersAndTheirFirstFaceIsSetZero) {
    DealAndWait(3);
    StartThemes();
    // Set straight in the record, so that the picker opens with a theme on without a visit to the
    // grid.
    CommonSetting::Instance().ThemeIndex = 0;
    Own({0});
    vt::Node* bar = table->GetNode()->GetScene()->FindRoot("UIParent");
    Click(bar->Find("Bottom/btnSetting"));
    SettingPanel* settings = SettingPanel::Instance();
    ASSERT_NE(settings, nullptr);
    vt::Node* row = settings->GetNode()->Find("Panel/List/Content/CardFace");
    ASSERT_NE(row, nullptr) << "the row is there once its page is";
    ASSERT_NE(settings->GetNode()->Find("Panel/List/Content/Background"), nullptr);
    Click(row);
    CardFacePanel* faces = CardFacePanel::Instance();
    ASSERT_NE(faces, nullptr);
    // The picker has to be drawn above the settings that opened it, since both stay on screen.
    EXPECT_GT(faces->GetNode()->GetComponent<vt::Canvas>()->sortingOrder,
              settings->GetNode()->GetComponent<vt::Canvas>()->sortingOrder);
    EXPECT_FALSE(faces->Selection->ActiveSelf());
    // OnClick counts from 1 while CardFace and Items count from 0: OnClick(1) chooses set 0 and
    // frames Items[0], OnClick(5) chooses set 4 and frames Items[4].
    faces->OnClick(1);
    EXPECT_EQ(CommonSetting::Instance().CardFace, 0);
    EXPECT_EQ(CommonSetting::Instance().ThemeIndex, -1);
    EXPECT_EQ(faces->Selection->AnchoredPosition(), faces->Items[0]->AnchoredPosition());
    // Every built-in set is listed, the four-colour and large-index faces last.
    ASSERT_EQ(faces->Items.size(), 5u);
    faces->OnClick(4);
    EXPECT_EQ(CommonSetting::Instance().CardFace, 3);
    faces->OnClick(5);
    EXPECT_EQ(CommonSetting::Instance().CardFace, 4);
    EXPECT_EQ(faces->Selection->AnchoredPosition(), faces->Items[4]->AnchoredPosition());
    faces->OnClick(1);
    // Its close index and the back key hide it; the settings stay and store the choice.
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(CardFacePanel::Instance(), nullptr);
    EXPECT_TRUE(settings->Shown());
    // Closing the picker does not save; the choice reaches the disk when the settings page closes,
    // as checked at the end.
    EXPECT_NE(OnDisk().CardFace, 0);
    Click(settings->GetNode()->Find("Panel/List/Content/Background"));
    BackGroundPanel* backgrounds = BackGroundPanel::Instance();
    ASSERT_NE(backgrounds, nullptr);
    // Background is used as an index into Items without any shift.
    EXPECT_EQ(
        backgrounds->Selection->AnchoredPosition(),
        backgrounds->Items[static_cast<size_t>(CommonSetting::Instance().Background)]->AnchoredPosition());
    Click(backgrounds->GetNode()->Find("Panel/btnClose"));
    EXPECT_EQ(BackGroundPanel::Instance(), nullptr);
    Click(settings->GetNode()->Find("Panel/btnClose"));
    EXPECT_EQ(OnDisk().CardFace, 0);
    EXPECT_EQ(OnDisk().ThemeIndex, -1);
}

// Seven tiles in two columns need four rows, the last one holding a single tile. At 260 units a
// row that is 1040, and the content adds 40 more.
TEST_F(ThemePanelTest, SevenThemesGiveFourRowsAndAContentOf1080) {
    ThemeConfig seven = ThemeCatalogue();
    ThemeItem extra = seven.ThemeItemList[0];
    // The size before the push gives id 6 at position 6. Ids have to match positions, because
    // tiles and the unlock list are both addressed by them.
    extra.Id = static_cast<int>(seven.ThemeItemList.size());
    extra.NameEN = extra.NameCN = "Extra";
    seven.ThemeItemList.push_back(extra);
    ASSERT_EQ(seven.ThemeItemList.size(), 7u);
    // Replaces the catalogue on the server before the manager starts. The file holds the XML as
    // reversed text, so it has to be written through ReverseText.
    std::ofstream(host + "/Android/ssf/themeconfig", std::ios::binary | std::ios::trunc)
        << ReverseText(seven.ToXml());
    StartThemes();
    ASSERT_NE(Open(), nullptr);
    ThemePanel3* g = Grid();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->ThemeElementList.size(), 7u);
    EXPECT_FLOAT_EQ(g->Content->Size().y, 1080);
    const vt::Vec2 origin = g->TempThemeElement->AnchoredPosition();
    for (int i = 0; i < 7; ++i) {
        // The remainder picks the column and the quotient the row, with y going down in negative
        // steps: tile 5 is in column 1 of row 2, at 334 and -520 from the template.
        const vt::Vec2 expected = origin + vt::Vec2{i % 2 ? 334.f : 0.f, -260.f * static_cast<float>(i / 2)};
        EXPECT_EQ(Tile(i)->GetNode()->AnchoredPosition(), expected) << i;
    }
    EXPECT_FALSE(g->TempThemeElement->ActiveSelf());
    // The last row lies inside the content: the list scrolls to it.
    const vt::Rect last = testsupport::ScreenRect(Tile(6)->GetNode()),
                   content = testsupport::ScreenRect(g->Content);
    EXPECT_LE(last.y + last.h, content.y + content.h);
}

TEST_F(ThemePanelTest, ADownloadingTileCannotBeChosenAndTurnsReadyWithinASecondOfItsFile) {
    DealAndWait(3);
    const std::string package = ThemeCatalogue().ThemeItemList[3].ABName;
    // The fault is set before the start, so this one package fails while its theme's other files
    // arrive.
    server.SetFault(package, ContentServer::Fault::NotFound);
    StartThemes();
    Own({3});
    ASSERT_NE(Open(), nullptr);
    // Longer than a second, so that the tile has looked at its files at least once.
    Seconds(1.2f);
    ThemeElement* tile = Tile(3);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->showsuccess, 1);
    EXPECT_TRUE(tile->LoadingImage->ActiveInHierarchy());
    // 2 of 3 is 66.7 percent, shown rounded.
    EXPECT_EQ(tile->ProgressText->GetText(), "67%") << "two of the three files are here";
    EXPECT_FALSE(tile->Btn->Interactable());
    // Calls the handler directly, past the disabled button, to check that the handler itself
    // refuses a theme that is not ready.
    tile->OnClick();
    EXPECT_EQ(CommonSetting::Instance().ThemeIndex, -1);

    // Put into the data folder by hand with no download running: the tile has to notice the file
    // on disk by itself.
    fs::copy_file(host + "/Android/ssf/2021/ab/" + package, data + "/2021/ab/" + package);
    Seconds(1.1f);
    EXPECT_EQ(tile->showsuccess, 2);
    EXPECT_FALSE(tile->LoadingImage->ActiveInHierarchy());
    EXPECT_TRUE(tile->Btn->Interactable());
    Click(tile->GetNode());
    EXPECT_EQ(CommonSetting::Instance().ThemeIndex, 3);
}

// The window must open even when no catalogue could be fetched. The grid then keeps its waiting
// text and looks again about once a second.
TEST_F(ThemePanelTest, WithoutACatalogueTheGridWaitsAndBuildsItselfWhenOneComes) {
    server.SetFault("themeconfig", ContentServer::Fault::ServerError);
    StartThemes();
    ASSERT_NE(Open(), nullptr);
    ThemePanel3* g = Grid();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->iteminit);
    EXPECT_TRUE(g->WaitingText->ActiveInHierarchy());
    EXPECT_FALSE(g->SelectBgImage->ActiveSelf());
    // A catalogue in force later (the cache of a later start): the grid within a second.
    server.SetFault("", ContentServer::Fault::None);
    // The manager's cached catalogue in the data folder, in the same reversed form as on the host.
    std::ofstream(data + "/ThemeConfig", std::ios::binary | std::ios::trunc)
        << ReverseText(ThemeCatalogue().ToXml());
    // Without the stored time of the last check, Init treats the catalogue as due for checking
    // again.
    vt::Prefs::Instance().DeleteKey(ThemeManager::CheckTimeKey);
    ThemeManager::Instance()->Init();
    RunUntilIdle();
    Seconds(1.1f);
    EXPECT_TRUE(g->iteminit);
    EXPECT_EQ(g->ThemeElementList.size(), ThemeCatalogue().ThemeItemList.size());
    EXPECT_FALSE(g->WaitingText->ActiveInHierarchy());
}

// Every language on the phone and tablet screens: the window and its pages inside the screen,
// below the table's top bar and above the banner's strip, each text in its box.
struct ScreenCase {
    // The window size in pixels; a width greater than the height means landscape.
    int width, height;
    const char* language;
};
// Gives names such as English_800x450 for both the tests and the pictures. Only letters, digits
// and underscores appear, as GoogleTest requires of parameter names.
std::ostream& operator<<(std::ostream& os, const ScreenCase& c) {
    return os << c.language << "_" << c.width << "x" << c.height;
}

class ThemeLookTest : public ThemePanelTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // GetParam may be used here, as GoogleTest sets the parameter before it constructs the
    // fixture.
    ThemeLookTest() : ThemePanelTest(GetParam().width, GetParam().height, GetParam().language) {}
    void Picture(const std::string& step) {
        std::ostringstream name;
        name << "themes_" << GetParam() << "_" << step;
        testsupport::KeepShot(*engine, name.str());
    }
    // The room between the top bar and the banner's strip, in screen pixels.
    vt::Rect Room() {
        const vt::Vec2 screen = vt::Screen::Instance().Size();
        const bool landscape = screen.x > screen.y;
        const float ppu = vt::UiSystem::PixelsPerUnit(table->GetNode());
        float top = 0;
        // Walks the top bar for the lowest edge of anything drawn. Hidden branches are skipped
        // whole, and nodes without a graphic are not counted, because a plain container may be
        // larger than what is seen.
        std::function<void(const vt::Node*)> bar = [&](const vt::Node* n) {
            if (!n->ActiveInHierarchy()) return;
            if (n->GetComponent<vt::Graphic>()) {
                const vt::Rect r = testsupport::ScreenRect(n);
                top = std::max(top, r.y + r.h);
            }
            for (size_t i = 0; i < n->ChildCount(); ++i) bar(n->Child(i));
        };
        bar(table->View().TopUI);
        // The banner's strip is given in design units, 80 in landscape and 110 in portrait, and
        // converted to pixels. At one pixel per unit, a landscape screen 720 high has its room end
        // at 640.
        const float bottom = screen.y - (landscape ? 80.f : 110.f) * ppu;
        return {0, top, screen.x, bottom - top};
    }
    void Check(vt::Node* frame, const std::string& what) {
        testsupport::ExpectInside(frame, Room(), what);
        testsupport::ExpectTextsFit(frame);
    }
};

// With a catalogue: tiles of every kind between the bars with their words whole, and each
// picker's previews across its list (the bare window, its tabs and the pickers alone are in the
// look test over every panel).
TEST_P(ThemeLookTest, TheWindowAndItsPagesFitBetweenTheBarsWithTheirWordsWhole) {
    // A tile of each kind: chosen, bought and ready, locked, still downloading.
    const std::string package = ThemeCatalogue().ThemeItemList[3].ABName;
    server.SetFault(package, ContentServer::Fault::NotFound);
    StartThemes();
    // Together with the failed package and the index below this gives tile 0 chosen, 1 bought, 2
    // locked and 3 downloading.
    Own({0, 1});
    CommonSetting::Instance().ThemeIndex = 0;
    ThemePanel* w = Open();
    ASSERT_NE(w, nullptr);
    // Gives the tiles time for their check of the files, so that tile 3 shows its loading picture.
    Seconds(1.2f);
    Picture("themes");
    Check(w->PanelFrame, "the theme window");
    EXPECT_TRUE(Tile(3)->LoadingImage->ActiveInHierarchy());
    EXPECT_TRUE(Grid()->SelectBgImage->ActiveInHierarchy());
    for (int tab : {1, 2}) {
        Click(w->BtnAllList[static_cast<size_t>(tab)]->GetNode());
        Seconds(0.3f);
        Picture(tab == 1 ? "backgrounds" : "card_faces");
        Check(w->PanelFrame, "the theme window");
        const vt::Rect list = testsupport::ScreenRect(Page(tab)->ScrollView);
        // Every preview lies across the list, none cut at its sides.
        for (vt::Node* item : Page(tab)->Items) {
            const vt::Rect r = testsupport::ScreenRect(item);
            // Half a pixel of tolerance absorbs rounding when units are scaled to pixels.
            EXPECT_GE(r.x, list.x - 0.5f) << item->Path();
            EXPECT_LE(r.x + r.w, list.x + list.w + 0.5f) << item->Path();
        }
    }
    Close();
}

// Nine languages on five screens make 45 cases.
std::vector<ScreenCase> AllScreens() {
    std::vector<ScreenCase> out;
    for (const char* language : {"English", "German", "Russian", "French", "Spanish", "Portuguese", "Italian",
                                 "Chinese", "Traditional"})
        for (auto [w, h] : {std::pair{800, 450}, {720, 1280}, {1280, 720}, {1536, 2048}, {2048, 1536}})
            out.push_back({w, h, language});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ThemeLookTest, ::testing::ValuesIn(AllScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             std::ostringstream s;
                             s << param.param;
                             return s.str();
                         });

}  // namespace

// The catalogue names a theme in English and in Chinese: the Chinese name in the two Chinese
// languages, the English one in every other (a Russian or German player reads no Chinese).
TEST_F(ThemePanelTest, TilesNameTheThemeInEnglishOutsideTheChineseLanguages) {
    StartThemes();
    ASSERT_NE(Open(), nullptr);
    ThemeElement* tile = Tile(0);
    ASSERT_NE(tile, nullptr);
    const ThemeItem& item = Catalogue().ThemeItemList[0];
    // If both names were equal, the checks below would pass whatever the tile showed.
    ASSERT_NE(item.NameEN, item.NameCN);
    const std::pair<const char*, bool> cases[] = {
        {"English", false}, {"Russian", false}, {"German", false}, {"Chinese", true}, {"Traditional", true}};
    for (const auto& [language, chinese] : cases) {
        DeviceLanguage::SetLanguage(language);
        LanguageService::RefreshLanguage();
        // The name is picked in Init, so the tile is initialised again after each change of
        // language.
        tile->Init(item.Id);
        EXPECT_EQ(tile->NameText->GetText(), chinese ? item.NameCN : item.NameEN) << language;
    }
    // This fixture was made without a language, so its destructor does not restore one and the
    // test must do it.
    DeviceLanguage::Reset();
    LanguageService::RefreshLanguage();
}

// A catalogue downloaded again while the window is open replaces the one in force: the tiles
// keep their own copy of their theme and go on working.
TEST_F(ThemePanelTest, TilesOutliveACatalogueReplacedWhileTheWindowIsOpen) {
    StartThemes();
    ASSERT_NE(Open(), nullptr);
    ThemeElement* tile = Tile(1);
    ASSERT_NE(tile, nullptr);
    // Read from the tile's own copy, which must still be valid after the manager has replaced its
    // catalogue.
    const int price = tile->data->Price;
    vt::Prefs::Instance().DeleteKey(ThemeManager::CheckTimeKey);
    ThemeManager::Instance()->Init();
    RunUntilIdle();
    CommonSetting::Instance().Coin = price;
    Click(tile->BtnUnlock);
    EXPECT_TRUE(tile->Bought());
    EXPECT_EQ(CommonSetting::Instance().Coin, 0);
    // The new catalogue names the same theme at this position, so the old tile still agrees with
    // it.
    EXPECT_EQ(tile->NameText->GetText(), Catalogue().ThemeItemList[1].NameEN);
}

// Turned while open, the window, its tabs and the grid take the landscape widths.
TEST_F(ThemePanelTest, TheWindowFollowsATurn) {
    StartThemes();
    ThemePanel* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(Grid()->ScrollView->Size().x, 680);
    // The device turns while the window is open; the half second lets the layout settle before it
    // is measured.
    engine->SetScreenSize(1280, 720);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(w->PageArea->Size().x, 1000);
    EXPECT_FLOAT_EQ(Grid()->ScrollView->Size().x, 1000);
    const vt::Vec2 screen = vt::Screen::Instance().Size();
    testsupport::ExpectInside(w->PanelFrame, {0, 0, screen.x, screen.y}, "the window");
    // The second tab is opened after the turn and has to take the landscape width as well.
    Click(w->BtnAllList[1]->GetNode());
    EXPECT_FLOAT_EQ(Page(1)->ScrollView->Size().x, 1000);
}

// The backgrounds page lets go of the pictures it drew that nothing shows any more.
TEST_F(ThemePanelTest, ClosingTheBackgroundPageReleasesThePicturesLeftBehind) {
    // Shows the picker by itself, without the theme window or a started manager.
    BasePanel* page = NewGamePage::ShowPanel(BackGroundPanel::TemplatePath);
    ASSERT_NE(page, nullptr);
    Seconds(0.5f);
    auto* backgrounds = static_cast<BackGroundPanel*>(page);
    Click(backgrounds->Items[7]);
    ASSERT_TRUE(vt::SpriteRegistry::Instance().Has("Textures/GameScreen", "background_7"));
    Click(backgrounds->Items[8]);
    EXPECT_EQ(TableBackground(), vt::SpriteRegistry::Instance().Get("Textures/GameScreen", "background_8"));
    engine->InjectBackKey();
    Frame(3);
    EXPECT_EQ(BackGroundPanel::Instance(), nullptr);
    // A background is drawn as two pictures, the plain one and one ending in _h, and both have to
    // be released. Number 8 keeps its pair because the table still shows it.
    EXPECT_FALSE(vt::SpriteRegistry::Instance().Has("Textures/GameScreen", "background_7"));
    EXPECT_FALSE(vt::SpriteRegistry::Instance().Has("Textures/GameScreen", "background_7_h"));
    EXPECT_TRUE(vt::SpriteRegistry::Instance().Has("Textures/GameScreen", "background_8"));
    EXPECT_TRUE(vt::SpriteRegistry::Instance().Has("Textures/GameScreen", "background_8_h"));
    // Chosen again, it is drawn again.
    BackGroundPanel* again =
        static_cast<BackGroundPanel*>(NewGamePage::ShowPanel(BackGroundPanel::TemplatePath));
    ASSERT_NE(again, nullptr);
    Seconds(0.5f);
    Click(again->Items[7]);
    EXPECT_EQ(TableBackground(), vt::SpriteRegistry::Instance().Get("Textures/GameScreen", "background_7"));
    // The comparison above would also hold if both sides were null, so this makes sure a picture
    // is really there.
    EXPECT_NE(TableBackground(), nullptr);
}
