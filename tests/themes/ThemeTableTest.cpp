// The table in each theme: a chosen theme whose files are not on the device yet shows the
// built-in look, and changes by itself once they arrive. Shots in portrait, landscape and with a
// column squeezed to 20 cards in landscape (VANTILE_LOOK_OUT keeps them).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LoadPage.h"
#include "app/MoreGameManager.h"
#include "engine/net/WebClient.h"
#include "media/look/ThemeArt.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"
#include "tests/themes/ThemeSupport.h"
#include "themes/ThemeServices.h"

using namespace vantile;

namespace {

// Each case deals a table with one theme chosen but none of its files present, checks the built-in
// faces, then starts the theme manager and runs frames until the downloads finish. The content
// comes from a server on this machine, so its address must be set before anything asks for a file.
// The same theme number indexes the style table, the saved setting and the catalogue's item list,
// so all three must keep one order.
struct Shot {
    int theme;
    int width, height;
    int squeezeTo;
};

// Names both the test parameter in gtest's messages and the screenshot file. The last number keeps
// the two landscape shots of a theme apart: one ends in 1280x720_0, the other in 1280x720_20.
std::ostream& operator<<(std::ostream& os, const Shot& s) {
    return os << look::kThemeStyles[s.theme].key << "_" << s.width << "x" << s.height << "_" << s.squeezeTo;
}

class ThemeTableTest : public testsupport::TableFixture, public ::testing::WithParamInterface<Shot> {
protected:
    // The data folder, the host address and the theme index are all set before Build(), so the
    // table is built with the theme already chosen.
    ThemeTableTest() : TableFixture(GetParam().width, GetParam().height, true, false) {
        testsupport::UploadTableArt();
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-theme-data-XXXXXX").string();
        data = ::mkdtemp(pattern.data()) ? pattern : std::string();
        MoreGameManager::SetSaveDataPath(data);
        server.SetLogger([](const std::string&) {});
        EXPECT_TRUE(server.Start(testsupport::BuiltThemeContent()));
        AppConfig::Override("WebHost", server.Url());
        InstallThemeServices();
        CommonSetting::Instance().ThemeIndex = GetParam().theme;
        Build();
    }
    // Teardown runs from user to resource: saves finish and web requests stop before the manager's
    // node goes, and the server and data folder go last. The manager exists only if the test body
    // got as far as starting it, hence the check.
    ~ThemeTableTest() override {
        if (ThemeManager* m = ThemeManager::Instance()) {
            m->FinishSaves();
            vt::WebClient::Instance().Shutdown();
            vt::Node::DestroyImmediate(m->GetNode());
        }
        ThemeManager::ResetInstance();
        LoadPage::StartUpServices().themeManager = nullptr;
        server.Stop();
        testsupport::ForgetTableArt();
        MoreGameManager::SetSaveDataPath("");
        AppConfig::ResetOverrides();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    // Moves the last card of columns 7 down to 1 in turn, round and round, onto column 0 until it
    // holds n. From 7 cards to 20 takes 13 moves: one full round of seven, then columns 7 to 2
    // again. Empty columns are passed over, so n must not exceed the cards in the eight columns,
    // or the loop never ends.
    void Squeeze(int n) {
        for (int from = 7; static_cast<int>(table->DealCardsTotalList[0].size()) < n;
             from = from == 1 ? 7 : from - 1) {
            auto& source = table->DealCardsTotalList[from];
            if (source.empty()) continue;
            PokerCard* card = source.back();
            source.pop_back();
            card->SetCardColumn(0);
            card->SetParent(table->View().DealAreaStorageTransforms[0]);
            card->GetNode()->SetAsLastSibling();
            table->DealCardsTotalList[0].push_back(card);
        }
        // Column 0 grew and the others shrank, so all eight are laid out again, once, after the
        // last move.
        for (int c = 0; c < 8; ++c) {
            table->CalcColumnSpaceAvg(c);
            table->RefreshColumnSite(c, true, 99, true, 0);
        }
        table->RefreshAllColumnMask();
    }
    // The name of the face image a card shows now, or "" without one; the column and row must
    // exist.
    std::string FaceOf(int column, int row) const {
        const auto& sprite = table->DealCardsTotalList[column][row]->CardBgSprite->GetSprite();
        return sprite ? sprite->name : "";
    }

    std::string data;
    ContentServer server;
};

TEST_P(ThemeTableTest, TheThemeShowsOnTheTableOnceItsFilesArrive) {
    const Shot& shot = GetParam();
    const std::string key = look::kThemeStyles[shot.theme].key;
    SettleStart();
    DealAndWait(1);
    // The files are not here yet: the built-in look.
    const std::string before = FaceOf(0, 0);
    EXPECT_NE(before.find("card_"), std::string::npos) << before;
    // The manager starts only here, after the check above, so that check sees the table before any
    // theme file could arrive.
    LoadPage::StartUpServices().themeManager();
    ThemeManager& themes = *ThemeManager::Instance();
    for (int i = 0; i < 5000; ++i) {
        Frame();
        const ThemeConfig* config = themes.CurrenConfig();
        // The first few frames don't count, since a manager that has not begun its downloads also
        // looks idle. Running out of frames is not reported here; the checks after the loop fail
        // instead.
        if (config && i > 5 && !themes.Downloading() && themes.DownloadList().empty() &&
            themes.ThemeProgress(config->ThemeItemList[static_cast<size_t>(shot.theme)]) == 1)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Frame(2);
    const rules::Card first = table->DealCardsTotalList[0][0]->Value();
    EXPECT_EQ(FaceOf(0, 0), std::string(rules::SuitName(first.CardSuit)) + std::to_string(first.CardNumber));
    const auto& bg = table->View().GameBg->GetSprite();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name, key + (shot.width > shot.height ? "_h.jpg" : ".jpg"));
    if (shot.squeezeTo) Squeeze(shot.squeezeTo);
    Frame(2);
    std::ostringstream name;
    name << "theme_" << shot << ".png";
    const std::string path = (testsupport::LookOutDir() / name.str()).string();
    ASSERT_TRUE(engine->Screenshot(path));
    // The screenshot must succeed in every run, but the file stays only when the variable is set.
    if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
}

std::vector<Shot> Shots() {
    std::vector<Shot> shots;
    for (int t = 0; t < look::kThemeStyleCount; ++t) {
        shots.push_back({t, 720, 1280, 0});
        shots.push_back({t, 1280, 720, 0});
        shots.push_back({t, 1280, 720, 20});
    }
    return shots;
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ThemeTableTest, ::testing::ValuesIn(Shots()));

}  // namespace
