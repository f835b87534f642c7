// The kept window: its line read back, lines that are not one refused (the default window then),
// and the file written whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/WindowState.h"

using vt::WindowState;

TEST(WindowState, ALineReadsBackAndBadOnesAreRefused) {
    const WindowState s{-1200, 40, 900, 1000, true};
    const auto back = WindowState::Parse(s.ToString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -1200);
    EXPECT_EQ(back->height, 1000);
    EXPECT_TRUE(back->fullscreen);
    for (const char* bad : {"", "10 10 800", "10 10 800 600 2", "10 10 800 600 0 7", "a b c d e",
                            "10 10 100 600 0",  // narrower than the game lays out in
                            "10 10 800 99999 0", "99999999 10 800 600 0"})
        EXPECT_FALSE(WindowState::Parse(bad)) << bad;
}

TEST(WindowState, KeptInTheDataFolder) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vantile-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(WindowState::Load(dir.string()));
    ASSERT_TRUE((WindowState{30, 60, 720, 900, false}.Save(dir.string())));
    const auto kept = WindowState::Load(dir.string());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 720);
    EXPECT_FALSE(kept->fullscreen);
    EXPECT_FALSE(std::filesystem::exists(dir / "window.tmp"));
    std::ofstream(dir / "window") << "garbage\n";
    EXPECT_FALSE(WindowState::Load(dir.string()));
    std::filesystem::remove_all(dir);
}
