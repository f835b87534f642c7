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

TEST(TimeCheckRun, DailyButtonWithoutANetworkTimeShowsTheNetFailAlert) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantile-time-XXXXXX").string();
    const std::string dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    ASSERT_FALSE(dir.empty());
    httplib::Server server;
    std::atomic<int> asked{0};
    std::atomic<bool> queried{false};
    server.Get("/", [&](const httplib::Request& req, httplib::Response& res) {
        ++asked;
        if (req.has_param("t")) queried = true;
        res.status = 503;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    {
        std::ofstream script(dir + "/daily.txt");
        // Every attempt fails at once, so after 40 s of frames the check is over (a busy machine
        // may take real time to answer, which 240 frames do not always wait for).
        script << "wait 2400\n"
                  "tap UIParent/Bottom/btnDailyChallenge\n"
                  "wait 30\n"
                  "expect AlertPanel/Frame/BtnOk\n"
                  "tree "
               << dir << "/tree.txt\n";
    }
    const auto run = vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir +
                                            " --set CheckTimeUrl=" + url + "," + url + "," + url +
                                            " --script " + dir + "/daily.txt",
                                        vt::test::Errors::Merge);
    server.stop();
    thread.join();
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_GE(asked.load(), 1);
    EXPECT_TRUE(queried.load());
    std::ifstream in(dir + "/tree.txt");
    std::stringstream tree;
    tree << in.rdbuf();
    EXPECT_NE(tree.str().find("needs an internet connection"), std::string::npos) << tree.str();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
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
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-time-XXXXXX").string();
        const std::string dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
        ASSERT_FALSE(dir.empty());
        httplib::Server server;
        std::atomic<int> asked{0};
        server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.status = 503;
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        std::thread thread([&] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
        {
            // Six attempts five seconds apart are over well within 100 s of frames, even when a
            // busy machine is slow to answer.
            std::ofstream script(dir + "/daily.txt");
            script << "wait 6000\n"
                      "tap UIParent/Bottom/btnDailyChallenge\n"
                      "wait 30\n"
                      "expect AlertPanel/Frame/BtnOk\n"
                   << c.close << "wait 60\n";
        }
        const auto run = vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir +
                                                " --set CheckTimeUrl=" + url + "," + url + "," + url +
                                                " --script " + dir + "/daily.txt",
                                            vt::test::Errors::Merge);
        server.stop();
        thread.join();
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(asked.load(), c.requests) << run.out;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}
