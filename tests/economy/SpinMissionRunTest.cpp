// The lucky spin and the novice mission through the real game and tool: a returning player's
// store, a time server on 127.0.0.1, scripted taps on the new-game menu's entries and panels, and
// `vantile-cli wallet`, `spin` and `mission` reading what was stored.
#include <gtest/gtest.h>

#include <httplib.h>
#include <cctype>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "tests/support/GameRun.h"

namespace vantile {
namespace {

class SpinMissionRun : public testsupport::GameRun {
protected:
    SpinMissionRun() {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", date);
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SpinMissionRun() override {
        server_.stop();
        thread_.join();
    }
    // A player with `played` games, the magic introduction behind them.
    void Prepare(int played) {
        PlayerData& player = PlayerData::Instance();
        player.TotalPlayCount = played;
        player.NotFirstGame = true;
        player.MagicGuide = true;
        ASSERT_TRUE(player.Save());
        // No win show: the win panel opens at once.
        CommonSetting::Instance().WinAnimation = false;
        ASSERT_TRUE(CommonSetting::Instance().Save());
        Keep();
    }
    // The game with the device's clock at `clock`, asking only the local server.
    vt::test::RunResult Game(const std::string& script, const std::string& options = "",
                             const std::string& clock = "2024-01-15T10:00:00Z") {
        const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/";
        return Play(script, "--clock " + clock + " --set CheckTimeUrl=" + url + "," + url + "," + url + " " +
                                options);
    }
    std::string date = "Mon, 15 Jan 2024 10:00:00 GMT";  // the server's time (set before a run)
    // The amounts of the economy events of one place ("Economy_gain r1=100 place=4"), summed.
    int Gained(const std::string& type, int place) {
        const std::string events = Cli("events Economy_gain").out;
        const std::string amount = type + "=", at = "place=" + std::to_string(place);
        std::istringstream lines(events);
        int sum = 0;
        for (std::string line; std::getline(lines, line);) {
            const size_t a = line.find(amount), p = line.find(at);
            const bool placeEnds =
                p != std::string::npos && (p + at.size() == line.size() ||
                                           !std::isdigit(static_cast<unsigned char>(line[p + at.size()])));
            if (a == std::string::npos || !placeEnds || p < a) continue;
            sum += std::atoi(line.c_str() + a + amount.size());
        }
        return sum;
    }
    static std::string File(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

const std::string kOpenSpin =
    "tap UIParent/Bottom/btnStartGame\n"
    "wait 40\n"
    "tap NewGamePanel/Menu/btnSpin\n"
    "wait 40\n";

// The free spin of the day, claimed; a second spin needs a video, and after the video the wheel
// turns again. Moving the device's clock a day on gives nothing while the network time is known;
// the real next day offers a free spin again.
TEST_F(SpinMissionRun, FreeSpinClaimedThenAVideoSpinThenTheNextDaysFreeSpin) {
    Prepare(3);
    const auto run = Game("wait 240\n" + kOpenSpin +
                          "expect SpinPanel/btnSpin/Spin\n"
                          "expect-not SpinPanel/NextFree\n"
                          "tap SpinPanel/btnSpin\n"
                          "wait 300\n"
                          "expect SpinPanel/btnClaim\n"
                          "tap SpinPanel/btnClaim\n"
                          "wait 120\n"
                          "expect SpinPanel/btnSpin/VideoSpin\n"
                          "expect SpinPanel/NextFree\n"
                          "tap SpinPanel/Wheel/btnClose\n"
                          "wait 30\n"
                          "expect-not SpinPanel/Wheel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const int coins = Gained("r1", 4), charges = Gained("r2", 4);
    EXPECT_EQ(coins > 0, charges == 0) << Cli("events").out;
    const std::string wallet = Cli("wallet").out;
    EXPECT_TRUE(Has(wallet, "coins: " + std::to_string(coins) + "\n")) << wallet;
    EXPECT_TRUE(Has(wallet, "magic charges: " + std::to_string(charges) + "\n")) << wallet;
    const std::string spin = Cli("spin").out;
    EXPECT_TRUE(Has(spin, "last spin: 2024-01-15")) << spin;
    EXPECT_TRUE(Has(spin, "video spins that day: 0 of 5")) << spin;

    // The same day: the spin is a video's, which turns the wheel when it has been watched.
    const auto video =
        Game("wait 240\n" + kOpenSpin +
             "expect SpinPanel/btnSpin/VideoSpin\n"
             "tap SpinPanel/btnSpin\n"
             "wait 320\n"
             "tap AdOverlay/Rewarded/BtnClose\n"
             "wait 300\n"
             "tap SpinPanel/btnClaim\n"
             "wait 120\n"
             "tap SpinPanel/Wheel/btnClose\n"
             "wait 30\n"
             "clock +86400\n" +
             kOpenSpin + "expect SpinPanel/btnSpin/VideoSpin\n" + "expect SpinPanel/NextFree\n");
    ASSERT_EQ(video.status, 0) << video.out;
    EXPECT_TRUE(Has(Cli("spin").out, "video spins that day: 1 of 5")) << Cli("spin").out;
    EXPECT_TRUE(Has(Cli("events").out, "ad_video_0_Spin")) << Cli("events").out;

    date = "Tue, 16 Jan 2024 00:05:00 GMT";
    const auto nextDay =
        Game("wait 240\n" + kOpenSpin + "expect SpinPanel/btnSpin/Spin\nexpect-not SpinPanel/NextFree\n", "",
             "2024-01-16T00:05:00Z");
    ASSERT_EQ(nextDay.status, 0) << nextDay.out;
}

// Two games or no network time: no entry. A clock moved back to before the last spin gives no
// free spin.
TEST_F(SpinMissionRun, TheEntryWaitsForThreeGamesAndTheNetworkTime) {
    Prepare(2);
    auto run =
        Game("wait 240\ntap UIParent/Bottom/btnStartGame\nwait 40\nexpect-not NewGamePanel/Menu/btnSpin\n");
    ASSERT_EQ(run.status, 0) << run.out;
    Prepare(3);
    run = Play("wait 240\ntap UIParent/Bottom/btnStartGame\nwait 40\nexpect-not NewGamePanel/Menu/btnSpin\n");
    ASSERT_EQ(run.status, 0) << run.out;

    CommonSetting::Instance().SpinTime = DateTime(2024, 1, 20, 0, 0, 0, DateTimeKind::Utc);
    CommonSetting::Instance().VideoCount = 5;
    ASSERT_TRUE(CommonSetting::Instance().Save());
    Keep();
    run = Game("wait 240\n" + kOpenSpin +
               "expect SpinPanel/NextFree\n"
               "tap SpinPanel/btnSpin\n"
               "wait 300\n"
               "expect-not SpinPanel/btnClaim\n");
    ASSERT_EQ(run.status, 0) << run.out;
    // Taken for today, with the video spins it had.
    const std::string spin = Cli("spin").out;
    EXPECT_TRUE(Has(spin, "last spin: 2024-01-15")) << spin;
    EXPECT_TRUE(Has(spin, "video spins that day: 5 of 5")) << spin;
}

// Wins played in the run are counted; the first level is claimed from the panel into the wallet.
TEST_F(SpinMissionRun, AWonDealReachesTheFirstLevelWhichIsClaimedIntoTheWallet) {
    Prepare(3);
    const std::string win = File(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "results/WinDealOne.txt").string());
    ASSERT_FALSE(win.empty());
    const auto run = Game(win +
                              "wait 600\n"
                              "tap UIParent/WinPanel/Panel/btnNext\n"
                              "wait 240\n"
                              "tap UIParent/Bottom/btnStartGame\n"
                              "wait 40\n"
                              "expect NewGamePanel/Menu/btnMission/RedPoint\n"
                              "tap NewGamePanel/Menu/btnMission\n"
                              "wait 40\n"
                              "tap NewMissionPanel/Panel/List/Viewport/Content/Level1/btnClaim\n"
                              "wait 120\n"
                              "expect NewMissionPanel/Panel/List/Viewport/Content/Level1/Finish\n"
                              "tap NewMissionPanel/Panel/btnClose\n"
                              "wait 30\n"
                              "expect-not NewMissionPanel/Panel\n",
                          "--deal 1");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string mission = Cli("mission").out;
    EXPECT_TRUE(Has(mission, "wins counted: 1\n")) << mission;
    EXPECT_TRUE(Has(mission, "level 1 (1 win, 100 coins): claimed")) << mission;
    EXPECT_TRUE(Has(mission, "level 2 (3 wins, 1 magic charge): not yet reached")) << mission;
    EXPECT_EQ(Gained("r1", 16), 100);
    const std::string wallet = Cli("wallet").out;
    // 100 for the win and 100 for the level.
    EXPECT_TRUE(Has(wallet, "coins: 200\n")) << wallet;
}

}  // namespace
}  // namespace vantile
