/*
 * Runs TimeManager against a small HTTP server on the loopback address and checks how it gets the
 * time, retries and gives up. Each test points CheckTimeUrl at three server paths, starts a check,
 * then steps frames until an attempt ends. Network answers arrive in real time while the retry
 * waits and the synchronised clock advance with game frames, so the tests count frames for the one
 * and poll for the other. The device clock and zone are faked through Platform. The last test
 * needs no server: it prunes stored daily records for a given date and looks at what is left.
 */
#include "app/TimeManager.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "app/AppConfig.h"
#include "app/PlayerData.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Headless.h"

using namespace vantile;

namespace {

// A time server on 127.0.0.1: /good has a Date, /busy is a 503 with one, /nodate and /garbled
// answer 200 without a usable one, /slow never answers in time. Every request's path is kept.
class TimeManagerTest : public vt::test::HeadlessTest {
protected:
    TimeManagerTest() {
        // One handler serves every single-word path. Group 1 of the pattern is the word, and it
        // alone selects the answer.
        server.Get(R"(/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string what = req.matches[1];
            {
                // Handlers run on the server's threads while the test reads through Hits(). The
                // lock ends with this block, before the wait for /slow, so a hanging request can't
                // block Hits().
                std::lock_guard lock(mutex);
                hits.push_back(what + "?t=" + req.get_param_value("t"));
            }
            if (what == "slow") {
                while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return;
            }
            // Both paths send the same valid Date. Only the status differs, so a failed /busy
            // shows that the status counts too.
            if (what == "good" || what == "busy") res.set_header("Date", "Fri, 15 Mar 2024 12:00:00 GMT");
            if (what == "garbled") res.set_header("Date", "the fifteenth of March");
            // 23:30 and 01:30 on the clock of a zone at UTC+2.
            if (what == "evening") res.set_header("Date", "Fri, 15 Mar 2024 21:30:00 GMT");
            if (what == "night") res.set_header("Date", "Thu, 14 Mar 2024 23:30:00 GMT");
            if (what == "busy") res.status = 503;
            res.set_content("ok", "text/plain");
        });
        // Binding comes before the thread starts, so port is already set when a test builds its
        // first Url. The constructor then waits for the server to run, so no request comes too
        // early.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        clock = &TimeManager::Create();
    }
    ~TimeManagerTest() override {
        // This must come first: a /slow handler loops until stop is set, and the join below would
        // wait for it forever.
        stop = true;
        vt::WebClient::Instance().Shutdown();
        server.stop();
        // The thread has to end before the members go, since it uses server and destroying a
        // joinable std::thread terminates the process.
        thread.join();
        // The overrides and the fake time outlive the fixture, so they are undone here or the next
        // test would start with them.
        AppConfig::ResetOverrides();
        vt::Platform::Instance().ClearFakeTime();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/" + path;
    }
    // The setting is one comma-separated string, and its order is the order in which the addresses
    // are tried.
    void Addresses(const std::string& a, const std::string& b, const std::string& c) {
        ASSERT_TRUE(AppConfig::Override("CheckTimeUrl", a + "," + b + "," + c));
    }
    // Steps frames until the attempt that is running has finished (a frame is 1/60 s of game time).
    void AwaitAttempt(int attemptsBefore) {
        // The limit is ten seconds of real time. Past it the loop just ends, and the caller's own
        // expectations report the failure. Otherwise a success ends it through Sync() and a
        // failure through a changed TryCount(), so the caller must pass the count from before the
        // attempt.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until && !clock->Sync() &&
               clock->TryCount() == attemptsBefore) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<std::string> Hits() {
        std::lock_guard lock(mutex);
        return hits;
    }
    // Ticks are 100 ns, ten to the microsecond, and the fake clock takes microseconds since 1970.
    static int64_t Micros(const DateTime& utc) { return (utc.Ticks() - DateTime(1970, 1, 1).Ticks()) / 10; }
    static std::string Path(const std::string& hit) { return hit.substr(0, hit.find('?')); }

    testsupport::TempStore store;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<std::string> hits;
    // Atomic because the test thread sets it while a handler polls it.
    std::atomic<bool> stop{false};
    TimeManager* clock = nullptr;
};

}  // namespace

TEST_F(TimeManagerTest, GoodDateSynchronisesAndNowRunsWithTheFramesNotTheDeviceClock) {
    auto& platform = vt::Platform::Instance();
    // 23:30 UTC plus the 7200 s offset is 01:30 on the next day, hence hour 1 below. The value
    // differs from the server's 12:00, so the two sources can't be mixed up.
    platform.SetFakeNow(Micros(DateTime(2024, 3, 15, 23, 30, 0, DateTimeKind::Utc)));
    platform.SetFakeLocalOffset(2 * 3600);
    Addresses(Url("good"), Url("busy"), Url("busy"));
    clock->StartToCheckTime();
    // Before the answer both clocks are the device's local time.
    EXPECT_FALSE(clock->SyncComplete);
    EXPECT_EQ(clock->Now().Hour(), 1);
    EXPECT_EQ(clock->UtcToLocalTime().Kind(), DateTimeKind::Local);
    AwaitAttempt(0);
    ASSERT_TRUE(clock->Sync());
    EXPECT_TRUE(clock->SyncComplete);
    const auto hit = Hits().at(0);
    EXPECT_EQ(Path(hit), "good");
    // A hit looks like "good?t=42", so the number starts after the equals sign.
    const int t = std::stoi(hit.substr(hit.find('=') + 1));
    EXPECT_TRUE(t >= 0 && t <= 99) << hit;

    const int64_t synced = clock->Now().Ticks();
    EXPECT_EQ(clock->Now().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(synced).Hour(), 12);
    // The device clock jumps almost six years ahead. 120 frames are 2 s of game time, and that is
    // all Now() may gain.
    platform.SetFakeNow(Micros(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc)));
    Frame(120);
    const double advanced = (clock->Now().Ticks() - synced) / 1e7;
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(advanced, 2.0, 0.02);
    // 12:00 UTC plus two hours gives 14, taken from the network time although the device clock now
    // says 2030.
    EXPECT_EQ(clock->UtcToLocalTime().Hour(), 14);
    EXPECT_EQ(clock->UtcToLocalTime().Kind(), DateTimeKind::Local);
}

// The network clock is UTC: near midnight in a zone ahead of UTC the two disagree on the day.
TEST_F(TimeManagerTest, NowIsUtcAndTheLocalTimeKeepsTheZoneAtUtcPlusTwo) {
    vt::Platform::Instance().SetFakeLocalOffset(2 * 3600);
    struct Case {
        const char* path;
        int utcDay, utcHour, localDay, localHour;
    };
    // Both cases run on the same TimeManager, so the second also shows that a new check replaces
    // an earlier success. At 21:30 UTC the zone shows 23:30 on the same day 15, while 23:30 UTC on
    // day 14 is already 01:30 on day 15 there.
    for (const Case& c : {Case{"evening", 15, 21, 15, 23}, Case{"night", 14, 23, 15, 1}}) {
        Addresses(Url(c.path), Url(c.path), Url(c.path));
        clock->StartToCheckTime();
        AwaitAttempt(0);
        ASSERT_TRUE(clock->Sync()) << c.path;
        const DateTime now = clock->Now(), local = clock->UtcToLocalTime();
        EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(now.Day(), c.utcDay) << c.path;
        EXPECT_EQ(now.Hour(), c.utcHour) << c.path;
        EXPECT_EQ(now.Minute(), 30) << c.path;
        EXPECT_EQ(local.Day(), c.localDay) << c.path;
        EXPECT_EQ(local.Hour(), c.localHour) << c.path;
        EXPECT_EQ(local.Minute(), 30) << c.path;
    }
}

TEST_F(TimeManagerTest, AnswersWithoutAUsableDateCountAsFailedAttempts) {
    for (const char* path : {"nodate", "garbled", "busy"}) {
        SCOPED_TRACE(path);
        // All three addresses are the same, so the result doesn't depend on which one is tried.
        Addresses(Url(path), Url(path), Url(path));
        clock->StartToCheckTime();
        AwaitAttempt(0);
        EXPECT_TRUE(clock->SyncComplete);
        EXPECT_FALSE(clock->Sync());
        // The count is 1 for every path, not 1, 2, 3, because StartToCheckTime() sets it back to
        // zero.
        EXPECT_EQ(clock->TryCount(), 1);
        EXPECT_TRUE(clock->LoadFailed());
    }
}

TEST_F(TimeManagerTest, RefusedFirstAddressIsRetriedOnTheNextAfterFiveSecondsOfFrames) {
    // A port nobody listens on: bound, then closed.
    int dead = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system choose a free one.
        // getsockname() then reads back which it was.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        dead = ntohs(addr.sin_port);
        ::close(fd);
    }
    Addresses("http://127.0.0.1:" + std::to_string(dead) + "/", Url("good"), Url("good"));
    const auto start = std::chrono::steady_clock::now();
    clock->StartToCheckTime();
    AwaitAttempt(0);
    ASSERT_EQ(clock->TryCount(), 1);
    Frame(295);  // 4.92 s: still waiting
    // The refused attempt never reached the server, so an entry here would mean the second address
    // was tried too early.
    EXPECT_TRUE(Hits().empty());
    EXPECT_TRUE(clock->LoadFailed());
    // 295 + 10 frames are 305, or 5.08 s of game time, just past the five-second wait.
    Frame(10);
    AwaitAttempt(1);
    // Less than five real seconds have passed, so the wait was counted in frames and not on the
    // system clock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(clock->Sync());
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_EQ(Path(Hits()[0]), "good");
}

TEST_F(TimeManagerTest, SixFailuresUseTheAddressesInTurnThenStopUntilANewCheck) {
    Addresses(Url("busy"), Url("nodate"), Url("garbled"));
    clock->StartToCheckTime();
    for (int i = 0; i < 6; ++i) {
        // Before attempt i exactly i have failed, so i is the count to wait on.
        AwaitAttempt(i);
        // The first retry waits 5 s; the later ones start on the next frame.
        if (i < 5) Frame(i == 0 ? 301 : 1);
    }
    // Ten more seconds of game time, twice the longest wait, would bring out a seventh request.
    Frame(600);
    std::vector<std::string> paths;
    for (const auto& h : Hits()) paths.push_back(Path(h));
    EXPECT_EQ(paths, (std::vector<std::string>{"busy", "nodate", "garbled", "busy", "nodate", "garbled"}));
    EXPECT_EQ(clock->TryCount(), 6);
    EXPECT_TRUE(clock->SyncComplete);
    EXPECT_FALSE(clock->Sync());
    // LoadFailed() is true after one failure, as the tests above expect, but false once the sixth
    // attempt has ended the check.
    EXPECT_FALSE(clock->LoadFailed());

    clock->StartToCheckTime();
    EXPECT_EQ(clock->TryCount(), 0);
    EXPECT_FALSE(clock->SyncComplete);
    AwaitAttempt(0);
    // The new check begins at the first address again instead of going on from where the last one
    // stopped.
    EXPECT_EQ(Path(Hits().back()), "busy");
}

TEST_F(TimeManagerTest, ServerThatNeverAnswersFailsAtTheTimeOut) {
    // /slow holds its request until the fixture is destroyed, so only this limit can end the
    // attempt. The bound of five seconds below is under AwaitAttempt's ten, which keeps a missing
    // timeout from passing.
    clock->timeoutSeconds = 0.3;
    Addresses(Url("slow"), Url("slow"), Url("slow"));
    const auto start = std::chrono::steady_clock::now();
    clock->StartToCheckTime();
    AwaitAttempt(0);
    EXPECT_TRUE(clock->SyncComplete);
    EXPECT_FALSE(clock->Sync());
    EXPECT_EQ(clock->TryCount(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(TimeManagerPruning, DropsOldDaysTheirDealKeysAndOtherYearsMonths) {
    testsupport::TempStore store;
    auto& prefs = vt::Prefs::Instance();
    struct Case {
        DateTime now;
        std::vector<DateTime> days, keptDays;
        std::vector<std::string> months, keptMonths;
    };
    // Days are kept from the first of the previous month on. For 15 March 2024, 1 February stays
    // and 31 January goes. For 2 January 2024 the limit falls in the year before: 1 December 2023
    // stays and 30 November goes.
    const std::vector<Case> cases = {
        {DateTime(2024, 3, 15, 12, 0, 0),
         {DateTime(2023, 12, 31), DateTime(2024, 1, 31), DateTime(2024, 2, 1), DateTime(2024, 3, 14)},
         {DateTime(2024, 2, 1), DateTime(2024, 3, 14)},
         {"20231", "202312", "20242", "20243"},
         {"20242", "20243"}},
        {DateTime(2024, 1, 2, 8, 0, 0),
         {DateTime(2023, 11, 30), DateTime(2023, 12, 1), DateTime(2024, 1, 1)},
         {DateTime(2023, 12, 1), DateTime(2024, 1, 1)},
         {"202311", "202312", "20241", "202212"},
         {"202212", "202312", "20241"}},
        // Nothing old: no key goes.
        {DateTime(2024, 3, 15), {DateTime(2024, 3, 1)}, {DateTime(2024, 3, 1)}, {"20243"}, {"20243"}},
    };
    // Day keys are zero-padded, as in DailyChallenge/20240201, whereas the month records are not:
    // February 2024 is "20242".
    auto key = [](const DateTime& d) {
        char s[16];
        std::snprintf(s, sizeof s, "%04d%02d%02d", d.Year(), d.Month(), d.Day());
        return "DailyChallenge/" + std::string(s);
    };
    for (const Case& c : cases) {
        std::map<int64_t, int> days;
        std::map<std::string, int> months;
        for (const auto& d : c.days) {
            days[d.Ticks()] = 1;
            prefs.SetInt(key(d), 77);
        }
        // It has the same prefix but no date, so it would be lost if keys were deleted by prefix
        // alone.
        prefs.SetInt("DailyChallenge/unrelated", 5);
        for (const auto& m : c.months) months[m] = 1;
        TimeManager::PruneDailyRecords(c.now, days, months, prefs);
        std::vector<std::string> kept;
        // The map yields its keys in string order, so keptMonths must be listed that way: "202312"
        // comes before "20241".
        for (const auto& [m, n] : months) kept.push_back(m);
        EXPECT_EQ(kept, c.keptMonths);
        EXPECT_EQ(days.size(), c.keptDays.size());
        for (const auto& d : c.days) {
            const bool stays = std::find(c.keptDays.begin(), c.keptDays.end(), d) != c.keptDays.end();
            EXPECT_EQ(days.count(d.Ticks()) == 1, stays) << key(d);
            // The stored key and the map entry of a day must stay or go together.
            EXPECT_EQ(prefs.HasKey(key(d)), stays) << key(d);
        }
        EXPECT_TRUE(prefs.HasKey("DailyChallenge/unrelated"));
        // Clears the days that were kept, so that no key is carried into the next case.
        for (const auto& d : c.days) prefs.DeleteKey(key(d));
    }
}
