// Themes as a player meets them, through the real binary on a data folder of its own, with the
// built content served on 127.0.0.1: the bar's Themes button, a theme unlocked with coins and
// chosen, the table changing at once and keeping the theme at the next start, and the built-in
// choices of the settings.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/ContentHost.h"
#include "tests/support/GameRun.h"
#include "themes/ContentServer.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

// A screenshot's pixels as RGBA.
struct Picture {
    explicit Picture(const std::string& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        EXPECT_NE(loaded, nullptr) << png;
        if (!loaded) return;
        s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
    const uint8_t* At(int x, int y) const {
        return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    }
    SDL_Surface* s = nullptr;
};

// The mean difference of two screenshots over a box, per pixel, summed over red, green and blue.
double Difference(const std::string& a, const std::string& b, int x, int y, int w, int h) {
    const Picture pa(a), pb(b);
    if (!pa.s || !pb.s) return -1;
    double sum = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            for (int c = 0; c < 3; ++c) sum += std::abs(pa.At(i, j)[c] - pb.At(i, j)[c]);
    return sum / (static_cast<double>(w) * h);
}

class ThemesRun : public testsupport::GameRun {
protected:
    ThemesRun() {
        host = store.Dir() + "/host";
        std::filesystem::copy(testsupport::BuiltThemeContent(), host,
                              std::filesystem::copy_options::recursive);
        server.SetLogger([this](const std::string& line) {
            std::lock_guard hold(linesLock);
            lines.push_back(line);
        });
        EXPECT_TRUE(server.Start(host));
    }
    // A returning player with coins for one theme and a little more.
    void StorePlayer(long long coins) {
        testsupport::ForgetRecords();
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = true;
        player.MagicGuide = true;
        ASSERT_TRUE(player.Save());
        CommonSetting::Instance().Coin = coins;
        ASSERT_TRUE(CommonSetting::Instance().Save());
        ASSERT_TRUE(vt::Prefs::Instance().Save());
        testsupport::ForgetRecords();
    }
    RunResult PlayThemes(const std::string& script) {
        return Play(script, "--deal 5 --set WebHost=" + server.Url());
    }
    // Kept in VANTILE_LOOK_OUT when that is set, to be looked at.
    std::string Shot(const std::string& name) const {
        const char* out = std::getenv("VANTILE_LOOK_OUT");
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return out ? std::string(out) + "/themes_run_" + test + "_" + name + ".png"
                   : store.Dir() + "/" + name + ".png";
    }

    std::string host;
    std::mutex linesLock;
    std::vector<std::string> lines;  // the server's request lines
    ContentServer server;
};

constexpr const char* kTile0 = "ThemePanel/Panel/Pages/ThemePanel0/List/Content/ThemeElement0";

// Portrait boxes of the screenshots: the felt below the columns, and the exposed card of column 2.
double Felt(const std::string& a, const std::string& b) { return Difference(a, b, 240, 860, 240, 160); }
double Card(const std::string& a, const std::string& b) { return Difference(a, b, 100, 470, 74, 104); }

TEST_F(ThemesRun, AThemeUnlockedWithCoinsChangesTheTableAtOnceAndHoldsAtTheNextStart) {
    StorePlayer(450);
    const std::string tile = kTile0;
    const RunResult run = PlayThemes(
        "wait 240\n"
        "shot " +
        Shot("before") +
        "\n"
        "tap UIParent/Bottom/btnMoreGame\n"
        "wait 30\n"
        "expect ThemePanel/Panel/Pages/ThemePanel0\n"
        // Every theme's files come down in the background.
        "wait 400\n"
        "expect-not " +
        tile +
        "/LoadingImage\n"
        "expect " +
        tile +
        "/BtnUnlock\n"
        "tap " +
        tile +
        "/BtnUnlock\n"
        "wait 20\n"
        "expect-not " +
        tile +
        "/BtnUnlock\n"
        "expect-not ThemePanel/Panel/Pages/ThemePanel0/List/Content/SelectBgImage\n"
        "tap " +
        tile +
        "\n"
        "wait 20\n"
        "expect ThemePanel/Panel/Pages/ThemePanel0/List/Content/SelectBgImage\n"
        "tap ThemePanel/Panel/btnClose\n"
        "wait 30\n"
        "expect-not ThemePanel/Panel\n"
        "shot " +
        Shot("after") + "\n");
    ASSERT_EQ(run.status, 0) << run.out;
    // Felt and faces are the theme's.
    EXPECT_GT(Felt(Shot("before"), Shot("after")), 30);
    EXPECT_GT(Card(Shot("before"), Shot("after")), 20);

    const std::string records = Cli("records").out;
    EXPECT_TRUE(Has(records, "<ThemeIndex>0</ThemeIndex>")) << records;
    const size_t list = records.find("<ThemeUnlockList>");
    ASSERT_NE(list, std::string::npos) << records;
    EXPECT_EQ(records.find("<boolean>", list), records.find("<boolean>true</boolean>", list)) << records;
    EXPECT_TRUE(Has(records, "<Coin>150</Coin>")) << records;
    const std::string events = Cli("events").out;
    EXPECT_TRUE(Has(events, "Theme_Unlock id=0")) << events;
    EXPECT_TRUE(Has(events, "Theme_Use id=0")) << events;

    // The next start deals the same cards in the theme from the cache, without the catalogue.
    {
        std::lock_guard hold(linesLock);
        lines.clear();
    }
    const RunResult again = PlayThemes("wait 240\nshot " + Shot("again") + "\n");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_LT(Felt(Shot("after"), Shot("again")), 4);
    EXPECT_LT(Card(Shot("after"), Shot("again")), 4);
    std::lock_guard hold(linesLock);
    for (const std::string& line : lines) EXPECT_EQ(line.find("themeconfig"), std::string::npos) << line;
}

TEST_F(ThemesRun, OneCoinShortOpensTheShopAndSpendsNothing) {
    StorePlayer(299);
    const std::string tile = kTile0;
    const RunResult run = PlayThemes(
        "wait 240\n"
        "tap UIParent/Bottom/btnMoreGame\n"
        "wait 430\n"
        "tap " +
        tile +
        "/BtnUnlock\n"
        "wait 30\n"
        "expect ShopPanel/Panel\n"
        "back\n"
        "wait 20\n"
        "expect-not ShopPanel/Panel\n"
        "expect " +
        tile +
        "/BtnUnlock\n"
        "back\n"
        "wait 20\n"
        "expect-not ThemePanel/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string records = Cli("records").out;
    EXPECT_TRUE(Has(records, "<Coin>299</Coin>")) << records;
    EXPECT_TRUE(Has(records, "<ThemeIndex>-1</ThemeIndex>")) << records;
    EXPECT_FALSE(Has(Cli("events").out, "Theme_")) << Cli("events").out;
}

TEST_F(ThemesRun, TheSettingsChooseABuiltInFaceAndBackgroundAndStoreThemWhenTheyClose) {
    StorePlayer(0);
    const RunResult run = PlayThemes(
        "wait 240\n"
        "shot " +
        Shot("before") +
        "\n"
        "tap UIParent/Bottom/btnSetting\n"
        "wait 30\n"
        "drag 360 900 360 400 20\n"
        "wait 40\n"
        "tap SettingPanelWSA/Panel/List/Content/CardFace\n"
        "wait 30\n"
        "tap CardFacePanel/Panel/List/Content/Item2\n"
        "wait 10\n"
        "expect CardFacePanel/Panel/List/Content/SelectBgImage\n"
        "back\n"
        "wait 20\n"
        "expect-not CardFacePanel/Panel\n"
        "tap SettingPanelWSA/Panel/List/Content/Background\n"
        "wait 30\n"
        "tap BackGroundPanel/Panel/List/Content/Item8\n"
        "wait 10\n"
        "tap BackGroundPanel/Panel/btnClose\n"
        "wait 20\n"
        "expect-not BackGroundPanel/Panel\n"
        "tap SettingPanelWSA/Panel/btnClose\n"
        "wait 20\n"
        "shot " +
        Shot("after") + "\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_GT(Felt(Shot("before"), Shot("after")), 30);
    EXPECT_GT(Card(Shot("before"), Shot("after")), 20);
    const std::string records = Cli("records").out;
    EXPECT_TRUE(Has(records, "<CardFace>2</CardFace>")) << records;
    EXPECT_TRUE(Has(records, "<Background>8</Background>")) << records;
}

}  // namespace
