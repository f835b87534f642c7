/*
 * Runs the command-line tool's records and prefs commands as separate processes and checks their
 * output, exit status and effect on the store's folder. A test fills a temporary store through the
 * game's own classes, or writes the files directly, and then starts the tool on that folder. The
 * child process sees only what is on disk, so a Save must come before the run. File bytes or
 * folder contents taken beforehand are compared afterwards to show that the commands only read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

using namespace vantile;
using vantile::testsupport::TempStore;

namespace {

using CliResult = vt::test::RunResult;

// The text reaches the shell unquoted, so a space in it separates two arguments.
CliResult RunCli(const std::string& args) {
    return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " " + args);
}

// Binary mode keeps comparisons exact to the byte. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    // Plain text under a record's key, so this one record fails to decrypt while the other two
    // stay readable.
    vt::Prefs::Instance().SetString("GameData", "certainly not a record");
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    const std::string before = ReadFile(store.StorePath());

    const CliResult r = RunCli("records --data-dir " + store.Dir());
    // One unreadable record is enough for status 1, though the others are still printed.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("== PlayerData ==\n<?xml"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("<GameHighScore>4321</GameHighScore>"), std::string::npos);
    EXPECT_NE(r.out.find("<CommonSetting>"), std::string::npos);
    EXPECT_NE(r.out.find("== GameData ==\n(does not decrypt: "), std::string::npos) << r.out;
    // The stored text itself must not be echoed in the report.
    EXPECT_EQ(r.out.find("certainly"), std::string::npos);
    EXPECT_EQ(ReadFile(store.StorePath()), before);
}

TEST(RecordsCommandTest, EmptyStoreHasNoRecords) {
    TempStore store;
    // The saved store holds an entry but none of the three records. That is status 0, unlike a
    // missing store, which gives 1.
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
    // Keys come out sorted, not in the order they were set.
    EXPECT_EQ(r.out, "DailyChallenge/20240115\nKind1LunchCount\nPlayerData\n");
    r = RunCli("prefs" + dir + " PlayerData");
    EXPECT_EQ(r.status, 0);
    // A record is printed here as stored, not as the XML that the records command shows.
    EXPECT_EQ(r.out, vt::Prefs::Instance().GetString("PlayerData"));
    r = RunCli("prefs" + dir + " DailyChallenge/20240115");
    EXPECT_EQ(r.out, "line one\nline two\n");
    r = RunCli("prefs" + dir + " Kind1LunchCount");
    // No newline is added after a value, so the output is the value and nothing else.
    EXPECT_EQ(r.out, "42");
    r = RunCli("prefs" + dir + " NoSuchKey");
    EXPECT_EQ(r.status, 1);
    // Empty output alone could also be an empty value; the status tells that the key is missing.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(store.StorePath()), before);
}

TEST(RecordsCommandTest, MissingOrDamagedStoresAreReportedAndLeftAlone) {
    TempStore store;
    EXPECT_EQ(RunCli("records --data-dir " + store.Dir() + "/nowhere").status, 1);
    EXPECT_EQ(RunCli("prefs --data-dir " + store.Dir() + "/nowhere").status, 1);
    // The option without its value is a usage error, 2, apart from the 1 for a store that cannot
    // be read.
    EXPECT_EQ(RunCli("records --data-dir").status, 2);

    {
        std::ofstream out(store.StorePath(), std::ios::binary);
        out << "VTPREFS 1\ns 3 2\nabc\n";  // cut short
    }
    const std::string damaged = ReadFile(store.StorePath());
    const size_t files = FileCount(store.Dir());
    EXPECT_EQ(RunCli("records --data-dir " + store.Dir()).status, 1);
    EXPECT_EQ(RunCli("prefs --data-dir " + store.Dir()).status, 1);
    // Not repaired, not moved aside.
    EXPECT_EQ(ReadFile(store.StorePath()), damaged);
    // The count catches an extra file, such as a backup, that comparing the store's bytes would
    // miss.
    EXPECT_EQ(FileCount(store.Dir()), files);
}

namespace {

// What a folder holds, without reading large files: name, kind, size, and the bytes of small files.
std::string FolderState(const std::string& dir) {
    // Directory iteration has no fixed order; the map sorts by name so that two states of one
    // folder compare equal.
    std::map<std::string, std::string> entries;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        // Does not follow links, so a link replaced by a copy of its target would show as a
        // change.
        const auto status = std::filesystem::symlink_status(e.path());
        std::string what = std::to_string(static_cast<int>(status.type()));
        if (status.type() == std::filesystem::file_type::regular) {
            const auto size = std::filesystem::file_size(e.path());
            // Contents are read only below 1 MiB (1 << 20 bytes); the 1 TiB file is compared by
            // kind and size alone.
            what += " " + std::to_string(size) + " " + (size < (1 << 20) ? ReadFile(e.path().string()) : "");
        }
        entries[e.path().filename().string()] = what;
    }
    std::string out;
    for (auto& [name, what] : entries) out += name + ": " + what + "\n";
    return out;
}

}  // namespace

// The tool reads the store as the game reads it at start-up: what the game refuses (a link, a
// file beyond the size limit) is not read, and what it recovers from the backup is shown, with a
// note; nothing in the folder changes, and a huge file is never copied (the file size limit of
// the shell would stop a copy).
TEST(RecordsCommandTest, TheStoreIsReadAsTheGameReadsItAndLeftAsItIs) {
    TempStore store;
    const std::string path = store.StorePath();
    auto& prefs = vt::Prefs::Instance();
    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    // The second save leaves coins at 2 in the store and 1 in the .bak file, so the printed value
    // tells which of them was read.
    prefs.SetInt("coins", 2);
    ASSERT_TRUE(prefs.Save());
    const std::string current = ReadFile(path), backup = ReadFile(path + ".bak");
    // Lies beside the store's folder, not in it, so reset leaves it alone and the test removes it
    // at the end.
    const std::string elsewhere = store.Dir() + "-elsewhere";
    std::ofstream(elsewhere, std::ios::binary) << current;
    vt::Prefs::Close();

    struct Case {
        const char* what;
        std::function<void()> make;
        std::string value;  // of "coins"; empty: refused
        const char* note;
    };
    // Leaves only the backup in the folder; each case's make then adds the store it needs, or
    // nothing.
    auto reset = [&] {
        std::filesystem::remove_all(store.Dir());
        std::filesystem::create_directories(store.Dir());
        std::ofstream(path + ".bak", std::ios::binary) << backup;
    };
    const Case cases[] = {
        {"a whole store", [&] { std::ofstream(path, std::ios::binary) << current; }, "2", nullptr},
        {"no store, its backup", [] {}, "1", "is missing; shown is what the game recovers"},
        {"a link to a store elsewhere", [&] { std::filesystem::create_symlink(elsewhere, path); }, "1",
         "is damaged; shown is what the game recovers"},
        {"a sparse file of 1 TiB",
         [&] {
             // The file begins with the whole current store, so a tool that read just its front
             // would print 2 instead of 1.
             std::ofstream(path, std::ios::binary) << current;
             std::filesystem::resize_file(path, uintmax_t{1} << 40);
         },
         "1", "is damaged; shown is what the game recovers"},
        {"an entry damaged",
         [&] {
             std::string bytes = current;
             // "coins" and its newline take 6 bytes, so the offset lands on the digit 2. The
             // length stays the same, and the changed value 3 must not be shown.
             bytes[bytes.find("coins\n2") + 6] = '3';
             std::ofstream(path, std::ios::binary) << bytes;
         },
         "1", "is damaged; shown is what the game recovers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        c.make();
        const std::string before = FolderState(store.Dir());
        // Ignoring XFSZ makes a write past the limit fail instead of killing the tool. TMPDIR
        // points into the store's folder so that a temporary file left behind shows up in
        // FolderState.
        const CliResult r =
            vt::test::RunShell("trap '' XFSZ; ulimit -f 65536; TMPDIR=" + store.Dir() + " " +
                                   VANTILE_CLI_PATH + " prefs coins --data-dir " + store.Dir(),
                               vt::test::Errors::Merge);
        EXPECT_EQ(r.status, 0) << r.out;
        // Errors are merged into the output, so a note may stand before the value and only the
        // tail is compared. The min keeps substr in range when the output is shorter than the
        // value.
        EXPECT_EQ(r.out.substr(r.out.size() - std::min<size_t>(r.out.size(), c.value.size())), c.value)
            << r.out;
        if (c.note) {
            EXPECT_NE(r.out.find(c.note), std::string::npos) << r.out;
        } else {
            // With no note expected, the whole output must be the value, which rules out a stray
            // warning.
            EXPECT_EQ(r.out, c.value);
        }
        EXPECT_EQ(FolderState(store.Dir()), before);
    }
    std::filesystem::remove(elsewhere);
    // The folder is made anew and the store opened again because Prefs is shared by the whole
    // process and was closed above.
    std::filesystem::remove_all(store.Dir());
    std::filesystem::create_directories(store.Dir());
    vt::Prefs::Open(path);
}
