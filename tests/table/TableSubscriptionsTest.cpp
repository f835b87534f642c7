#include "table/NewGamePanel.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class TableSubscriptionsTest : public testsupport::TableFixture {
protected:
    TableSubscriptionsTest() : TableFixture(720, 1280, true, false) {}
    struct Counts {
        size_t backKeys, orientation, screenSize;
        bool operator==(const Counts&) const = default;
    };
    static Counts Now() {
        return {BackKeyManager::Init().Stack.size(), PhoneScreenChange::OnOrientationChange().Count(),
                vt::Screen::Instance().OnSizeChanged().Count()};
    }
};

}  // namespace

// Leaving the main scene with the menu open takes every registration of the table and its panel
// along: none would call into an object that is gone.
TEST_F(TableSubscriptionsTest, LeavingTheSceneLeavesNothingOfTheTableRegistered) {
    const Counts before = Now();
    Build();
    SettleStart();
    table->OnStartGameRelease();
    Frame();
    ASSERT_NE(NewGamePanel::Instance(), nullptr);
    const Counts open = Now();
    EXPECT_EQ(open.backKeys, before.backKeys + 2);  // the table and the menu
    EXPECT_GT(open.orientation, before.orientation);
    EXPECT_GT(open.screenSize, before.screenSize);
    engine->GetWorld().Scenes().Load("Test");
    Frame();
    EXPECT_EQ(Now(), before);
    PhoneScreenChange::TestForChange();  // nothing left to call
    engine->InjectBackKey();
    Frame();
}
