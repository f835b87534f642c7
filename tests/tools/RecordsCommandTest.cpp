/*
 * Checks that the records and prefs commands print what a store holds and leave its file byte for
 * byte as it was. Most tests fill the store in this process through the record singletons and
 * Prefs, then run the command as a child process on the same folder. The child sees only what is
 * on disk, so the records are saved first and Prefs last, before the command starts. Status 1
 * reports a store, record or key that cannot be read, and 2 a bad option.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

using namespace vantile;
using vantile::testsupport::TempStore;

namespace {

using CliResult = vt::test::RunResult;

// The shell splits args at spaces, so one string can carry a command, its options and a key.
CliResult RunCli(const std::string& args) {
    return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " " + args);
}

// Binary mode keeps the bytes unchanged, which the before and after comparisons of the store rely
// on.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts the direct entries of the folder, without going into subfolders.
size_t FileCount(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(RecordsCommandTest, PrintsRecordsAsXmlAndReportsOnesThatDoNotDecrypt) {
    TempStore store;
    PlayerData::Instance().GameHighScore = 4321;
    ASSERT_TRUE(PlayerData::Instance().Save());
    ASSERT_TRUE(CommonSetting::Instance().Save());
    // Set directly, past GameData's own Save, so one record of the three is bad. The other two
    // must still be printed, though the status becomes 1.
    vt::Prefs::Instance().SetString("GameData", "certainly not a record");
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    // Read after the last save, so a later difference can only come from the command.
    const std::string before = ReadFile(store.StorePath());

    const CliResult r = RunCli("records --data-dir " + store.Dir());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("== PlayerData ==\n<?xml"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("<GameHighScore>4321</GameHighScore>"), std::string::npos);
    EXPECT_NE(r.out.find("<CommonSetting>"), std::string::npos);
    EXPECT_NE(r.out.find("== GameData ==\n(does not decrypt: "), std::string::npos) << r.out;
    // The unreadable value itself must not be echoed in the report.
    EXPECT_EQ(r.out.find("certainly"), std::string::npos);
    EXPECT_EQ(ReadFile(store.StorePath()), before);
}

TEST(RecordsCommandTest, EmptyStoreHasNoRecords) {
    TempStore store;
    // An unrelated key makes the store file exist without records. That counts as success, unlike
    // a folder with no store, which gives 1.
    vt::Prefs::Instance().SetInt("Kind1LunchCount", 1);
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    const CliResult r = RunCli("records --data-dir " + store.Dir());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "== PlayerData ==\n(not stored)\n== GameData ==\n(not stored)\n== CommonSetting "
              "==\n(not stored)\n");
}

TEST(RecordsCommandTest, PrefsListsKeysAndPrintsValuesExactly) {
    TempStore store;
    ASSERT_TRUE(PlayerData::Instance().Save());
    vt::Prefs::Instance().SetInt("Kind1LunchCount", 42);
    vt::Prefs::Instance().SetString("DailyChallenge/20240115", "line one\nline two\n");
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    const std::string before = ReadFile(store.StorePath());

    const std::string dir = " --data-dir " + store.Dir();
    CliResult r = RunCli("prefs" + dir);
    EXPECT_EQ(r.status, 0);
    // The keys come out in name order, although PlayerData was saved first.
    EXPECT_EQ(r.out, "DailyChallenge/20240115\nKind1LunchCount\nPlayerData\n");
    r = RunCli("prefs" + dir + " PlayerData");
    EXPECT_EQ(r.status, 0);
    // The stored string is printed as it stands, not as XML, and without an added newline.
    EXPECT_EQ(r.out, vt::Prefs::Instance().GetString("PlayerData"));
    r = RunCli("prefs" + dir + " DailyChallenge/20240115");
    EXPECT_EQ(r.out, "line one\nline two\n");
    r = RunCli("prefs" + dir + " Kind1LunchCount");
    EXPECT_EQ(r.out, "42");
    // An unknown key differs from an empty value by its status, as both print nothing.
    r = RunCli("prefs" + dir + " NoSuchKey");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(store.StorePath()), before);
}

TEST(RecordsCommandTest, MissingOrDamagedStoresAreReportedAndLeftAlone) {
    TempStore store;
    EXPECT_EQ(RunCli("records --data-dir " + store.Dir() + "/nowhere").status, 1);
    EXPECT_EQ(RunCli("prefs --data-dir " + store.Dir() + "/nowhere").status, 1);
    // A missing option value is a usage error, hence 2 and not the 1 of a missing store.
    EXPECT_EQ(RunCli("records --data-dir").status, 2);

    {
        // Written past Prefs, whose own Save would replace the damage with a well-formed file.
        std::ofstream out(store.StorePath(), std::ios::binary);
        out << "VTPREFS 1\ns 3 2\nabc\n";  // cut short
    }
    const std::string damaged = ReadFile(store.StorePath());
    // Counted once the damaged file is in place, so a backup or temporary file left beside it
    // would raise the number.
    const size_t files = FileCount(store.Dir());
    EXPECT_EQ(RunCli("records --data-dir " + store.Dir()).status, 1);
    EXPECT_EQ(RunCli("prefs --data-dir " + store.Dir()).status, 1);
    // Not repaired, not moved aside.
    EXPECT_EQ(ReadFile(store.StorePath()), damaged);
    EXPECT_EQ(FileCount(store.Dir()), files);
}
