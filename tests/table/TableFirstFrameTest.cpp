// The table's first drawn frame: the scene is built and drawn before any frame of it has run,
// and what is drawn is already the laid-out table, not its parts piled at the canvas's middle.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/ui/Button.h"
#include "tests/support/Process.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// The share of nearly white pixels of a PNG; -1 when it cannot be read.
float WhiteShare(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    long white = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[4 * x] > 235 && row[4 * x + 1] > 235 && row[4 * x + 2] > 235) ++white;
    }
    const float share = static_cast<float>(white) / static_cast<float>(s->w * s->h);
    SDL_FreeSurface(s);
    return share;
}

struct FirstFrame {
    int width, height;
    bool landscape;
};

std::ostream& operator<<(std::ostream& os, const FirstFrame& f) { return os << f.width << "x" << f.height; }

class TableFirstFrameTest : public testsupport::TableFixture,
                            public ::testing::WithParamInterface<FirstFrame> {
protected:
    TableFirstFrameTest() : TableFixture(GetParam().width, GetParam().height, true, false) {
        testsupport::UploadTableArt();
    }
    ~TableFirstFrameTest() override { testsupport::ForgetTableArt(); }
};

TEST_P(TableFirstFrameTest, IsDrawnLaidOut) {
    // As the scene's activation does it: built at the end of a frame, drawn before the next.
    table = rig.Build(0);
    const std::string path =
        (testsupport::LookOutDir() / ("table_first_frame_" + std::to_string(GetParam().width) + ".png"))
            .string();
    ASSERT_TRUE(engine->Screenshot(path));
    const float white = WhiteShare(path);
    std::filesystem::remove(path);
    EXPECT_GE(white, 0);
    EXPECT_LT(white, 0.2f);

    const bool landscape = GetParam().landscape;
    EXPECT_EQ(PlayerData::Instance().GameOrientation, landscape ? 3 : 1);
    for (int i = 0; i < 8; ++i) {
        const vt::Vec2 column = table->View().dealcardbgground[i]->LocalPosition();
        EXPECT_EQ(column.x, table->View().dealcardbgground[0]->LocalPosition().x +
                                table->dealcardAreaIntervalX * static_cast<float>(i));
        EXPECT_GT(column.y, 300) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(table->View().cardCollectionbgground[i]->LocalPosition(), vt::Vec2{}) << i;
        EXPECT_NE(table->View().cardTempbgground[i]->LocalPosition(), vt::Vec2{}) << i;
    }
    // The bottom bar's buttons in a row, each at a place of its own; the finish button waits for
    // a solved position.
    float x = -1e9f;
    for (vt::Button* b : {table->View().btnSetting, table->View().btnMoreGame, table->View().btnDaily,
                          table->View().btnStartGame, table->View().btnHint, table->View().btnPopStep}) {
        ASSERT_NE(b, nullptr);
        const float bx = testsupport::ScreenRect(b->GetNode()).x;
        EXPECT_GT(bx, x);
        x = bx;
    }
    EXPECT_FALSE(table->View().btnAutoComplete->GetNode()->ActiveSelf());
    // No game yet: nothing to hint or undo.
    EXPECT_FALSE(table->View().btnHint->Interactable());
    EXPECT_FALSE(table->View().btnPopStep->Interactable());
    EXPECT_NE(table->View().GameBg->GetSprite(), nullptr);

    // The frames after it begin the same table: nothing runs its start a second time.
    const vt::Vec2 first = table->View().dealcardbgground[3]->LocalPosition();
    SettleStart();
    EXPECT_EQ(table->View().dealcardbgground[3]->LocalPosition(), first);
    DealAndWait(1);
    int cards = 0;
    for (const auto& column : table->DealCardsTotalList) cards += static_cast<int>(column.size());
    EXPECT_EQ(cards, 52);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableFirstFrameTest,
                         ::testing::Values(FirstFrame{720, 1280, false}, FirstFrame{1280, 720, true}));

// The game binary: the first frames of the table, as a window shows them, are not white.
TEST(TableFirstFrameRun, TheFramesAroundTheTablesFirstAreNotWhite) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantile-first-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    for (int frames : {50, 51, 52, 53, 54}) {
        SCOPED_TRACE(frames);
        // A first launch each time: a data folder of its own.
        const std::string data = pattern + "/d" + std::to_string(frames);
        const std::string shot = pattern + "/f" + std::to_string(frames) + ".png";
        const vt::test::RunResult r =
            vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + data +
                               " --frames " + std::to_string(frames) + " --screenshot " + shot);
        ASSERT_EQ(r.status, 0);
        EXPECT_LT(WhiteShare(shot), 0.2f);
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace
