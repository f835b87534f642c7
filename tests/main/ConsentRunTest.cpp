// The consent form of the real game binary at a first start, answered through the pointer, read
// back with the maintainers' tool, and absent at the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ads/TcDecode.h"
#include "tests/support/Process.h"

namespace {

// One value of the tool's "key: value" lines; empty when the key is not listed.
std::string Value(const std::string& listing, const std::string& key) {
    const size_t at = listing.find(key + ": ");
    if (at == std::string::npos || (at > 0 && listing[at - 1] != '\n')) return "";
    const size_t from = at + key.size() + 2;
    return listing.substr(from, listing.find('\n', from) - from);
}

// Each test makes its own folder, plays a script against it with the game binary, and reads the
// result with the command-line tool. The two programs are separate processes started one after the
// other, so the folder carries the answer from one to the next. A script's outcome comes back as
// the exit status, and the stored consent as text lines searched for exact values. The folder goes
// when the test's object does.
struct DataFolder {
    DataFolder() {
        // mkdtemp writes the unique name over the X's in place, so this must be a modifiable
        // string, which then holds the real path.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantile-consent-run-XXXXXX").string();
        // Left empty when the folder can't be made. Tests assert on this before playing, since the
        // script path would otherwise become /script.txt.
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~DataFolder() {
        // With an error code, remove_all reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    vt::test::RunResult Play(const std::string& script, const std::string& options) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(dir + "/script.txt") << script;
        return vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir + " " +
                                      options + " --script " + dir + "/script.txt",
                                  vt::test::Errors::Merge);
    }
    vt::test::RunResult Consent() {
        return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " consent --data-dir " + dir);
    }
    std::string dir;
};

// Ends in a newline so that further steps can be appended. The hint button is expected too, which
// shows that the table is already built behind the form.
const char* kFirstStart =
    "wait 300\n"
    "expect UIParent/Bottom/btnHint\n"
    "expect ConsentForm/Frame/Main/BtnAcceptAll\n"
    "expect ConsentForm/Frame/Main/BtnRejectAll\n"
    "expect ConsentForm/Frame/Main/BtnManage\n";

}  // namespace

TEST(ConsentRun, FirstStartAsksOverTheTableAndTheAnswerStays) {
    for (const char* orientation : {"", "--landscape"}) {
        SCOPED_TRACE(*orientation ? orientation : "portrait");
        DataFolder data;
        ASSERT_FALSE(data.dir.empty());
        auto before = data.Consent();
        EXPECT_EQ(before.status, 0);
        EXPECT_NE(before.out.find("IABTCF_gdprApplies: -1\n"), std::string::npos) << before.out;

        auto first = data.Play(std::string(kFirstStart) +
                                   "back\n"
                                   "wait 5\n"
                                   "expect ConsentForm/Frame/Main/BtnAcceptAll\n"
                                   "tap ConsentForm/Frame/Main/BtnAcceptAll\n"
                                   "wait 10\n"
                                   "expect-not ConsentForm/Frame\n"
                                   "tap UIParent/Bottom/btnHint\n",
                               std::string("--set ConsentRegion=EEA ") + orientation);
        EXPECT_EQ(first.status, 0) << first.out;
        auto stored = data.Consent();
        EXPECT_EQ(stored.status, 0);
        EXPECT_NE(stored.out.find("IABTCF_gdprApplies: 1\n"), std::string::npos) << stored.out;
        EXPECT_NE(stored.out.find("IABTCF_PurposeConsents: 11111111111\n"), std::string::npos) << stored.out;
        EXPECT_NE(stored.out.find("IABTCF_SpecialFeaturesOptIns: 1\n"), std::string::npos) << stored.out;
        EXPECT_EQ(stored.out.find("IABTCF_TCString: \n"), std::string::npos) << stored.out;
        // A reader of the string learns the publisher's purposes the keys give.
        const auto tc = vantile::testsupport::DecodeTc(Value(stored.out, "IABTCF_TCString"));
        ASSERT_TRUE(tc) << stored.out;
        EXPECT_EQ(tc->segmentTypes, std::vector<int>{3}) << stored.out;
        EXPECT_EQ(tc->publisherPurposes.substr(0, 11), Value(stored.out, "IABTCF_PublisherConsent"));
        EXPECT_EQ(tc->publisherInterests.substr(0, 11),
                  Value(stored.out, "IABTCF_PublisherLegitimateInterests"));
        EXPECT_EQ(tc->publisherPurposes, tc->purposes);

        auto second = data.Play("wait 300\nexpect-not ConsentForm/Frame\ntap UIParent/Bottom/btnHint\n",
                                std::string("--set ConsentRegion=EEA ") + orientation);
        EXPECT_EQ(second.status, 0) << second.out;
    }
}

// While the form is up nothing of the table can be pressed: it lies in front of everything.
TEST(ConsentRun, TheFormCoversTheTable) {
    DataFolder data;
    ASSERT_FALSE(data.dir.empty());
    auto run =
        data.Play(std::string(kFirstStart) + "tap UIParent/Bottom/btnHint\n", "--set ConsentRegion=EEA");
    EXPECT_EQ(run.status, 3) << run.out;
    auto stored = data.Consent();
    EXPECT_NE(stored.out.find("IABTCF_TCString: \n"), std::string::npos) << "no answer without a press";
    // The region is known to ask for consent while the form waits for the answer.
    EXPECT_NE(stored.out.find("IABTCF_gdprApplies: 1\n"), std::string::npos) << stored.out;
}

// A headless run without a region asks nothing, says so, and counts as a region without consent.
TEST(ConsentRun, HeadlessRunWithoutARegionShowsNoForm) {
    DataFolder data;
    ASSERT_FALSE(data.dir.empty());
    auto run = data.Play("wait 300\nexpect-not ConsentForm/Frame\ntap UIParent/Bottom/btnHint\n", "");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("region without consent"), std::string::npos) << run.out;
    // 0 is a recorded result, unlike the -1 of an untouched folder.
    EXPECT_NE(data.Consent().out.find("IABTCF_gdprApplies: 0\n"), std::string::npos);
}

// A damaged consent store keeps the answer for good: what was recovered (its intact entries, a
// damaged one from the backup the answer left) is written back at once, so no later start asks
// again, however many runs pass without an answer.
TEST(ConsentRun, ADamagedAnswerIsRecoveredForGood) {
    for (const char* entry : {"IABTCF_PublisherCC", "IABTCF_PurposeConsents"}) {
        SCOPED_TRACE(entry);
        DataFolder data;
        ASSERT_FALSE(data.dir.empty());
        auto first =
            data.Play(std::string(kFirstStart) + "tap ConsentForm/Frame/Main/BtnAcceptAll\nwait 10\n",
                      "--set ConsentRegion=EEA");
        ASSERT_EQ(first.status, 0) << first.out;
        const std::string file = data.dir + "/app.vantile.cards_preferences";
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const size_t at = bytes.find(std::string(entry) + "\n");
        ASSERT_NE(at, std::string::npos);
        bytes[at + std::string(entry).size() + 1] ^= 0x01;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            auto again = data.Play("wait 300\nexpect-not ConsentForm/Frame\ntap UIParent/Bottom/btnHint\n",
                                   "--set ConsentRegion=EEA");
            EXPECT_EQ(again.status, 0) << again.out;
        }
        auto stored = data.Consent();
        EXPECT_NE(stored.out.find("IABTCF_PurposeConsents: 11111111111\n"), std::string::npos) << stored.out;
    }
}
