#include <gtest/gtest.h>

#include "app/LoadPage.h"
#include "engine/core/Scene.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Headless.h"

using namespace vantile;

namespace {

class LoadPageTest : public vt::test::HeadlessTest {
protected:
    ~LoadPageTest() override {
        LoadPage::StartUpJobs().clear();
        LoadPage::StartUpServices() = {};
    }
    testsupport::TempStore store;
};

// The desktop loop sleeps between frames that change nothing unless something says it is busy;
// start-up work left over once the bar is full must keep it awake until the table shows.
TEST_F(LoadPageTest, PendingStartUpWorkKeepsTheLoopAwakeUntilTheTableShows) {
    int calls = 0;
    LoadPage::StartUpJobs().push_back([&](double) { return ++calls >= 60; });
    auto& scenes = engine->GetWorld().Scenes();
    LoadPage::RegisterScene(scenes);
    scenes.Register("NewMain", [](vt::Scene&) {});
    scenes.Load(LoadPage::SceneName);
    Frame(55);  // the bar is full and the main scene waits for the job
    ASSERT_STREQ(scenes.Active()->Name().c_str(), LoadPage::SceneName);
    EXPECT_TRUE(engine->Busy());
    Frame(10);
    EXPECT_GE(calls, 60);
    EXPECT_EQ(scenes.Active()->Name(), "NewMain");
    EXPECT_FALSE(engine->Busy());
}

}  // namespace
