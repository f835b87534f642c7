// Deal 1 won through the pointer by the real game binary with a chosen win show: the show
// starts, and when it ends the table's win handling opens (or asks for) the win panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/ImageCodec.h"
#include "tests/support/Process.h"

namespace {

class WinShowRun : public ::testing::Test {
protected:
    WinShowRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-winshow-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~WinShowRun() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The winning script with `tail` after it.
    std::string Script(const std::string& tail) {
        std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "WinDealOne.txt");
        std::ostringstream s;
        s << in.rdbuf() << tail;
        const std::string path = dir + "/play.txt";
        std::ofstream(path) << s.str();
        return path;
    }
    vt::test::RunResult Game(const std::string& args) {
        return vt::test::RunShell(
            std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir + "/data " + args,
            vt::test::Errors::Merge);
    }
    std::string dir;
};

TEST_F(WinShowRun, DealOneWonThroughThePointerPlaysTheChosenShowThenTheWinPanel) {
    ASSERT_FALSE(dir.empty());
    // The show runs 5 s into its figure: a picture of it; by 12 s the five rings have ended and
    // the win panel is up.
    const std::string script = Script("wait 60\nwait 240\nshot " + dir +
                                      "/show.png\nexpect-not UIParent/WinPanel\nwait 480\n"
                                      "expect UIParent/WinPanel/Panel/btnNext\n");
    const auto run = Game("--deal 1 --win-show 1 --script " + script);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("win show 1 starts"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::exists(dir + "/show.png"));
    // The win is booked: one game won of one, with its time and moves, and 100 coins.
    const auto stats = vt::test::RunShell(
        std::string(VANTILE_CLI_PATH) + " stats --data-dir " + dir + "/data", vt::test::Errors::Merge);
    EXPECT_EQ(stats.status, 0) << stats.out;
    EXPECT_NE(stats.out.find("1 (100%)"), std::string::npos) << stats.out;
    const auto wallet = vt::test::RunShell(
        std::string(VANTILE_CLI_PATH) + " wallet --data-dir " + dir + "/data", vt::test::Errors::Merge);
    EXPECT_NE(wallet.out.find("100"), std::string::npos) << wallet.out;
    // A touch in the middle of a show ends it at once and the panel follows.
    const auto touched =
        Game("--deal 1 --win-show 9 --script " +
             Script("wait 150\ntap 360 900\nwait 40\nexpect UIParent/WinPanel/Panel/btnNext\n"));
    EXPECT_EQ(touched.status, 0) << touched.out;
    EXPECT_NE(touched.out.find("win show 9 starts"), std::string::npos) << touched.out;
}

TEST_F(WinShowRun, AShowNumberOutOfRangeIsRefused) {
    for (const char* bad : {"15", "-1", "x", ""}) {
        const auto run = Game(std::string("--frames 1 --win-show '") + bad + "'");
        EXPECT_NE(run.status, 0) << bad;
        EXPECT_NE(run.out.find("--win-show"), std::string::npos) << run.out;
    }
}

// The fifteen shows at the middle of their figures, for the eye: when VANTILE_SHOTS names a
// folder, a picture of each in portrait and in landscape, and a sheet of each orientation.
const float kMiddle[15] = {5.0f, 4.4f, 5.0f, 4.5f, 4.0f, 5.0f, 6.0f, 5.5f,
                           5.5f, 3.0f, 4.2f, 2.5f, 3.5f, 2.2f, 5.5f};

// The fifteen pictures, a third of their size, five to a row, into one sheet.
void ContactSheet(const std::string& dir, const std::string& kind) {
    constexpr int kShrink = 3, kGap = 6;
    std::vector<vt::Bitmap> shots;
    for (int r = 0; r < 15; ++r) {
        auto shot = vt::ImageCodec::LoadFile(dir + "/show" + std::to_string(r) + "-" + kind + ".png");
        ASSERT_TRUE(shot.has_value()) << r;
        shots.push_back(std::move(*shot));
    }
    const int w = shots[0].width / kShrink, h = shots[0].height / kShrink;
    vt::Bitmap sheet(5 * (w + kGap), 3 * (h + kGap));
    for (int r = 0; r < 15; ++r) {
        const int ox = (r % 5) * (w + kGap), oy = (r / 5) * (h + kGap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum[4] = {};
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx) {
                        const uint8_t* p = shots[r].At(x * kShrink + dx, y * kShrink + dy);
                        for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    }
                uint8_t* q = sheet.At(ox + x, oy + y);
                for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>(sum[c] / (kShrink * kShrink));
            }
    }
    EXPECT_TRUE(vt::ImageCodec::SavePng(sheet, dir + "/sheet-" + kind + ".png"));
}

TEST_F(WinShowRun, ContactSheets) {
    const char* shots = std::getenv("VANTILE_SHOTS");
    if (!shots) GTEST_SKIP() << "VANTILE_SHOTS names no folder";
    for (const char* kind : {"portrait", "landscape"}) {
        for (int r = 0; r < 15; ++r) {
            // The show starts about 60 frames after the last move (the last cards go up first).
            const int wait = 60 + static_cast<int>(kMiddle[r] * 60);
            const std::string shot = std::string(shots) + "/show" + std::to_string(r) + "-" + kind + ".png";
            std::filesystem::remove_all(dir + "/data");
            const auto run = Game(std::string(kind[0] == 'l' ? "--landscape " : "") + "--deal 1 --win-show " +
                                  std::to_string(r) + " --script " +
                                  Script("wait " + std::to_string(wait) + "\nshot " + shot + "\n"));
            EXPECT_EQ(run.status, 0) << run.out;
        }
        ContactSheet(shots, kind);
    }
}

}  // namespace
