// The analytics facade and its file: one JSON line an event, nothing before Init, only the log in
// debug mode, and the level buckets of deal numbers.
#include "app/PlatformSdk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/AnalyticsLog.h"
#include "app/DateTime.h"
#include "engine/core/Log.h"

namespace vantile {
namespace {

// The facade under test is one instance for the whole process. Each test therefore gets a fresh
// folder and a fixed clock, and the instance is shut down on both sides of it so that no state
// passes from one test to the next.
class PlatformSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in this string in place, so dir_ can be set only after
        // the call has succeeded.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-events-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir_ = pattern;
        clock_.SetUtcNow(DateTime(2024, 3, 15, 12, 0, 5, DateTimeKind::Utc));
        PlatformSdk::Instance().Shutdown();
        PlatformSdk::SetIsDebug(false);
    }
    void TearDown() override {
        // Comes before the folder is removed, so the facade has finished with its file by then.
        // The error code below keeps a failed removal from throwing.
        PlatformSdk::Instance().Shutdown();
        PlatformSdk::SetIsDebug(false);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Reads the file while the facade is still running, so the tests that call it straight after
    // an event also require the line to be written at once. A missing file gives an empty string.
    std::string File() const {
        std::ifstream in(dir_ + "/analytics.jsonl", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool FileExists() const { return std::filesystem::exists(dir_ + "/analytics.jsonl"); }

    std::string dir_;
    // Holds the clock for the whole test; SetUp moves it to the fixed moment that the expected
    // lines carry.
    ScopedTestClock clock_{0};
};

TEST_F(PlatformSdkTest, EachKindOfEventIsOneJsonLine) {
    PlatformSdk& sdk = PlatformSdk::Instance();
    sdk.Init(dir_);
    sdk.LogEvent("Challenge_play");
    sdk.LogEventCustom("Share", "a \"quoted\"\\ line\nand a tab\t");
    sdk.LogEventCustom("Empty", "");
    sdk.Event_Choose_Level({{"type", 2}, {"id", 1234}});
    sdk.LogEventLevel(150, {{"id", 150}, {"result", 1}, {"step", -7}, {"magic", 2147483647}});
    sdk.LogEventThemeUse({});
    // The start shared by every expected line: UTC with three decimals, which are zero because the
    // clock stands on a whole second.
    const std::string t = "{\"time\":\"2024-03-15T12:00:05.000Z\",";
    EXPECT_EQ(
        File(),
        t + "\"name\":\"Challenge_play\",\"params\":{}}\n" + t +
            "\"name\":\"Share\",\"params\":{\"param\":\"a \\\"quoted\\\"\\\\ line\\nand a tab\\t\"}}\n" + t +
            "\"name\":\"Empty\",\"params\":{}}\n" + t +
            "\"name\":\"Choose_Level\",\"params\":{\"type\":2,\"id\":1234}}\n" + t +
            "\"name\":\"Lv_end_150\",\"params\":{\"id\":150,\"result\":1,\"step\":-7,\"magic\":"
            "2147483647}}\n" +
            t + "\"name\":\"Theme_Use\",\"params\":{}}\n");
}

TEST_F(PlatformSdkTest, TextThatIsNotUtf8StillMakesAValidLine) {
    PlatformSdk::Instance().Init(dir_);
    PlatformSdk::Instance().LogEventCustom("Bad", std::string("x\xff", 2));
    // The bytes EF BF BD are U+FFFD, the replacement character, standing where the lone FF byte
    // was. The valid x before it is kept.
    EXPECT_NE(File().find("\"param\":\"x\xef\xbf\xbd\""), std::string::npos) << File();
}

TEST_F(PlatformSdkTest, NothingBeforeInitAndAfterShutdown) {
    PlatformSdk& sdk = PlatformSdk::Instance();
    sdk.LogEvent("Early");
    sdk.LogEventLevel(7, {{"id", 7}});
    EXPECT_FALSE(FileExists());
    sdk.Init(dir_);
    sdk.LogEvent("Counted");
    sdk.Shutdown();
    sdk.LogEvent("Late");
    // Events sent before Init are dropped, not held back and written once the file is open.
    EXPECT_EQ(File().find("Early"), std::string::npos);
    EXPECT_NE(File().find("Counted"), std::string::npos);
    EXPECT_EQ(File().find("Late"), std::string::npos);
}

TEST_F(PlatformSdkTest, AFileAlreadyThereIsAppendedTo) {
    {
        std::ofstream out(dir_ + "/analytics.jsonl", std::ios::binary);
        out << "{\"earlier\":1}\n";
    }
    PlatformSdk::Instance().Init(dir_);
    PlatformSdk::Instance().LogEvent("Next");
    // rfind with position 0 matches at the very start only, so the old line must come first,
    // unchanged, with the new one directly after it.
    EXPECT_EQ(File().rfind("{\"earlier\":1}\n{\"time\"", 0), 0u) << File();
}

TEST_F(PlatformSdkTest, DebugModeOnlyLogs) {
    PlatformSdk::SetIsDebug(true);
    PlatformSdk::Instance().Init(dir_);
    // The choice is taken at Init: changing it later does not start the file.
    PlatformSdk::SetIsDebug(false);
    vt::LogCapture log;
    PlatformSdk::Instance().LogEvent("Ad-pop");
    PlatformSdk::Instance().Event_Choose_Level({{"type", 1}, {"id", 9}});
    EXPECT_FALSE(FileExists());
    EXPECT_TRUE(log.Contains("\"Ad-pop\" {}"));
    EXPECT_TRUE(log.Contains("\"Choose_Level\" {\"type\":1,\"id\":9}"));
}

TEST_F(PlatformSdkTest, AFolderThatCannotBeWrittenLosesTheEventsOnly) {
    // Set up before Init, so an error is caught whether it is logged on opening or at the first
    // event. Two events must still give just one.
    vt::LogCapture log;
    PlatformSdk::Instance().Init(dir_ + "/missing");
    PlatformSdk::Instance().LogEvent("One");
    PlatformSdk::Instance().LogEvent("Two");
    EXPECT_EQ(log.Count(vt::LogLevel::Error), 1);
}

// Only a regular file is written: a named pipe (with or without a reader), a link or a folder in
// its place is left as it is and the run's events are kept in memory; nothing waits on it. In a
// child with a deadline, so that a game that would hang fails the test instead.
TEST_F(PlatformSdkTest, OnlyARegularFileIsWrittenAndNothingWaits) {
    const std::string path = dir_ + "/analytics.jsonl", elsewhere = dir_ + "/elsewhere";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a named pipe with a reader",
         [&] {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
             // Without O_NONBLOCK this open would itself wait for a writer. With a reader present,
             // opening the pipe for writing would succeed at once, so an open that does not fail
             // is no proof of a regular file.
             ASSERT_GE(::open(path.c_str(), O_RDONLY | O_NONBLOCK), 0);  // closed with the child
         }},
        {"a link to a file elsewhere", [&] { std::filesystem::create_symlink(elsewhere, path); }},
        {"a link to nothing yet", [&] { std::filesystem::create_symlink(dir_ + "/made", path); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not what it points to; the file elsewhere is written afresh
        // for each case.
        std::filesystem::remove_all(path);
        std::ofstream(elsewhere) << "someone else's\n";
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Expectations recorded in a forked child do not reach the parent, so the child reports
        // through its exit code. Leaving by _exit skips the fixture's teardown, which would delete
        // the folder the parent still uses.
        if (pid == 0) {
            ::alarm(10);
            c.make();
            vt::LogCapture log;
            PlatformSdk::Instance().Init(dir_);
            PlatformSdk::Instance().LogEvent("One");
            PlatformSdk::Instance().Event_Choose_Level({{"id", 2}});
            const auto& kept = PlatformSdk::Instance().Backend()->KeptLines();
            const bool ok = kept.size() == 2 && kept[0].find("\"name\":\"One\"") != std::string::npos &&
                            kept[1].find("\"id\":2") != std::string::npos &&
                            log.Count(vt::LogLevel::Error) == 1 && log.Contains("kept in memory");
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child stopped by the alarm ends by a signal, so WIFEXITED is false and the case fails.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        std::ifstream in(elsewhere);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, "someone else's\n");
        // The link to nothing must not be followed either: opening it for writing with creation
        // would have made this file.
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/made"));
    }
}

TEST(LogKeyTest, LevelBuckets) {
    // Up to 1000 a bucket includes its upper bound: 10 stays in 10 and 11 goes to 20. Above that
    // the name is the next power of ten strictly greater than the value, so 10000 gives 100000.
    // For the largest int that power is 10000000000, which no longer fits in an int.
    const std::pair<int, const char*> cases[] = {
        {0, "Lv_end_10"},
        {7, "Lv_end_10"},
        {10, "Lv_end_10"},
        {11, "Lv_end_20"},
        {150, "Lv_end_150"},
        {151, "Lv_end_200"},
        {1000, "Lv_end_1000"},
        {1001, "Lv_end_10000"},
        {10000, "Lv_end_100000"},
        {999999, "Lv_end_1000000"},
        {2147483647, "Lv_end_10000000000"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(LogKey::GetLevelEventIdByLevel(value), name) << value;
}

}  // namespace
}  // namespace vantile
