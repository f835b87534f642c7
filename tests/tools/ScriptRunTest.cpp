// Scripted headless play through the real game binary: every line a finger or the device would
// give, and every line that cannot be carried out stopping the run with its number and reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Process.h"

namespace {

using vt::test::RunResult;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Width and height of a PNG from its header.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string b = ReadText(path);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {be(16), be(20)};
}

// The tree's line of a node: its rectangle and text after the path.
std::string TreeEntry(const std::string& tree, const std::string& path) {
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(path + "\t", 0) == 0) return line.substr(path.size() + 1);
    return "(none)";
}

class ScriptDir {
public:
    ScriptDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-script-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScriptDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    RunResult Game(const std::string& script, const std::string& args = "") {
        {
            std::ofstream out(dir + "/play.txt", std::ios::binary);
            out << script;
        }
        return vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir +
                                      "/data " + args + " --script " + dir + "/play.txt",
                                  vt::test::Errors::Merge);
    }
    RunResult Cli(const std::string& args) {
        return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " " + args);
    }
    std::string dir;
};

// Until the table is shown and dealt.
const std::string kDealt = "wait 240\n";

struct Refusal {
    const char* name;
    std::string script;
    std::string message;  // what the run must say
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ScriptRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ScriptRefusal, StopsWithStatusThreeNamingTheLineAndWhatWasMissing) {
    ScriptDir d;
    const Refusal& c = GetParam();
    // Nothing after the line that failed is carried out.
    const RunResult r = d.Game(c.script + "shot " + d.dir + "/after.png\n", "--deal 1");
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << "want: " << c.message << "\n" << r.out;
    EXPECT_FALSE(std::filesystem::exists(d.dir + "/after.png"));
}

const Refusal kRefusals[] = {
    {"UnknownWord", "# a comment, then a blank line\n\nwait 1\njump 3\n",
     "script line 4 (jump 3): unknown word \"jump\""},
    {"MissingNode", kDealt + "tap UIParent/Bottom/btnNothing\n",
     "script line 2 (tap UIParent/Bottom/btnNothing): there is no such node"},
    {"InactiveNodeTapped", kDealt + "tap UIParent/Bottom/btnAutoComplete\n",
     "script line 2 (tap UIParent/Bottom/btnAutoComplete): not visible: it is not active"},
    // The new-game menu's mask lies over the bar: a finger there would press the mask.
    {"NodeBehindAPanelTapped",
     kDealt + "tap UIParent/Bottom/btnStartGame\nwait 30\ntap UIParent/Bottom/btnHint\n",
     "script line 4 (tap UIParent/Bottom/btnHint): covered by NewGamePanel/UIMask at 540 1218"},
    {"TapOffTheScreen", "tap 720 100\n", "script line 1 (tap 720 100): outside the screen of 720x1280"},
    {"DragOffTheScreen", "drag 10 10 10 1300 5\n",
     "script line 1 (drag 10 10 10 1300 5): outside the screen of 720x1280"},
    {"RefusedMove", kDealt + "move 1a\nmove 1h\n", "script line 3 (move 1h): refused: "},
    {"MoveBeforeTheTable", "move 1a\n", "script line 1 (move 1a): the table is not shown"},
    {"NotAMove", "move 19\n", "script line 1 (move 19): not a move"},
    {"FailedExpect", kDealt + "expect NumberPanel/Panel\n",
     "script line 2 (expect NumberPanel/Panel): not visible: there is no such node"},
    {"FailedExpectOfAClosedMenu",
     kDealt + "tap UIParent/Bottom/btnStartGame\nwait 30\ntap NewGamePanel/Menu/btnClose\nwait 60\n"
              "expect NewGamePanel/Menu\n",
     "script line 6 (expect NewGamePanel/Menu): not visible: it is not active"},
    {"FailedExpectNot", kDealt + "expect-not UIParent/Bottom/btnHint\n",
     "script line 2 (expect-not UIParent/Bottom/btnHint): visible at 484 1162 112 112"},
    {"ClockWithoutZone", "clock 2024-03-15T23:30:00\n",
     "script line 1 (clock 2024-03-15T23:30:00): clock takes +SECONDS, -SECONDS or a moment with "
     "its zone, e.g. 2024-03-15T23:30:00+02:00"},
    {"ClockNoSuchDay", "clock 2023-02-29T10:00:00+01:00\n",
     "script line 1 (clock 2023-02-29T10:00:00+01:00): no such date and time"},
    {"ClockZoneTooFar", "clock 2024-03-15T23:30:00+15:00\n",
     "script line 1 (clock 2024-03-15T23:30:00+15:00): the zone's offset lies between"},
    {"ClockUnsignedSeconds", "clock 60\n", "script line 1 (clock 60): clock takes +SECONDS"},
    {"WaitWithoutCount", "wait\n", "script line 1 (wait): wait takes one value"},
    {"TurnSideways", "turn sideways\n", "script line 1 (turn sideways): turn takes portrait or landscape"},
    {"UnknownKey", "key escape\n", "script line 1 (key escape): key takes backspace"},
    // Every number has its range, checked before the first frame.
    {"WaitTooLong", "wait 100000001\n",
     "script line 1 (wait 100000001): wait takes a frame count from 0 to 100000000"},
    {"WaitTwoSigns", "wait +-5\n", "script line 1 (wait +-5): wait takes a frame count"},
    {"TapPastTheLargestScreen", "tap 4096 10\n",
     "script line 1 (tap 4096 10): tap takes a node path or X Y in pixels from 0 to 4095"},
    {"TapHugeNumber", "tap 99999999999999999999 10\n",
     "tap takes a node path or X Y in pixels from 0 to 4095"},
    {"DragNegative", "drag 1 -1 2 2\n",
     "script line 1 (drag 1 -1 2 2): drag takes X1 Y1 X2 Y2 in pixels from 0"},
    {"DragTooManyFrames", "drag 1 1 2 2 6001\n",
     "script line 1 (drag 1 1 2 2 6001): a drag takes 1 to 6000 frames"},
    {"KeyTooOften", "key enter 1001\n", "script line 1 (key enter 1001): a key is pressed 1 to 1000 times"},
    {"ClockTwoSigns", "clock +-5\n", "script line 1 (clock +-5): clock takes +SECONDS, -SECONDS"},
    {"ClockStepOverAHundredYears", "clock -3155760001\n",
     "script line 1 (clock -3155760001): clock moves by 1 to 3155760000 seconds (a hundred years) at a time"},
    {"ClockStepsPastTheYear9999",
     [] {
         std::string s = "clock 2024-01-01T00:00:00Z\n";
         for (int i = 0; i < 200; ++i) s += "clock +2147483647\n";
         return s;
     }(),
     "script line 119 (clock +2147483647): the clock would leave the years 1970 to 9999"},
    {"MoveLineOfCommas", "move ,,\n", "script line 1 (move ,,): not a move: no move on the line"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ScriptRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ScriptRun, AMissingScriptFileIsNamed) {
    ScriptDir d;
    const RunResult r = vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " +
                                               d.dir + " --script " + d.dir + "/none.txt",
                                           vt::test::Errors::Merge);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("cannot read the script " + d.dir + "/none.txt"), std::string::npos) << r.out;
}

// A solver's line for deal 1 ends with foundation moves for cards a solved position sends up
// by itself: they are taken as made by --moves and by the script alike, one move a line or all
// on one line, and a move beyond them is refused by both at the same move.
TEST(ScriptRun, ASolverLineReadsAlikeAsMovesAndAsScriptLines) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path() / "results" /
                     "WinDealOne.txt");
    std::string line, moves;
    while (std::getline(in, line))
        if (line.rfind("move ", 0) == 0) moves += line.substr(5) + " ";
    ASSERT_EQ(moves.substr(0, 6), "6a 6b ");
    struct Case {
        const char* tail;  // after the position is solved: JD, QD, KD go up by themselves
        const char* refused;
    };
    for (const Case& c : {Case{"1h 3h 2h", ""}, Case{"1h 3h 2h 1h", "the game is won"}}) {
        SCOPED_TRACE(c.tail);
        ScriptDir d;
        const RunResult direct = vt::test::RunShell(
            std::string(VANTILE_GAME_PATH) + " --headless --frames 3000 --deal 1 --quickplay --data-dir " +
                d.dir + "/moves --moves \"" + moves + c.tail + "\"",
            vt::test::Errors::Merge);
        std::string perLine = kDealt;
        std::istringstream all(moves + c.tail);
        for (std::string m; all >> m;) perLine += "move " + m + "\n";
        const RunResult lines = d.Game(perLine, "--deal 1");
        const RunResult oneLine = d.Game(kDealt + "move " + moves + c.tail + "\n", "--deal 1");
        if (*c.refused == '\0') {
            EXPECT_EQ(direct.status, 0) << direct.out;
            EXPECT_EQ(lines.status, 0) << lines.out;
            EXPECT_EQ(oneLine.status, 0) << oneLine.out;
        } else {
            EXPECT_EQ(direct.status, 3);
            EXPECT_NE(direct.out.find("move 85 \"1h\" refused: the game is won"), std::string::npos)
                << direct.out;
            EXPECT_EQ(lines.status, 3);
            EXPECT_NE(lines.out.find("script line 86 (move 1h): refused: the game is won"), std::string::npos)
                << lines.out;
            EXPECT_EQ(oneLine.status, 3);
            EXPECT_NE(oneLine.out.find("refused: move 85 of the line (1h): the game is won"),
                      std::string::npos)
                << oneLine.out;
        }
    }
}

// A player's way to a numbered deal: the new-game menu, the number panel, typing the number and
// Play; two moves, and the second taken back with the Undo button. What the quit stores is the
// table replay gives for the first move.
TEST(ScriptRun, ANumberedDealFromTheMenuPlayedAndUndoneIsStoredAsReplayGivesIt) {
    ScriptDir d;
    const std::string script = kDealt +
                               "tap UIParent/Bottom/btnStartGame\n"
                               "wait 30\n"
                               "expect NewGamePanel/Menu\n"
                               "tap NewGamePanel/Menu/btnChoose\n"
                               "wait 30\n"
                               "expect-not NewGamePanel/Menu\n"
                               "tap NumberPanel/Panel/NumberText\n"
                               "key backspace 7\n"
                               "type 1234\n"
                               "tree " +
                               d.dir +
                               "/panel.txt\n"
                               "shot " +
                               d.dir +
                               "/panel.png\n"
                               "tap NumberPanel/Panel/btnOK\n"
                               "wait 200\n"
                               "expect-not NumberPanel/Panel\n"
                               "move 1a\n"
                               "move 2b\n"
                               "tap UIParent/Bottom/btnPopStep\n"
                               "wait 30\n"
                               "tree " +
                               d.dir +
                               "/table.txt\n"
                               "shot " +
                               d.dir + "/table.png\n";
    const RunResult r = d.Game(script);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(TreeEntry(ReadText(d.dir + "/panel.txt"), "NumberPanel/Panel/NumberText"),
              "160 512 400 84\t1234");
    EXPECT_EQ(TreeEntry(ReadText(d.dir + "/table.txt"), "UIParent/Middle/DealNumber"),
              "210 190 300 30\tDeal #1234");
    EXPECT_EQ(PngSize(d.dir + "/table.png"), std::make_pair(720, 1280));

    const RunResult snapshot = d.Cli("snapshot --data-dir " + d.dir + "/data");
    ASSERT_EQ(snapshot.status, 0) << snapshot.out;
    const std::string replay = d.Cli("replay 1234 1a").out;
    const std::string table = replay.substr(0, replay.find("state:"));
    ASSERT_NE(table.find("free cells: "), std::string::npos) << replay;
    EXPECT_EQ(snapshot.out.substr(0, table.size()), table) << snapshot.out;
    for (const char* line : {"deal: 1234\n", "undo records: 1\n0_12_1_False_-1"})
        EXPECT_NE(snapshot.out.find(line), std::string::npos) << line << "\n" << snapshot.out;
}

// Ten million digits typed into the deal number's field of ten: the field keeps the first ten,
// in the frame that takes them (the cut once was quadratic in the typed length).
TEST(ScriptRun, ALongTypedTextIsCutToTheFieldsLimit) {
    ScriptDir d;
    const RunResult r = d.Game(kDealt +
                               "tap UIParent/Bottom/btnStartGame\nwait 30\n"
                               "tap NewGamePanel/Menu/btnChoose\nwait 30\n"
                               "tap NumberPanel/Panel/NumberText\nkey backspace 10\n"
                               "type 123" +
                               std::string(10'000'000, '7') + "\ntree " + d.dir + "/panel.txt\n");
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
    EXPECT_EQ(TreeEntry(ReadText(d.dir + "/panel.txt"), "NumberPanel/Panel/NumberText"),
              "160 512 400 84\t1237777777");
}

// A picture that cannot be written whole is a failed line (3), or for --screenshot a failed run
// (1), and leaves no cut file: a device that takes nothing, and a disk that fills up (a file size
// limit stands in for it, its signal ignored so the write fails as on a full disk).
TEST(ScriptRun, APictureNotWrittenWholeFailsTheLineOrTheRun) {
    ScriptDir d;
    const RunResult device = d.Game("wait 10\nshot /dev/full\n");
    EXPECT_EQ(device.status, 3);
    EXPECT_NE(device.out.find("script line 2 (shot /dev/full): cannot write the picture /dev/full"),
              std::string::npos)
        << device.out;
    EXPECT_NE(device.out.find("cannot write the picture /dev/full: No space left on device"),
              std::string::npos)
        << device.out;
    const RunResult run =
        vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --frames 10 --data-dir " + d.dir +
                               "/data --screenshot /dev/full",
                           vt::test::Errors::Merge);
    EXPECT_EQ(run.status, 1) << run.out;

    // The table's picture is some hundreds of kilobytes; the limit allows 100.
    { std::ofstream(d.dir + "/full.txt") << kDealt << "shot " << d.dir << "/cut.png\n"; }
    const RunResult full =
        vt::test::RunShell("bash -c 'trap \"\" XFSZ; ulimit -f 100; exec " + std::string(VANTILE_GAME_PATH) +
                               " --headless --data-dir " + d.dir + "/data --script " + d.dir + "/full.txt'",
                           vt::test::Errors::Merge);
    EXPECT_EQ(full.status, 3) << full.out;
    EXPECT_NE(full.out.find("script line 2 (shot " + d.dir + "/cut.png): cannot write the picture"),
              std::string::npos)
        << full.out;
    EXPECT_FALSE(std::filesystem::exists(d.dir + "/cut.png"));
    EXPECT_FALSE(std::filesystem::exists(d.dir + "/cut.png.tmp"));
}

// A script is read whole up to 16 MB and refused beyond it (a device read as a script costs
// no more), a byte-order mark is skipped, and a refused line is quoted by its first 200
// characters only.
TEST(ScriptRun, LongScriptsAndLinesAreRefusedBriefly) {
    ScriptDir d;
    const RunResult zero = vt::test::RunShell(
        std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + d.dir + "/data --script /dev/zero",
        vt::test::Errors::Merge);
    EXPECT_EQ(zero.status, 3);
    EXPECT_NE(zero.out.find("the script is larger than 16 MB, the most a script may be"), std::string::npos)
        << zero.out;

    const RunResult bom = d.Game("\xEF\xBB\xBFwait 1\nshot " + d.dir + "/bom.png\n");
    EXPECT_EQ(bom.status, 0) << bom.out;
    EXPECT_TRUE(std::filesystem::exists(d.dir + "/bom.png"));

    const std::string head = "jump " + std::string(195, 'x');
    const RunResult word = d.Game(head + std::string(10'000'000, 'x') + "\n");
    EXPECT_EQ(word.status, 3);
    EXPECT_NE(word.out.find("script line 1 (" + head + "\xE2\x80\xA6): unknown word \"jump\""),
              std::string::npos)
        << word.out.substr(0, 1000);
    EXPECT_LT(word.out.size(), 4000u);
    const RunResult move = d.Game("move 1" + std::string(10'000'000, 'v') + "\n");
    EXPECT_EQ(move.status, 3);
    EXPECT_NE(move.out.find("not a move: move \"1vvv"), std::string::npos) << move.out.substr(0, 1000);
    EXPECT_LT(move.out.size(), 4000u);
}

// A script from standard input: the hint shows its caption and the place to move to, the back
// key closes the new-game menu, and a card dragged by pixels goes to the free cell it is let go on.
TEST(ScriptRun, HintBackKeyAndDragFromStandardInput) {
    ScriptDir d;
    const std::string script = kDealt +
                               "expect-not UIParent/Middle/HintDesc   # no caption yet\n"
                               "tap UIParent/Bottom/btnHint\n"
                               "wait 20\n"
                               "expect UIParent/Middle/CheckStorage\n"
                               "tree " +
                               d.dir +
                               "/hint.txt\n"
                               "wait 200\n"
                               "tap UIParent/Bottom/btnStartGame\n"
                               "wait 30\n"
                               "expect NewGamePanel/Menu\n"
                               "back\n"
                               "wait 30\n"
                               "expect-not NewGamePanel/Menu\n"
                               // The six of spades at the foot of column 1 to free cell a.
                               "drag 49 520 49 130 8\n"
                               "wait 30\n";
    {
        std::ofstream out(d.dir + "/play.txt", std::ios::binary);
        out << script;
    }
    const RunResult r =
        vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --deal 1 --data-dir " + d.dir +
                               "/data --script - < " + d.dir + "/play.txt",
                           vt::test::Errors::Merge);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(TreeEntry(ReadText(d.dir + "/hint.txt"), "UIParent/Middle/HintDesc"),
              "80 1088 560 44\tHint 1 of 1");
    const RunResult snapshot = d.Cli("snapshot --data-dir " + d.dir + "/data");
    EXPECT_NE(snapshot.out.find("free cells: 6S -- -- --\n"), std::string::npos) << snapshot.out;
    EXPECT_NE(snapshot.out.find("undo records: 1\n0_12_1_False_-1"), std::string::npos) << snapshot.out;
}

// The tree's first column is what tap and expect take; a node after a sibling of the same name
// is told apart by its place.
TEST(ScriptRun, TreePathsAreWhatTapAndExpectTake) {
    ScriptDir d;
    const RunResult r = d.Game(kDealt + "tree " + d.dir + "/tree.txt\n", "--deal 1");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string tree = ReadText(d.dir + "/tree.txt");
    std::istringstream lines(tree);
    std::string script, line;
    int count = 0;
    while (std::getline(lines, line)) {
        ASSERT_NE(line.find('\t'), std::string::npos) << line;
        script += "expect " + line.substr(0, line.find('\t')) + "\n";
        ++count;
    }
    EXPECT_GT(count, 100) << tree;
    EXPECT_EQ(TreeEntry(tree, "UIParent/Bottom/btnHint/Text"), "482 1240 116 28\tHint");
    const RunResult again = d.Game(kDealt + script, "--deal 1");
    EXPECT_EQ(again.status, 0) << again.out;
}

// A turned screen is laid out and pictured at its new shape, and turned back.
TEST(ScriptRun, TurnsArePicturedAtTheTurnedShape) {
    ScriptDir d;
    const RunResult r = d.Game(kDealt + "turn landscape\nwait 30\nshot " + d.dir + "/land.png\ntree " +
                               d.dir + "/land.txt\nturn portrait\nwait 30\nshot " + d.dir + "/port.png\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(PngSize(d.dir + "/land.png"), std::make_pair(1280, 720));
    EXPECT_EQ(PngSize(d.dir + "/port.png"), std::make_pair(720, 1280));
    std::istringstream rect(TreeEntry(ReadText(d.dir + "/land.txt"), "UIParent/Bottom/btnHint"));
    int x = -1, y = -1, w = 0, h = 0;
    rect >> x >> y >> w >> h;
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 720) << x << " " << y;
}

// The device's clock and zone: from --clock, moved on by the script, set to another zone.
TEST(ScriptRun, TheDeviceClockStartsWhereToldAndRunsOn) {
    ScriptDir d;
    const std::string clock = "UIParent/Top/BatteryBg/Time";
    const RunResult r =
        d.Game(kDealt + "tree " + d.dir + "/a.txt\nwait 1800\ntree " + d.dir +
                   "/b.txt\nclock +3600\nwait 70\ntree " + d.dir +
                   "/c.txt\nclock 2024-06-01T08:15:00-04:00\nwait 70\ntree " + d.dir + "/d.txt\n",
               "--clock 2024-03-15T23:59:30+02:00");
    ASSERT_EQ(r.status, 0) << r.out;
    auto text = [&](const std::string& file) {
        const std::string e = TreeEntry(ReadText(d.dir + "/" + file), clock);
        return e.substr(e.find('\t') + 1);
    };
    EXPECT_EQ(text("a.txt"), "23:59");  // 4 s of frames in
    EXPECT_EQ(text("b.txt"), "00:00");  // 30 s more: the next day
    EXPECT_EQ(text("c.txt"), "01:00");
    EXPECT_EQ(text("d.txt"), "08:15");
    const RunResult bad = d.Game("wait 1\n", "--clock 2024-03-15T23:30:00");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("--clock: a moment with its zone is needed"), std::string::npos) << bad.out;
}

}  // namespace

// A run given --seed draws the same random deal each time; another seed draws another.
TEST(ScriptRun, ASeedRepeatsTheRandomDeal) {
    const std::string pick = kDealt +
                             "tap UIParent/Bottom/btnStartGame\nwait 30\n"
                             "tap NewGamePanel/Menu/btnRandom\nwait 240\n";
    auto dealOf = [&](const char* seed) {
        ScriptDir d;
        const RunResult r = d.Game(pick, std::string("--seed ") + seed);
        EXPECT_EQ(r.status, 0) << r.out;
        const std::string s = d.Cli("snapshot --data-dir " + d.dir + "/data").out;
        return s.substr(0, s.find('\n'));  // the first column's cards
    };
    const std::string first = dealOf("42");
    EXPECT_EQ(first.size(), 20u) << first;
    EXPECT_EQ(dealOf("42"), first);
    EXPECT_NE(dealOf("43"), first);
}

// A refused line holding control characters (a NUL, an escape) is quoted with them written as
// \xNN: the message stays on its line whole, its reason included, and drives no terminal.
TEST(ScriptRun, ControlCharactersInARefusedLineAreQuotedEscaped) {
    ScriptDir d;
    const RunResult r = d.Game(std::string("move 2\0\x1b[2J1v\n", 13));
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("script line 1 (move 2\\x00\\x1b[2J1v): not a move: move \"2\\x00\\x1b[2J1v\": "),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
}
