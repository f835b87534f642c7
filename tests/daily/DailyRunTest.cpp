// The calendar's days come from the network clock: a time server on 127.0.0.1 gives the time, in
// process for the panel and beside the real game binary for a whole run.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/TimeManager.h"
#include "daily/Daily.h"
#include "daily/DailyChallengePanel.h"
#include "engine/net/WebClient.h"
#include "engine/ui/Button.h"
#include "localisation/LanguageService.h"
#include "tests/support/Process.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// Answers every request with the given Date.
class TimeServer {
public:
    explicit TimeServer(std::string date) {
        server_.Get("/", [date](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", date);
            // No kept-alive connection for the server to wait out when it stops.
            res.set_header("Connection", "close");
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TimeServer() {
        server_.stop();
        thread_.join();
    }
    std::string Urls() const {
        const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/";
        return url + "," + url + "," + url;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class DailyClockTest : public testsupport::TableFixture {
protected:
    DailyClockTest() : TableFixture(720, 1280, true, false), clock(120) {
        LanguageService::RefreshLanguage();
        AlertPanel::RegisterTemplate();
        RegisterDailyContent();
        TableServices::Get().networkTime = [] {
            const TimeManager* t = TimeManager::Init();
            return t && t->Sync() ? NetworkTimeStatus::Valid : NetworkTimeStatus::Failed;
        };
        Build();
        SettleStart();
    }
    ~DailyClockTest() override {
        vt::WebClient::Instance().Shutdown();
        AppConfig::ResetOverrides();
    }
    ScopedTestClock clock;
};

// The calendar's today is the network clock's UTC date: at 01:30 on 15 March in a zone at UTC+2 it
// is still the 14th; a device clock an hour behind on the evening of the 14th is already past
// midnight UTC on the 15th.
TEST_F(DailyClockTest, TheDayChangesAtMidnightUtcWhateverTheLocalClockSays) {
    struct Case {
        const char* date;
        int localDay, localHour, today;
    };
    const Case cases[] = {{"Thu, 14 Mar 2024 23:30:00 GMT", 15, 1, 14},
                          {"Fri, 15 Mar 2024 00:30:00 GMT", 14, 23, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        clock.SetLocalNow(2024, 3, c.localDay, c.localHour, 30);
        TimeServer server(c.date);
        ASSERT_TRUE(AppConfig::Override("CheckTimeUrl", server.Urls()));
        TimeManager& time = TimeManager::Create();
        time.StartToCheckTime();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!time.SyncComplete && std::chrono::steady_clock::now() < until) Frame();
        ASSERT_TRUE(time.Sync());

        table->OnChallengeRelease();
        Frame(2);
        DailyChallengePanel* p = DailyChallengePanel::Instance();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ChooseTime(), DateTime(2024, 3, c.today));
        EXPECT_TRUE(p->DailyChallengeItemList[c.today - 1]->Button->Interactable());
        EXPECT_FALSE(p->DailyChallengeItemList[c.today]->Button->Interactable());
        p->Hide();
    }
}

}  // namespace

// The whole road through the game binary: the table's daily button, the 15th, its deal; then the
// maintainers' tool finds that day's deal number stored.
TEST(DailyRun, TheFifteenthsDealIsStoredWhenPlayedFromTheCalendar) {
    TimeServer server("Fri, 15 Mar 2024 12:00:00 GMT");
    std::string pattern = (std::filesystem::temp_directory_path() / "vantile-daily-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    std::ofstream(dir + "/daily.txt") << "wait 240\n"
                                         "tap UIParent/Bottom/btnDailyChallenge\n"
                                         "wait 40\n"
                                         "expect DailyChallengePanel/Middle/Days/Day15\n"
                                         "expect DailyChallengePanel/Bottom1/btnPlay\n"
                                         "tap DailyChallengePanel/Middle/Days/Day15\n"
                                         "wait 10\n"
                                         "tap DailyChallengePanel/Bottom1/btnPlay\n"
                                         "wait 240\n"
                                         "expect-not DailyChallengePanel/Bottom1\n"
                                         "tap UIParent/Bottom/btnDailyChallenge\n"
                                         "wait 40\n"
                                         "expect DailyChallengePanel/Middle/Days/Day15\n"
                                         "back\n"
                                         "wait 20\n"
                                         "expect-not DailyChallengePanel/Middle\n";
    const auto run =
        vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir +
                               " --clock 2024-03-15T13:00:00+01:00 --set CheckTimeUrl=" + server.Urls() +
                               " --script " + dir + "/daily.txt",
                           vt::test::Errors::Merge);
    EXPECT_EQ(run.status, 0) << run.out;
    const auto cli =
        vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " daily --data-dir " + dir + " 202403");
    EXPECT_EQ(cli.status, 0) << cli.out;
    EXPECT_EQ(cli.out.rfind("2024-03\n", 0), 0u) << cli.out;
    const size_t line = cli.out.find("\n15: deal ");
    ASSERT_NE(line, std::string::npos) << cli.out;
    EXPECT_EQ(cli.out.find("deal", line + 10), std::string::npos) << "only the 15th: " << cli.out;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
