// Where the maintainers' commands read: the per-user folder the game writes when no --data-dir
// is given, which a command that only reads never creates; and a --data-dir without a folder is
// refused rather than read as the per-user store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/Process.h"

namespace {

namespace fs = std::filesystem;
using vt::test::RunResult;

// A fixture that gives each test a new temporary folder as its home. The folder reaches the
// commands through env on their own command line, so the environment of the test process is never
// changed.
class CliDataFolder : public ::testing::Test {
protected:
    CliDataFolder() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and
        // afterwards it holds the real path. If no folder could be made, home stays empty.
        std::string pattern = (fs::temp_directory_path() / "vantile-home-XXXXXX").string();
        home = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~CliDataFolder() override {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    // A command run as a user whose home is the test's folder.
    RunResult Run(const std::string& program, const std::string& args, const std::string& xdg = "") const {
        // XDG_DATA_HOME is unset rather than left alone when no value is given: one inherited from
        // the developer's session would take the place of HOME and send the commands to another
        // store.
        const std::string env = xdg.empty() ? "env -u XDG_DATA_HOME HOME='" + home + "' "
                                            : "env HOME='" + home + "' XDG_DATA_HOME='" + xdg + "' ";
        // With errors merged, a test finds a message in out whichever stream the command wrote it
        // to.
        return vt::test::RunShell(env + program + " " + args, vt::test::Errors::Merge);
    }
    RunResult Cli(const std::string& args, const std::string& xdg = "") const {
        return Run(VANTILE_CLI_PATH, args, xdg);
    }
    // The game leaves its records in the per-user folder.
    void PlayOnce(const std::string& xdg = "") const {
        const RunResult game = Run(VANTILE_GAME_PATH, "--headless --frames 60", xdg);
        ASSERT_EQ(game.status, 0) << game.out;
    }
    std::string home;
};

TEST_F(CliDataFolder, TheCommandsReadTheStoreTheGameLeftInThePerUserFolder) {
    for (const std::string& xdg : {std::string(), home + "/xdg"}) {
        SCOPED_TRACE(xdg.empty() ? "HOME" : "XDG_DATA_HOME");
        // The second round must start from an empty home, or the store left by the HOME round
        // could hide a command that ignores XDG_DATA_HOME.
        fs::remove_all(home);
        fs::create_directories(home);
        PlayOnce(xdg);
        const RunResult records = Cli("records", xdg);
        EXPECT_EQ(records.status, 0) << records.out;
        EXPECT_NE(records.out.find("<PlayerData"), std::string::npos) << records.out;
        EXPECT_EQ(Cli("prefs PlayerData", xdg).status, 0);
    }
}

TEST_F(CliDataFolder, ReadOnlyCommandsCreateNoDataFolder) {
    // The messages below contain this whole path, so the cases also check where the store is
    // looked for when XDG_DATA_HOME is unset.
    const std::string store = home + "/.local/share/Vantile/Vantile/prefs";
    struct Case {
        const char* args;
        int status;
        std::string message;
    };
    // Commands that need a store fail with 1, while deal and replay work from the deal number
    // alone and succeed in an empty home. In the last case, 1a moves 6S, the end of deal 1's first
    // column, to a free cell.
    const Case cases[] = {
        {"records", 1, "no preferences store at " + store},
        {"prefs", 1, "no preferences store at " + store},
        {"prefs PlayerData", 1, "no preferences store at " + store},
        {"snapshot", 1, "no preferences store at " + store},
        {"deal 1", 0, "JD KD 2S"},
        {"replay 1 1a", 0, "free cells: 6S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_TRUE(fs::is_empty(home)) << "something was made in the home folder";
    }
}

TEST_F(CliDataFolder, ADataDirWithoutAFolderIsRefused) {
    // A real store has to be there first. Only then does the missing <PlayerData in the output
    // show that the command did not fall back to the per-user folder.
    PlayOnce();
    // Both forms are covered: the option as the last word with nothing after it, and an explicit
    // empty value.
    for (const char* args : {"prefs --data-dir", "prefs PlayerData --data-dir", "prefs --data-dir ''",
                             "records --data-dir", "snapshot --data-dir", "records --data-dir ''"}) {
        SCOPED_TRACE(args);
        const RunResult r = Cli(args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("--data-dir needs a folder"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("usage: vantile-cli "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("<PlayerData"), std::string::npos) << r.out;
    }
}

}  // namespace
