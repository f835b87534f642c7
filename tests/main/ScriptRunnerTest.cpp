// The script's node paths and the device clock's moments, on their own; whole scripts run through
// the game binary in tests/tools/ScriptRunTest.cpp.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "main/DeviceClock.h"
#include "main/ScriptRunner.h"
#include "tests/support/Headless.h"

using namespace vantile;

namespace {

// Checks two translations between text and values that scripts rely on. Node paths are tested both
// ways, from node to path and back, on a small tree with repeated names. Clock moments are parsed
// into UTC microseconds plus a zone offset, and malformed or out-of-range text must be refused
// with a reason.
class ScriptPaths : public vt::test::HeadlessTest {};

TEST_F(ScriptPaths, SiblingsOfTheSameNameAreToldApartByTheirPlace) {
    vt::Node* root = vt::Node::Create("Panel");
    root->AddComponent<vt::Canvas>();
    vt::Node* first = vt::Node::Create("Card", root);
    vt::Node* other = vt::Node::Create("Other", root);
    // The third child but the second Card, so its path is Panel/Card[2]: the place counts only
    // siblings of the same name.
    vt::Node* second = vt::Node::Create("Card", root);
    vt::Node* inner = vt::Node::Create("Face", second);
    second->AddComponent<vt::Image>();
    struct Case {
        vt::Node* node;
        const char* path;
    };
    for (const Case& c : {Case{root, "Panel"}, Case{first, "Panel/Card"}, Case{other, "Panel/Other"},
                          Case{second, "Panel/Card[2]"}, Case{inner, "Panel/Card[2]/Face"}}) {
        EXPECT_EQ(ScriptRunner::PathOf(c.node), c.path);
        EXPECT_EQ(ScriptRunner::FindNode(c.path), c.node) << c.path;
    }
    // The first Card is written without a number, so Card[1] is refused and each node here keeps a
    // single spelling. A path also starts at the root, so a bare Card finds nothing.
    for (const char* missing : {"Panel/Card[3]", "Panel/Card[1]", "Panel/Nope", "Card", "Panel/", ""})
        EXPECT_EQ(ScriptRunner::FindNode(missing), nullptr) << missing;
}

TEST(DeviceClockTest, MomentsWithTheirZone) {
    struct Good {
        const char* text;
        int64_t unixSeconds;
        int offset;
    };
    // The offset is subtracted to reach UTC: 23:30 at +02:00 is 21:30Z, so the first two rows
    // share one moment and differ only in offset. At -05:30, 00:30 becomes 06:00Z, with an offset
    // of -(5 * 3600 + 30 * 60) = -19800.
    for (const Good& g :
         {Good{"2024-03-15T23:30:00+02:00", 1710538200, 7200}, Good{"2024-03-15T21:30:00Z", 1710538200, 0},
          Good{"2024-03-15T00:30:00-05:30", 1710482400, -19800},
          Good{"2024-02-29T12:00:00+14:00", 1709157600, 50400}, Good{"1970-01-01T00:00:00Z", 0, 0}}) {
        DeviceClock c;
        std::string why;
        ASSERT_TRUE(ParseDeviceClock(g.text, c, why)) << g.text << ": " << why;
        EXPECT_EQ(c.unixMicros, g.unixSeconds * 1'000'000) << g.text;
        EXPECT_EQ(c.offsetSeconds, g.offset) << g.text;
    }
    // Among these, +14:30 lies just past the accepted +14:00, and the last second of 1969 just
    // before the accepted zero moment.
    for (const char* bad :
         {"", "2024-03-15", "2024-03-15T23:30:00", "2024-03-15 23:30:00+02:00", "2024-03-15T23:30+02:00",
          "2024-03-15T23:30:00+0200", "2024-03-15T23:30:00+2:00", "2023-02-29T12:00:00Z",
          "2024-03-15T24:00:00Z", "2024-03-15T23:60:00Z", "2024-03-15T23:30:00+14:30",
          "2024-03-15T23:30:00-15:00", "1969-12-31T23:59:59Z", "2024-03-15T23:30:00+02:00 ",
          "2024-03-15T23:30:00Zjunk", "+2024-03-15T23:30:00Z"}) {
        DeviceClock c;
        // New for each text, so a reason can't be left over from the one before.
        std::string why;
        EXPECT_FALSE(ParseDeviceClock(bad, c, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
