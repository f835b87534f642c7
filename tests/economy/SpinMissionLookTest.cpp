// The lucky spin and the mission panel as a player sees them through the real game, on five
// screens and in the nine languages: at rest, on the prize, and the mission with a level to claim
// and with the chest open. Every node of the panels lies on the screen, clear of the banner and
// of the table's top bar, and every text inside the box it belongs to. VANTILE_LOOK_OUT keeps the
// pictures.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/GameRun.h"

namespace vantile {
namespace {

struct Screen {
    const char* name;
    int w, h;
};
struct Language {
    const char* name;
    const char* code;
};
struct LookRun {
    Screen screen;
    Language language;
};

std::ostream& operator<<(std::ostream& os, const LookRun& r) {
    return os << r.language.name << "_" << r.screen.name;
}

// One node of a `tree` file.
struct Box {
    std::string path;
    float x = 0, y = 0, w = 0, h = 0;
    bool text = false;
};

std::vector<Box> ReadTree(const std::string& file) {
    std::vector<Box> boxes;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        Box b;
        if (!std::getline(s, b.path, '\t')) continue;
        s >> b.x >> b.y >> b.w >> b.h;
        std::string rest;
        b.text = static_cast<bool>(std::getline(s, rest)) && rest.find('\t') != std::string::npos;
        boxes.push_back(b);
    }
    return boxes;
}

const Box* Find(const std::vector<Box>& boxes, const std::string& path) {
    for (const Box& b : boxes)
        if (b.path == path) return &b;
    return nullptr;
}

bool Within(const Box& inner, const Box& outer, float slack = 1) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class SpinMissionLook : public testsupport::GameRun, public ::testing::WithParamInterface<LookRun> {
protected:
    SpinMissionLook() {
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Mon, 15 Jan 2024 10:00:00 GMT");
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SpinMissionLook() override {
        server_.stop();
        thread_.join();
    }
    std::string Shot(const std::string& what) {
        const char* keep = std::getenv("VANTILE_LOOK_OUT");
        if (!keep) return "";
        std::ostringstream name;
        name << keep << "/" << what << "-" << GetParam() << ".png";
        return "shot " + name.str() + "\n";
    }
    // The panel's nodes on the screen, clear of the banner and the top bar; each text inside its
    // parent's box (a button, a row, a counter) unless the parent is the panel's root.
    void Check(const std::string& file, const std::string& panel,
               const std::vector<std::string>& rootsOfTexts) {
        SCOPED_TRACE(file);
        const std::vector<Box> boxes = ReadTree(file);
        const LookRun& r = GetParam();
        const Box screen{"", 0, 0, static_cast<float>(r.screen.w), static_cast<float>(r.screen.h)};
        const Box* banner = Find(boxes, "AdOverlay/Banner");
        const Box* top = Find(boxes, "UIParent/Top");
        int seen = 0;
        for (const Box& b : boxes) {
            if (b.path.rfind(panel + "/", 0) != 0) continue;
            // The dims cover the whole screen on purpose, and the glows behind the wheel and the
            // rewards fade out before any edge; the turning wheel's rotated boxes are larger than
            // the disc, which its group's box holds.
            if (b.path.find("Mask") != std::string::npos || b.w >= screen.w) continue;
            if (b.path == panel + "/Wheel/Bg" || b.path.rfind(panel + "/Wheel/Spin", 0) == 0 ||
                b.path.ends_with("/Glow") || b.path == panel + "/Result")
                continue;
            ++seen;
            EXPECT_TRUE(Within(b, screen)) << b.path << " leaves the screen";
            if (banner) {
                EXPECT_FALSE(Overlap(b, *banner)) << b.path << " lies under the banner";
            }
            if (top) {
                EXPECT_FALSE(Overlap(b, *top)) << b.path << " lies on the top bar";
            }
            if (!b.text) continue;
            std::string parent = b.path.substr(0, b.path.rfind('/'));
            // A reward's amount belongs to the row or group the reward stands in.
            if (parent.substr(parent.rfind('/') + 1).rfind("Item", 0) == 0)
                parent = parent.substr(0, parent.rfind('/'));
            bool free = parent == panel;
            for (const std::string& root : rootsOfTexts) free = free || parent == root;
            if (free) continue;
            if (const Box* p = Find(boxes, parent)) {
                EXPECT_TRUE(Within(b, *p, 2)) << b.path << " runs out of " << parent;
            }
        }
        EXPECT_GT(seen, 5) << "the panel " << panel << " was not on the screen";
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_P(SpinMissionLook, TheWheelAndTheMissionFitTheScreen) {
    const LookRun& r = GetParam();
    PlayerData& player = PlayerData::Instance();
    player.TotalPlayCount = 60;
    player.NotFirstGame = true;
    player.MagicGuide = true;
    ASSERT_TRUE(player.Save());
    ASSERT_TRUE(CommonSetting::Instance().Save());
    // Every level reached, the first claimed, the chest waiting.
    vt::Prefs::Instance().SetString(
        "mission_0", "0_60_False_{\"keys\":[0,1,2,3,4,5,6],\"values\":[2,1,1,1,1,1,1]}_1_0_0_0");
    Keep();
    const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/";
    const std::string dir = store.Dir();
    const std::string script =
        "wait 240\n"
        "tap UIParent/Bottom/btnStartGame\n"
        "wait 40\n" +
        Shot("menu") +
        "tap NewGamePanel/Menu/btnSpin\n"
        "wait 40\n" +
        Shot("wheel-rest") + "tree " + dir + "/rest.txt\n" +
        "tap SpinPanel/btnSpin\n"
        "wait 100\n" +
        Shot("wheel-turning") + "wait 200\n" + Shot("wheel-prize") + "tree " + dir + "/prize.txt\n" +
        "tap SpinPanel/btnClaim\n"
        "wait 120\n" +
        Shot("wheel-claimed") + "tree " + dir + "/claimed.txt\n" +
        "tap SpinPanel/Wheel/btnClose\n"
        "wait 30\n"
        "tap UIParent/Bottom/btnStartGame\n"
        "wait 40\n"
        "tap NewGamePanel/Menu/btnMission\n"
        "wait 40\n" +
        Shot("mission") + "tree " + dir + "/mission.txt\n" +
        "tap NewMissionPanel/Panel/Chest\n"
        "wait 150\n" +
        Shot("mission-chest") + "tree " + dir + "/chest.txt\n";
    std::ofstream(dir + "/look.txt") << script;
    const auto run =
        Outside(std::string("LANGUAGE=") + r.language.code + " " + VANTILE_GAME_PATH +
                " --headless --seed 7 --data-dir " + dir + " --size " + std::to_string(r.screen.w) + "x" +
                std::to_string(r.screen.h) + " --clock 2024-01-15T10:00:00Z --set CheckTimeUrl=" + url + "," +
                url + "," + url + " --script " + dir + "/look.txt");
    ASSERT_EQ(run.status, 0) << run.out;
    Check(dir + "/rest.txt", "SpinPanel", {"SpinPanel/Wheel"});
    Check(dir + "/prize.txt", "SpinPanel", {"SpinPanel/Wheel"});
    Check(dir + "/claimed.txt", "SpinPanel", {"SpinPanel/Wheel"});
    Check(dir + "/mission.txt", "NewMissionPanel", {"NewMissionPanel/Panel"});
    Check(dir + "/chest.txt", "NewMissionPanel", {"NewMissionPanel/Panel"});
}

std::vector<LookRun> AllRuns() {
    const Screen screens[] = {{"800x450", 800, 450},
                              {"720x1280", 720, 1280},
                              {"1280x720", 1280, 720},
                              {"1536x2048", 1536, 2048},
                              {"2048x1536", 2048, 1536}};
    const Language languages[] = {{"English", "en"}, {"German", "de"},     {"Russian", "ru"},
                                  {"French", "fr"},  {"Spanish", "es"},    {"Portuguese", "pt"},
                                  {"Italian", "it"}, {"Chinese", "zh_CN"}, {"Traditional", "zh_TW"}};
    std::vector<LookRun> runs;
    for (const Language& l : languages)
        for (const Screen& s : screens) runs.push_back({s, l});
    return runs;
}

std::string RunName(const ::testing::TestParamInfo<LookRun>& run) {
    return std::string(run.param.language.name) + "_" + std::to_string(run.param.screen.w) + "x" +
           std::to_string(run.param.screen.h);
}

INSTANTIATE_TEST_SUITE_P(Screens, SpinMissionLook, ::testing::ValuesIn(AllRuns()), RunName);

}  // namespace
}  // namespace vantile
