// What the real game binary keeps of a player's days when the time server's clock or the device's
// clock and zone are wrong: the daily challenge's progress and the coin videos' daily count.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

namespace {

using vantile::DateTime;
using vantile::DateTimeKind;
using vantile::PlayerData;

// A time server on 127.0.0.1 whose Date header is given by the test, and a data folder of its own.
class ClockDays : public ::testing::Test {
protected:
    ClockDays() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-days-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", date_);
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ClockDays() override {
        server_.stop();
        thread_.join();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A player with two daily days of March 2024 booked (and their deal numbers), and today's
    // coin videos counted on `videoDay`.
    void Prepare(const DateTime& videoDay, int videos) {
        vantile::testsupport::ForgetRecords();
        vt::Prefs::Open(dir + "/prefs");
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = true;
        player.DayDailyInfoDic[DateTime(2024, 3, 2).Ticks()] = 1;
        player.DayDailyInfoDic[DateTime(2024, 3, 9).Ticks()] = 1;
        player.MonthDailyInfoDic["20243"] = 2;
        player.OpenDateTime = videoDay;
        player.AdmobVideoPlayCount = videos;
        ASSERT_TRUE(player.Save());
        vt::Prefs::Instance().SetString("DailyChallenge/20240302", "4411");
        vt::Prefs::Instance().SetString("DailyChallenge/20240309", "91");
        ASSERT_TRUE(vt::Prefs::Instance().Save());
        vantile::testsupport::ForgetRecords();
        vt::Prefs::Close();
    }
    // A short run with the device's clock at `clock` and the server answering `date`.
    vt::test::RunResult Game(const std::string& clock, const std::string& date) {
        date_ = date;
        std::ofstream(dir + "/run.txt") << "wait 120\n";
        const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/";
        return vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir +
                                      " --clock " + clock + " --set CheckTimeUrl=" + url + "," + url + "," +
                                      url + " --script " + dir + "/run.txt",
                                  vt::test::Errors::Merge);
    }
    vt::test::RunResult Cli(const std::string& command) {
        return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " " + command + " --data-dir " + dir);
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    std::string dir;

private:
    httplib::Server server_;
    std::string date_;
    int port_ = 0;
    std::thread thread_;
};

// A server years ahead (or behind the build) is not taken for the time: nothing is pruned. A
// plausible time two months on prunes March, and the log names what went.
TEST_F(ClockDays, OnlyAPlausibleServerTimePrunesTheDailyDays) {
    struct Case {
        const char* date;
        bool pruned;
    };
    const Case cases[] = {{"Mon, 15 Mar 2038 12:00:00 GMT", false}, {"Fri, 15 Mar 2075 12:00:00 GMT", false},
                          {"Mon, 15 Mar 2100 12:00:00 GMT", false}, {"Fri, 31 Dec 9999 23:59:59 GMT", false},
                          {"Sun, 15 Mar 2015 12:00:00 GMT", false}, {"Fri, 15 Mar 2024 12:00:00 GMT", false},
                          {"Wed, 15 May 2024 12:00:00 GMT", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Prepare(DateTime(), 0);
        const auto run = Game("2024-03-15T12:00:00Z", c.date);
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string keys = Cli("prefs").out;
        EXPECT_EQ(Has(keys, "DailyChallenge/20240302"), !c.pruned) << keys;
        EXPECT_EQ(Has(keys, "DailyChallenge/20240309"), !c.pruned) << keys;
        EXPECT_EQ(Has(run.out, "pruned"), c.pruned) << run.out;
        if (c.pruned) {
            EXPECT_TRUE(Has(run.out, "day 20240302 (DailyChallenge/20240302)")) << run.out;
            EXPECT_TRUE(Has(run.out, "day 20240309 (DailyChallenge/20240309)")) << run.out;
        }
    }
}

// The coin videos' day: a zone moved east across midnight, a device clock set forward while the
// network time is known, or a day stored from a clock once set to 2099, neither gives a new count
// nor locks the videos past the real next day.
TEST_F(ClockDays, TheCoinVideosDayFollowsTheRealClock) {
    const DateTime march15 = DateTime(2024, 3, 15, 0, 0, 0, DateTimeKind::Utc);
    struct Case {
        const char* name;
        DateTime stored;
        const char* clock;
        const char* server;
        int videos;
    };
    const Case cases[] = {
        {"zone moved east across midnight", march15, "2024-03-16T00:30:00+14:00", "", 30},
        {"clock forward, network time known", march15, "2024-03-20T10:00:00Z",
         "Fri, 15 Mar 2024 10:00:00 GMT", 30},
        {"the real next day", march15, "2024-03-16T00:30:00Z", "Sat, 16 Mar 2024 00:30:00 GMT", 0},
        {"a day from 2099, today", DateTime(2099, 1, 1, 0, 0, 0, DateTimeKind::Utc), "2024-03-15T10:00:00Z",
         "", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.stored, 30);
        const auto run = Game(c.clock, c.server);
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string wallet = Cli("wallet").out;
        EXPECT_TRUE(Has(wallet, "coin videos today: " + std::to_string(c.videos) + " of 30")) << wallet;
    }
    // The day from 2099 was taken for 15 March: the next real day counts afresh.
    const auto next = Game("2024-03-16T00:10:00Z", "");
    ASSERT_EQ(next.status, 0) << next.out;
    EXPECT_TRUE(Has(Cli("wallet").out, "coin videos today: 0 of 30")) << Cli("wallet").out;
}

}  // namespace
