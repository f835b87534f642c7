// Runs the built vantile-cli and reads what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/Deal.h"

namespace {

// Runs the command through the shell with its two output streams sent to files, then compares exit
// status and text with what the rules library deals. The status stays -1 until a normal exit is
// seen.
struct CliRun {
    int status = -1;
    std::string out, err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each argument is wrapped in single quotes, so "" and "7 " reach the tool unchanged; an argument
// must not itself contain a single quote. The folder carries the process id, so test processes
// running at once don't share files, and both files are read before it is removed.
CliRun RunCli(const std::vector<std::string>& args) {
    auto dir = std::filesystem::temp_directory_path() / ("vantile-deal-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string command = std::string("'") + VANTILE_CLI_PATH + "' deal";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    CliRun run;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked before
    // comparing with 0 or 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(dir / "out");
    run.err = ReadFile(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}

// Uses the same dealing code as the rules, so it proves the printing but not the deal itself; the
// literal text of deal 1 covers that.
std::string Expected(std::int32_t number) {
    using namespace vantile::rules;
    Position table = DealPosition(number);
    std::string text;
    for (const Column& column : table.Columns) {
        for (int i = 0; i < column.size(); ++i) text += (i ? " " : "") + ShortName(column[i]);
        text += "\n";
    }
    return text;
}

TEST(DealCommandTest, PrintsOneDealColumnByColumn) {
    CliRun run = RunCli({"1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "JD KD 2S 4C 3S 6D 6S\n2D KC KS 5C TD 8S 9C\n9H 9S 9D TS 4S 8D 2H\nJC 5S QD QH TH QS 6H\n"
              "5D AD JS 4H 8H 6C\n7H QC AS AC 2C 3D\n7C KH AH 4D JH 8C\n5H 3H 3C 7S 7D TC\n");
    EXPECT_EQ(run.err, "");
    // The lowest 32-bit number is written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    for (std::int32_t n : {617, 0, -1, -2147483647 - 1, 2147483647}) {
        CliRun other = RunCli({std::to_string(n)});
        EXPECT_EQ(other.status, 0) << n;
        EXPECT_EQ(other.out, Expected(n)) << n;
    }
}

TEST(DealCommandTest, RangeHeadsEachDeal) {
    CliRun run = RunCli({"-1", "1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "# -1\n" + Expected(-1) + "# 0\n" + Expected(0) + "# 1\n" + Expected(1));
    // Two equal numbers still count as a range, so the heading appears, unlike with a single
    // argument.
    CliRun single = RunCli({"617", "617"});
    EXPECT_EQ(single.out, "# 617\n" + Expected(617));
    // The last 32-bit number ends the range without wrapping round.
    CliRun top = RunCli({"2147483646", "2147483647"});
    EXPECT_EQ(top.out, "# 2147483646\n" + Expected(2147483646) + "# 2147483647\n" + Expected(2147483647));
}

TEST(DealCommandTest, BadArgumentsPrintUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"x"}, {"1", "x"}, {"5", "3"}, {"1", "2", "3"}, {"2147483648"}, {"1.5"}, {""}, {"+"}, {"7 "},
    };
    for (const auto& args : cases) {
        CliRun run = RunCli(args);
        // An empty list has no first element to show, so it gets a label of its own.
        std::string shown = args.empty() ? "(none)" : args[0] + (args.size() > 1 ? " " + args[1] : "");
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find("usage: vantile-cli deal N [M]"), std::string::npos)
            << shown << ": " << run.err;
    }
}

}  // namespace
