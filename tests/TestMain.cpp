#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"

namespace {
// Every test starts from the state a fresh process has, in whatever order the tests run.
class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { vt::Singletons::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { vt::Singletons::ResetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
    // Tests never open a window or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Expected errors are part of many tests; keep the console for real failures.
    vt::Log::SetConsoleLevel(std::getenv("VANTILE_TEST_LOG") ? vt::LogLevel::Info : vt::LogLevel::Error);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
