/*
 * Reads the language files as JSON straight from the source asset folder and compares them with
 * one another, with English as the reference. The helpers reduce a file to a map of texts and a
 * text to its set of argument indexes. The comparing tests take their languages from the
 * configuration file, so a language added there is checked as well. The last test goes through
 * LanguageService instead, whose text source and device locale are shared state that it sets first
 * and clears at its end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "localisation/TextFormat.h"

using namespace vantile;

// The language files as shipped: every language has the same keys with the same placeholders,
// each text formats soundly, and every key the game asks for exists.
namespace {

const std::string kAssets = VANTILE_SOURCE_ASSETS;
// A further group file is compared across languages only once it is added here; the service test
// below expects the same two names.
const char* const kGroups[] = {"UI", "Help"};

// A file that can't be opened and one that doesn't parse both give nullopt. The ordered type keeps
// the entries in file order, on which the language list and its expected order depend.
std::optional<nlohmann::ordered_json> ReadJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next,
    // instead of ending the test with a throw.
    auto doc = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// The argument indexes of the format items ("{0}", "{1,5}", "{2:D2}"), doubled braces skipped.
std::set<std::string> Placeholders(const std::string& text) {
    // A set, so a translation may reorder or repeat its placeholders: "{1}: {0}, {0}" and "{0}
    // {1}" both give 0 and 1.
    std::set<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            // Steps over the second brace too; otherwise "{{0}}" would count as placeholder 0.
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        // At least one digit is needed, so "{x}" adds nothing. In "{12,5}" the scan stops at the
        // comma and "12" is kept.
        if (j > i + 1) out.insert(text.substr(i + 1, j - i - 1));
    }
    return out;
}

std::vector<std::string> ConfiguredLanguages() {
    // English comes first whatever the file says, and its other mentions, such as the default
    // entry, are skipped below. With an unreadable configuration English is the only language
    // returned.
    std::vector<std::string> out{"English"};
    auto config = ReadJson(kAssets + "/LocalizationConfig.json");
    if (!config || !config->is_object()) return out;
    for (auto& [label, value] : config->items())
        if (value.is_string() && value.get<std::string>() != "English")
            out.push_back(value.get<std::string>());
    return out;
}

using Texts = std::map<std::string, std::string>;

Texts Load(const std::string& language, const std::string& group) {
    Texts out;
    auto doc = ReadJson(kAssets + "/Localization/" + language + "/" + group + ".json");
    EXPECT_TRUE(doc && doc->is_object()) << language << "/" << group << " is not a JSON object";
    // EXPECT_TRUE records the failure but doesn't return, so doc has to be tested again before it
    // is dereferenced.
    if (!doc || !doc->is_object()) return out;
    for (auto& [key, value] : doc->items()) {
        EXPECT_TRUE(value.is_string()) << language << "/" << group << " " << key;
        if (value.is_string()) out[key] = value.get<std::string>();
    }
    return out;
}

}  // namespace

TEST(LanguageFilesTest, ConfigurationListsTheShippedLanguagesWithEnglishAsDefault) {
    auto config = ReadJson(kAssets + "/LocalizationConfig.json");
    ASSERT_TRUE(config && config->is_object());
    EXPECT_EQ(config->value("Default", ""), "English");
    const std::vector<std::string> expected{"English", "Chinese", "Traditional", "French", "German",
                                            "Spanish", "Italian", "Portuguese",  "Russian"};
    // Compares order as well as content: reordering the entries of the configuration file fails
    // here.
    EXPECT_EQ(ConfiguredLanguages(), expected);
}

TEST(LanguageFilesTest, EveryLanguageHasEnglishKeysWithTheSamePlaceholders) {
    // Gives the indexes 0 to 9 a value, so a text may use up to "{9}".
    const FormatArgs manyArgs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const char* group : kGroups) {
        const Texts english = Load("English", group);
        // Stops here, since with an empty reference every key of every other language would be
        // reported as extra.
        ASSERT_FALSE(english.empty()) << group;
        for (const std::string& language : ConfiguredLanguages()) {
            const Texts texts = Load(language, group);
            for (const auto& [key, text] : english) {
                auto it = texts.find(key);
                if (it == texts.end()) {
                    ADD_FAILURE() << language << "/" << group << " lacks " << key;
                    continue;
                }
                EXPECT_EQ(Placeholders(it->second), Placeholders(text))
                    << language << "/" << group << " " << key;
            }
            // The opposite direction: with the loop above, the key sets must be equal. English is
            // in the list too, so its own texts also get the empty and format checks.
            for (const auto& [key, text] : texts) {
                EXPECT_TRUE(english.count(key))
                    << language << "/" << group << " has a key English lacks: " << key;
                EXPECT_FALSE(text.empty()) << language << "/" << group << " " << key;
                EXPECT_TRUE(TryFormatText(text, manyArgs).Ok()) << language << "/" << group << " " << key;
            }
        }
    }
}

TEST(LanguageFilesTest, KeysTheGameAsksForExist) {
    std::vector<std::string> ui = {
        "UI.Play",
        "Play.DealNumber",
        "Play.HintDesc",
        "Alert.VegasAlert",
        "Alert.DailyNetFailAlert",
        "Alert.DailyDataErrorAlert",
        "Alert.DailyNetCheckTimeAlert",
        "Alert.NoVideoAlert",
        "Win.New",
        "Win.BestScore",
        "Win.BestTime",
        "Win.BestMoves",
        "Win.And",
        "GameOver.Replay",
        "GameOver.PlayAdReplay",
        "DailyChallenge.DateShow",
        "DailyChallenge.TodayComplete",
        "DailyChallenge.TodayNotComplete",
        "DailyChallenge.Tip",
        "DailyChallenge.Tip1",
        "DailyChallenge.Tip2",
        "MonthPanel.Title",
        "MonthPanel.CupFinish",
        "MonthPanel.CupNotFinish0",
        "MonthPanel.CupNotFinish1",
        "MonthPanel.DoingStatus0",
        "SpinPanel.NextFreeTime",
        "NovicePanel.ElementDesc",
        "Play.EmptyError",
        "Play.Win",
        "Play.AutoCompleteTip",
        "WordHarbor",
        "WordHarborShortDesc",
        "WordHarborDesc",
        "BlockGarden",
        "BlockGardenShortDesc",
        "BlockGardenDesc",
    };
    for (int m = 1; m <= 12; ++m) ui.push_back("DailyChallenge.Month" + std::to_string(m));
    for (int c = 1; c <= 3; ++c) ui.push_back("MonthPanel.Cup" + std::to_string(c));
    for (int d = 0; d < 7; ++d) ui.push_back("DailyChallenge.Week" + std::to_string(d));
    // English is enough here, because the comparison test holds the other languages to the same
    // keys.
    const Texts english = Load("English", "UI");
    for (const std::string& key : ui) EXPECT_TRUE(english.count(key)) << key;

    const Texts help = Load("English", "Help");
    // Counts upwards from Guide1 and stops at the first gap: Guide1, Guide2 and Guide4 would give
    // 2.
    int pages = 0;
    while (help.count("Guide" + std::to_string(pages + 1))) ++pages;
    EXPECT_GE(pages, 4);
    EXPECT_TRUE(help.count("Rules.Intro"));
    // The rules panel and the labels read one key from any group: no key may be in both.
    for (const auto& [key, text] : help) EXPECT_FALSE(english.count(key)) << key;
}

// The rules panel's key list names every key of the table, copying and pasting a deal too.
TEST(LanguageFilesTest, TheKeyListNamesEveryKey) {
    for (const std::string& language : ConfiguredLanguages()) {
        // Load returns a temporary map, so the text is copied out. A missing "Rules.Keys" gives an
        // empty string, and each key is then reported as lacking.
        const std::string keys = Load(language, "Help")["Rules.Keys"];
        const std::string ctrl = language == "German" ? "Strg+" : "Ctrl+";
        // The ranges are written with an en dash; a text using a plain hyphen doesn't match.
        for (const std::string& key : std::vector<std::string>{"1–8", "A–D", "H", "U", ctrl + "Z", "?", "N",
                                                               "F11", "Tab", ctrl + "C", ctrl + "V"})
            EXPECT_NE(keys.find(key), std::string::npos) << language << " lacks " << key;
    }
}

TEST(LanguageFilesTest, ServiceServesEachLanguageFromTheAssetFolder) {
    // Japanese is not among the shipped languages and expects the English text. The French text
    // has a no-break space before the number.
    const std::pair<const char*, const char*> devices[] = {
        {"en_US", "Deal #42"},         {"zh_CN", "牌局 #42"},     {"zh_TW", "牌局 #42"},
        {"fr_FR", "Donne n°\u00a042"}, {"de_DE", "Spiel Nr. 42"}, {"es_MX", "Partida n.º 42"},
        {"it_IT", "Partita n. 42"},    {"pt_BR", "Jogo nº 42"},   {"ru_RU", "Расклад № 42"},
        {"ja_JP", "Deal #42"},
    };
    LanguageService::SetResourceSource(std::make_shared<FolderTextSource>(kAssets));
    for (const auto& [locale, deal] : devices) {
        DeviceLanguage::Reset();
        DeviceLanguage::SetSystemLocaleForTests(locale);
        // Has to follow the locale change and precede the lookups, which are checked against this
        // pass's language.
        LanguageService::RefreshLanguage();
        LanguageService& s = LanguageService::Instance();
        EXPECT_EQ(s.GetFromFile("UI", "Play.DealNumber", "", {42}), deal) << locale;
        EXPECT_EQ(s.FileName(), (std::vector<std::string>{"Help", "UI"})) << locale;
        // The win panel's record line is built from pieces.
        const std::string line =
            s.GetTextFromFile("UI", "Win.New") + s.GetTextFromFile("UI", "Win.BestScore") + "," +
            s.GetTextFromFile("UI", "Win.BestTime") + s.GetTextFromFile("UI", "Win.And") +
            s.GetTextFromFile("UI", "Win.BestMoves");
        // The pieces bring their own spaces, so one ending in a space before one starting with a
        // space would show as a double gap.
        EXPECT_EQ(line.find("  "), std::string::npos) << locale << ": " << line;
        // The bar's words say what the buttons do: undo is not "back", new is a new game.
        if (std::string(locale) == "de_DE") {
            EXPECT_EQ(s.GetTextFromFile("UI", "Play.Undo"), "Rückgängig");
        }
        if (std::string(locale) == "ru_RU") {
            EXPECT_EQ(s.GetTextFromFile("UI", "Play.NewGame"), "Новая игра");
        }
    }
    // This state outlives the test. The checks above are all EXPECTs, which don't return early, so
    // a failed one still reaches this cleanup.
    DeviceLanguage::SetSystemLocaleForTests(std::nullopt);
    DeviceLanguage::Reset();
    LanguageService::SetResourceSource(nullptr);
}
