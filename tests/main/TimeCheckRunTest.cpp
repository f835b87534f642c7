// The daily button of the real game binary while its time server answers without a time.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/Process.h"

namespace {

// A time server on 127.0.0.1 that answers every request with 503 and no time, and the game
// binary run on a data folder of its own with a script, asking only that server.
class FailingTimeServer {
public:
    // With `answerAfterMs`, the server waits that long and then answers with a good time.
    explicit FailingTimeServer(int answerAfterMs = -1) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-time-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
        server_.Get("/", [this, answerAfterMs](const httplib::Request& req, httplib::Response& res) {
            ++asked;
            if (req.has_param("t")) queried = true;
            if (answerAfterMs >= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(answerAfterMs));
                res.set_header("Date", "Fri, 15 Mar 2024 12:00:00 GMT");
                res.set_content("ok", "text/plain");
                return;
            }
            res.status = 503;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FailingTimeServer() {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Runs the script; the server is stopped afterwards, so its counts are final.
    vt::test::RunResult Play(const std::string& script) {
        std::ofstream(dir + "/daily.txt") << script;
        const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/";
        auto run = vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir +
                                          " --set CheckTimeUrl=" + url + "," + url + "," + url +
                                          " --script " + dir + "/daily.txt",
                                      vt::test::Errors::Merge);
        Stop();
        return run;
    }

    std::string dir;
    std::atomic<int> asked{0};
    std::atomic<bool> queried{false};

private:
    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace

TEST(TimeCheckRun, DailyButtonWithoutANetworkTimeShowsTheNetFailAlert) {
    FailingTimeServer time;
    ASSERT_FALSE(time.dir.empty());
    // Every attempt fails at once, so after 40 s of frames the check is over (a busy machine may
    // take real time to answer, which 240 frames do not always wait for).
    const auto run = time.Play(
        "wait 2400\n"
        "tap UIParent/Bottom/btnDailyChallenge\n"
        "wait 30\n"
        "expect AlertPanel/Frame/BtnOk\n"
        "tree " +
        time.dir + "/tree.txt\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_GE(time.asked.load(), 1);
    EXPECT_TRUE(time.queried.load());
    std::ifstream in(time.dir + "/tree.txt");
    std::stringstream tree;
    tree << in.rdbuf();
    EXPECT_NE(tree.str().find("needs an internet connection"), std::string::npos) << tree.str();
}

// Once every attempt has failed, closing the net-fail alert starts a fresh check: one more
// request reaches the server at once; without the close, none does.
TEST(TimeCheckRun, ClosingTheNetFailAlertStartsAFreshCheck) {
    struct Case {
        const char* name;
        const char* close;  // the script's line that closes the alert, or ""
        int requests;
    };
    const Case cases[] = {{"closed", "tap AlertPanel/Frame/BtnOk\n", 7}, {"left open", "", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingTimeServer time;
        ASSERT_FALSE(time.dir.empty());
        // Six attempts five seconds apart are over well within 100 s of frames, even when a busy
        // machine is slow to answer.
        const auto run = time.Play(std::string("wait 6000\n"
                                               "tap UIParent/Bottom/btnDailyChallenge\n"
                                               "wait 30\n"
                                               "expect AlertPanel/Frame/BtnOk\n") +
                                   c.close + "wait 60\n");
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(time.asked.load(), c.requests) << run.out;
    }
}

// A headless run is stepped, not watched: a slow answer lands in the frame that asked, so a few
// frames after the start the clock is known however long the server took in real time.
TEST(TimeCheckRun, ASlowAnswerLandsInTheFrameThatAskedInAHeadlessRun) {
    FailingTimeServer time(700);
    ASSERT_FALSE(time.dir.empty());
    const auto run = time.Play(
        "wait 60\n"
        "tap UIParent/Bottom/btnDailyChallenge\n"
        "wait 30\n"
        "expect-not AlertPanel\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(time.asked.load(), 1);
}
