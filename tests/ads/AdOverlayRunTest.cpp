// The full-screen ads as a player sees them over the win panel, through the real binary: the
// interstitial the panel opens with and the coin video it offers cover it wholly, and speak the
// player's language.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/ImageCodec.h"
#include "rules/Snapshot.h"
#include "tests/rules/RulesTestUtil.h"
#include "tests/support/GameRun.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

// A file that can't be opened reads as empty, so a missing listing shows up later as a failed text
// comparison, not as a crash.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text of the language files, as the game formats one argument.
std::string Text(const std::string& language, const std::string& key, const std::string& arg = "") {
    // With exceptions turned off, a missing or malformed language file gives a discarded value,
    // which is no object, and the text comes back empty.
    auto j = nlohmann::json::parse(
        ReadText(std::string(VANTILE_SOURCE_ASSETS) + "/Localization/" + language + "/UI.json"), nullptr,
        false);
    std::string t = j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
    // Fills only the first "{0}"; with the default empty argument the placeholder is simply
    // removed.
    if (const size_t at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, arg);
    return t;
}

// The node's line of a `tree` listing, or empty.
std::string Line(const std::string& tree, const std::string& path) {
    // A path counts only at the start of a line and with its tab behind it, so
    // "AdOverlay/Rewarded/BtnSkip" doesn't match the line of "AdOverlay/Rewarded/BtnSkip/Text".
    size_t at = tree.rfind(path + "\t", 0) == 0 ? 0 : tree.find("\n" + path + "\t");
    if (at == std::string::npos) return "";
    // A match past the first line begins at the newline before the path; step over it, or the
    // search for the line's end would stop there at once.
    if (tree[at] == '\n') ++at;
    return tree.substr(at, tree.find('\n', at) - at);
}

struct Look {
    const char* locale;    // LANGUAGE
    const char* language;  // its folder of language files
    bool landscape;
};

// The game runs as a process of its own, so the player reaches it through the saved records and
// not through the instances filled in here. StorePlayer therefore comes before PlayIn.
class AdOverlayRun : public testsupport::GameRun {
protected:
    // A player at five games, one move from winning the sixth: its win panel opens with an
    // interstitial.
    void StorePlayer() {
        testsupport::ForgetRecords();
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = true;
        player.MagicGuide = true;
        player.TotalPlayCount = 5;
        player.PlayCounts = 5;
        player.OpenDateTime = DateTime::Today();
        ASSERT_TRUE(player.Save());
        CommonSetting& settings = CommonSetting::Instance();
        // Keeps the animation's running time out of the script's fixed waits.
        settings.WinAnimation = false;
        ASSERT_TRUE(settings.Save());
        GameData& game = GameData::Instance();
        // The hearts stand at the jack and the other suits at the king. Only the queen and king of
        // hearts are left, in one column, so the script's single "move 1a" lets the game finish by
        // itself.
        const rules::Snapshot s = rules::MakeSnapshot(rules::MakeTable({"QH KH"}, "", "KS JH KC KD"));
        game.PokerCardOptionsLists = s.Lists;
        game.TempPokerCardList = rules::TempPokerCardListToString(s.TempCells);
        // Marks the position as a game in progress: the script makes its move without choosing a
        // deal first.
        game.IsContinue = true;
        game.state = GameState::Playing;
        game.RandomNumber = 150;
        game.playTotalTime = 100;
        ASSERT_TRUE(game.Save());
        Keep();
        testsupport::ForgetRecords();
    }
    RunResult PlayIn(const Look& look, const std::string& script) {
        const std::string path = store.Dir() + "/script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(path) << script;
        // The LANGUAGE prefix holds for this one command and leaves the test's own environment
        // alone. The fixed seed keeps random choices alike between runs.
        return Outside(std::string("LANGUAGE=") + look.locale + " " + VANTILE_GAME_PATH +
                       " --headless --seed 7 --data-dir " + store.Dir() +
                       (look.landscape ? " --landscape" : "") + " --script " + path);
    }
    // Where pictures are kept for the eye (VANTILE_LOOK_OUT), else the test's own folder.
    std::string ShotPath(const Look& look, const std::string& step) const {
        const char* out = std::getenv("VANTILE_LOOK_OUT");
        // Locale, orientation and step are all in the name, as in "ad-zh_CN-landscape-video.png",
        // so the looks don't overwrite each other. The script and the pixel check must pass the
        // same step to meet at one file.
        return (out ? std::string(out) : store.Dir()) + "/ad-" + look.locale + "-" +
               (look.landscape ? "landscape" : "portrait") + "-" + step + ".png";
    }
};

// Every pixel of a rectangle that the ad leaves empty is the ad's backdrop: nothing of the win
// panel beneath shows through.
void ExpectBackdrop(const std::string& png, int x0, int y0, int x1, int y1) {
    auto shot = vt::ImageCodec::LoadFile(png);
    // Leaves the function before the picture is used below when it couldn't be loaded.
    ASSERT_TRUE(shot) << png;
    int off = 0;
    // The right and bottom edges are exclusive: 20 to 300 covers 280 columns.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = shot->At(x, y);
            // Each channel may differ by 2 from the backdrop (10, 15, 26): a red of 8 passes, a
            // red of 7 counts as off. The bytes widen to int before the subtraction, so 8 - 10 is
            // -2 and not a wrapped value.
            if (std::abs(p[0] - 10) > 2 || std::abs(p[1] - 15) > 2 || std::abs(p[2] - 26) > 2) ++off;
        }
    // One check on the count gives one message, where a check per pixel could give thousands.
    EXPECT_EQ(off, 0) << png << ": pixels unlike the backdrop in " << x0 << "," << y0 << " - " << x1 << ","
                      << y1;
}

TEST_F(AdOverlayRun, FullScreenAdsCoverTheWinPanelAndSpeakThePlayersLanguage) {
    const Look looks[] = {{"en", "English", false}, {"ru", "Russian", false}, {"zh_CN", "Chinese", false},
                          {"en", "English", true},  {"ru", "Russian", true},  {"zh_CN", "Chinese", true}};
    for (const Look& look : looks) {
        SCOPED_TRACE(std::string(look.locale) + (look.landscape ? " landscape" : " portrait"));
        // The run before has won the stored game, so each look needs it stored anew.
        StorePlayer();
        // The coin video's button has a different name in each orientation, and the tap needs the
        // exact path.
        const std::string video = look.landscape ? "BtnVideoGo2" : "BtnVideoGo1";
        const std::string dir = store.Dir();
        // The waits follow the ads' timing. After the interstitial is seen, 130 more pass before
        // the tap, since its close button appears late. The video is listed 10 after its tap,
        // while the countdown is still at its start, and again 320 later, when the reward is
        // earned.
        const RunResult run = PlayIn(look,
                                     "wait 240\n"
                                     "move 1a\n"
                                     "wait 150\n"
                                     "expect AdOverlay/Interstitial\n"
                                     "wait 130\n"
                                     "tree " +
                                         dir +
                                         "/inter.txt\n"
                                         "shot " +
                                         ShotPath(look, "interstitial") +
                                         "\n"
                                         "tap AdOverlay/Interstitial/BtnClose\n"
                                         "wait 20\n"
                                         "tap UIParent/WinPanel/Panel/" +
                                         video +
                                         "\n"
                                         "wait 10\n"
                                         "tree " +
                                         dir +
                                         "/video.txt\n"
                                         "shot " +
                                         ShotPath(look, "video") +
                                         "\n"
                                         "wait 320\n"
                                         "tree " +
                                         dir + "/earned.txt\n");
        // A script step that fails ends the run with a non-zero status. Stop here then: the
        // listings have the same names for each look, and those of an earlier one could be read
        // instead.
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string inter = ReadText(dir + "/inter.txt"), videoTree = ReadText(dir + "/video.txt"),
                          earned = ReadText(dir + "/earned.txt");
        // The expected text must not be empty: a missing key and a missing node would otherwise
        // both give "" and agree.
        const auto has = [](const std::string& tree, const std::string& path, const std::string& text) {
            const std::string line = Line(tree, path);
            EXPECT_FALSE(text.empty());
            // The text is what follows the line's last tab. For an empty line rfind gives npos,
            // which plus 1 wraps to 0, so substr returns "" and doesn't throw.
            EXPECT_EQ(line.substr(line.rfind('\t') + 1), text) << path << "\n" << tree;
        };
        has(inter, "AdOverlay/Interstitial/Title", Text(look.language, "Ad.Title"));
        has(inter, "AdOverlay/Interstitial/Line", Text(look.language, "Ad.Line"));
        has(videoTree, "AdOverlay/Rewarded/Title", Text(look.language, "Ad.Title"));
        has(videoTree, "AdOverlay/Rewarded/Countdown", Text(look.language, "Ad.RewardIn", "5"));
        has(videoTree, "AdOverlay/Rewarded/BtnSkip/Text", Text(look.language, "Ad.Skip"));
        has(earned, "AdOverlay/Rewarded/Countdown", Text(look.language, "Ad.RewardEarned"));
        // The win panel's banner, beneath them.
        has(inter, "AdOverlay/Banner/Title", Text(look.language, "Ad.Title"));
        has(inter, "AdOverlay/Banner/Line", Text(look.language, "Ad.BannerLine"));
        // The bands the ads leave empty, where the win panel lies beneath.
        for (const char* step : {"interstitial", "video"}) {
            // Landscape checks a strip at the left, portrait a band lower down. Both must stay
            // clear of the ad's own texts and buttons, whose pixels would count as off.
            if (look.landscape)
                ExpectBackdrop(ShotPath(look, step), 20, 150, 300, 700);
            else
                ExpectBackdrop(ShotPath(look, step), 0, 1080, 720, 1200);
        }
    }
}

}  // namespace
