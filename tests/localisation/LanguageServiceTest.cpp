/*
 * Checks how the language service chooses a language, loads its groups of texts and answers
 * lookups, and how the text sources find their files. The service tests put small JSON files into
 * a memory source, pin a device locale and rebuild the service, because the configuration and
 * texts are read when it is built. Problems show up as log messages beside a fallback value, so
 * many tests capture the log as well as the result. The last two tests use the path check and the
 * folder source directly, without the service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"

using namespace vantile;

namespace {

// Small language files in memory and a chosen device locale; the service is rebuilt per test.
struct LanguageServiceTest : ::testing::Test {
    // Shared with the service, so a test can still change files after the constructor has handed
    // them over. Such changes must come before Build() to be seen.
    std::shared_ptr<MemoryTextSource> files = std::make_shared<MemoryTextSource>();

    LanguageServiceTest() {
        files->Set(
            "LocalizationConfig",
            R"({"Default":"English","Chinese":"Chinese","Traditional":"Traditional","French":"French"})");
        // "Shared" is in both UI and Help to produce a duplicate key, and "Only.English" is left
        // out of the other languages to show what a missing translation does.
        files->Set("Localization/English/UI",
                   R"({"Play.DealNumber":"Deal #{0}","Play.HintDesc":"Hint {0} of {1}",
                       "Win.And":" and","Only.English":"here","Brace":"{{x}}","Shared":"from UI"})");
        files->Set("Localization/English/Help", R"({"Guide1":"Build up by suit.","Shared":"from Help"})");
        files->Set("Localization/French/UI", R"({"Play.DealNumber":"Donne n° {0}"})");
        files->Set("Localization/Chinese/UI", R"({"Play.DealNumber":"牌局 #{0}"})");
        files->Set("Localization/Traditional/UI", R"({"Play.DealNumber":"牌局 #{0}（繁）"})");
        DeviceLanguage::Reset();
        DeviceLanguage::SetSystemLocaleForTests("en_US");
        LanguageService::SetResourceSource(files);
    }
    ~LanguageServiceTest() override {
        // The source, the pinned locale and the cached name are static and outlive the fixture, so
        // they are cleared for the tests that follow.
        LanguageService::SetResourceSource(nullptr);
        DeviceLanguage::SetSystemLocaleForTests(std::nullopt);
        DeviceLanguage::Reset();
    }
    // Rebuilds the service for a locale. The cached name goes first, or the old language would be
    // picked; RefreshLanguage() then drops the old service and Instance() makes the new one. The
    // returned reference is good until the next refresh.
    LanguageService& Build(const std::string& locale) {
        DeviceLanguage::Reset();
        DeviceLanguage::SetSystemLocaleForTests(locale);
        LanguageService::RefreshLanguage();
        return LanguageService::Instance();
    }
};

}  // namespace

TEST_F(LanguageServiceTest, LanguageFollowsTheDeviceWhenListed) {
    struct Case {
        const char* config;
        const char* locale;
        const char* expected;
    };
    // The values name the languages; the labels don't matter, apart from "Default", whose value is
    // the fallback. The same language listed twice does no harm, and "Default" may stand before or
    // after the others.
    const Case cases[] = {
        // A French device with only English and the two Chinese listed shows English.
        {R"({"Default":"English","Chinese":"Chinese","Traditional":"Traditional"})", "fr_FR", "English"},
        {R"({"Default":"English","Chinese":"Chinese","Traditional":"Traditional"})", "zh_TW", "Traditional"},
        {R"({"Default":"English","Chinese":"Chinese","Traditional":"Traditional"})", "zh_CN", "Chinese"},
        {R"({"Default":"English","French":"French"})", "fr_CA", "French"},
        // The default is the fallback for an unlisted device language; English before any default.
        {R"({"Default":"French","Chinese":"Chinese"})", "de_DE", "French"},
        {R"({"Chinese":"Chinese","Default":"French"})", "zh_CN", "Chinese"},
        {R"({"Chinese":"Chinese"})", "de_DE", "English"},
        {R"({"a":"French","b":"French"})", "fr_FR", "French"},
    };
    for (const Case& c : cases) {
        files->Set("LocalizationConfig", c.config);
        EXPECT_EQ(Build(c.locale).Language().Name, c.expected) << c.config << " on " << c.locale;
    }
}

TEST_F(LanguageServiceTest, LanguagesKeepTheConfigurationOrder) {
    // The labels are deliberately out of alphabetical order, so sorting them would put French
    // first and fail the test.
    files->Set("LocalizationConfig", R"({"z":"Russian","Default":"English","a":"French"})");
    LanguageService& s = Build("en_GB");
    EXPECT_EQ(s.LanguageNames(), (std::vector<std::string>{"Russian", "English", "French"}));
    // Four entries from three configured ones: a built-in English stands at index 0, followed by
    // Russian, English and French. The size is asserted first because the next lines index the
    // list.
    ASSERT_EQ(s.Languages().size(), 4u);
    EXPECT_EQ(s.Languages()[0], LanguageInfo::English);
    EXPECT_EQ(s.Languages()[1].Name, "Russian");
}

TEST_F(LanguageServiceTest, TraditionalDeviceReadsTheTraditionalFolder) {
    LanguageService& s = Build("zh_HK.UTF-8");
    EXPECT_EQ(s.Language().Name, "Traditional");
    // The fixture gives Traditional no Help file, and the English one isn't added in its place.
    EXPECT_EQ(s.FileName(), std::vector<std::string>{"UI"});
    EXPECT_EQ(s.GetFromFile("UI", "Play.DealNumber", "", {12}), "牌局 #12（繁）");
}

TEST_F(LanguageServiceTest, MissingOrBrokenConfigurationFallsBackToEnglish) {
    // In turn: no file, text that isn't JSON, JSON that isn't an object, and a default that isn't
    // a string. The device is German, which none of them lists, so the fallback must decide.
    const char* const configs[] = {nullptr, "{not json", "[\"French\"]",
                                   R"({"Default":5,"French":"French"})"};
    for (const char* config : configs) {
        if (config)
            files->Set("LocalizationConfig", config);
        else
            files->Erase("LocalizationConfig");
        // Starts before Build(), since the problem is logged while the service is built. A new
        // capture per pass keeps one configuration's messages from counting for the next.
        vt::LogCapture log;
        LanguageService& s = Build("de_DE");
        const std::string what = config ? config : "(none)";
        EXPECT_EQ(s.Language(), LanguageInfo::English) << what;
        EXPECT_GE(log.Count(vt::LogLevel::Warning) + log.Count(vt::LogLevel::Error), 1) << what;
        EXPECT_EQ(s.GetTextFromFile("UI", "Play.DealNumber"), "Deal #") << what;
    }
}

TEST_F(LanguageServiceTest, SettingAnUnlistedLanguageFallsBackToEnglish) {
    LanguageService& s = Build("fr_FR");
    // Without this check the test could pass on a service that was English from the start.
    ASSERT_EQ(s.Language().Name, "French");
    vt::LogCapture log;
    s.SetLanguage(LanguageInfo{"Klingon"});
    EXPECT_EQ(s.Language(), LanguageInfo::English);
    EXPECT_TRUE(log.Contains("Invalid Language Klingon", vt::LogLevel::Error));
    // Shows that the texts were switched too and not just the language name: French would give
    // "Donne n° 3".
    EXPECT_EQ(s.GetFromFile("UI", "Play.DealNumber", "", {3}), "Deal #3");
}

TEST_F(LanguageServiceTest, ListedLanguageWithoutFilesAnswersFallbacks) {
    // German is listed but has no folder. It stays the current language with an error in the log,
    // and lookups give the caller's fallback instead of English texts.
    files->Set("LocalizationConfig", R"({"Default":"German"})");
    vt::LogCapture log;
    LanguageService& s = Build("de_DE");
    EXPECT_EQ(s.Language().Name, "German");
    EXPECT_TRUE(log.Contains("Localization Files Not Found : German", vt::LogLevel::Error));
    EXPECT_EQ(s.GetFromFile("UI", "Play.DealNumber", "Deal", {1}), "Deal");
}

TEST_F(LanguageServiceTest, LookupsFormatAndFallBack) {
    LanguageService& s = Build("en_US");
    // Read through the formatter: a placeholder reads as nothing, doubled braces as one.
    EXPECT_EQ(s.GetTextFromFile("UI", "Play.DealNumber"), "Deal #");
    EXPECT_EQ(s.GetTextFromFile("UI", "Brace"), "{x}");
    EXPECT_EQ(s.GetFromFile("UI", "Play.HintDesc", "", {2, 5}), "Hint 2 of 5");
    // Without arguments the text comes as written.
    EXPECT_EQ(s.GetFromFile("UI", "Brace", ""), "{{x}}");
    EXPECT_EQ(s.GetFromFile("UI", "Win.And", ""), " and");

    vt::LogCapture log;
    // The group decides: another group's key does not answer, and the fallback is not formatted.
    EXPECT_EQ(s.GetFromFile("UI", "Guide1", "fallback {0}", {1}), "fallback {0}");
    EXPECT_TRUE(log.Contains("Localization Key Not Found : Guide1", vt::LogLevel::Warning));
    // An unknown group is reported as a missing file, unlike a missing key in a known group.
    EXPECT_EQ(s.GetFromFile("Shop", "Play.DealNumber", "none"), "none");
    EXPECT_TRUE(log.Contains("Localization File Not Found : Shop", vt::LogLevel::Warning));
}

TEST_F(LanguageServiceTest, NoFallbackToEnglishForAKeyMissingInTheLanguage) {
    LanguageService& s = Build("fr_FR");
    EXPECT_EQ(s.GetFromFile("UI", "Play.DealNumber", "", {7}), "Donne n° 7");
    // French lacks this key and English has it as "here", yet the caller's own fallback is
    // returned.
    EXPECT_EQ(s.GetFromFile("UI", "Only.English", "caller's"), "caller's");
}

TEST_F(LanguageServiceTest, AllKeysTakeTheFirstGroupLoaded) {
    vt::LogCapture log;
    LanguageService& s = Build("en_US");
    // Groups load in name order, Help before UI. That is why the lookup across groups finds Help's
    // "Shared", and why UI's is the one logged as a duplicate, though UI still answers with its
    // own text when asked by group.
    EXPECT_EQ(s.FileName(), (std::vector<std::string>{"Help", "UI"}));
    EXPECT_EQ(s.GetValueByKey("Shared", ""), "from Help");
    EXPECT_EQ(s.GetFromFile("UI", "Shared", ""), "from UI");
    EXPECT_TRUE(log.Contains("Duplicate string : UI : Shared", vt::LogLevel::Warning));
    EXPECT_EQ(s.GetValueByKey("Nope", "fb"), "fb");
    EXPECT_TRUE(log.Contains("Localization Key Not Found English : Nope ", vt::LogLevel::Warning));
}

TEST_F(LanguageServiceTest, BrokenFilesAndValuesAreSkippedAndLogged) {
    files->Set("Localization/English/Help", "{\"Guide1\": \"unterminated");
    // A file that doesn't parse is dropped whole, so Help is missing from the group list below. In
    // a file that parses, just the number and the list are dropped, and "Shop.Title" still
    // answers.
    files->Set("Localization/English/Shop", R"({"Shop.Title":"Shop","Shop.Count":3,"Shop.List":["a"]})");
    vt::LogCapture log;
    LanguageService& s = Build("en_US");
    EXPECT_TRUE(log.Contains("Localization File Broken : English/Help", vt::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Shop.Count", vt::LogLevel::Warning));
    EXPECT_EQ(s.FileName(), (std::vector<std::string>{"Shop", "UI"}));
    EXPECT_EQ(s.GetFromFile("Shop", "Shop.Title", ""), "Shop");
    EXPECT_EQ(s.GetFromFile("Shop", "Shop.Count", "fb"), "fb");
    EXPECT_EQ(s.GetFromFile("UI", "Play.DealNumber", "", {1}), "Deal #1");
}

TEST_F(LanguageServiceTest, MalformedTextIsShownAsWrittenAndLogged) {
    // The lone brace makes the format unsound, but the item before it is still filled in: the
    // argument 10 gives "Score 10 }".
    files->Set("Localization/English/UI", R"({"Bad":"Score {0} }"})");
    vt::LogCapture log;
    EXPECT_EQ(Build("en_US").GetFromFile("UI", "Bad", "", {10}), "Score 10 }");
    EXPECT_TRUE(log.Contains("Localization Format Problem : UI : Bad", vt::LogLevel::Warning));
}

TEST_F(LanguageServiceTest, RefreshLanguageFollowsTheOverride) {
    EXPECT_EQ(Build("en_US").Language().Name, "English");
    DeviceLanguage::SetLanguage("Chinese");
    LanguageService::RefreshLanguage();
    // RefreshLanguage() drops the service without building another. This must be checked before
    // the next line, where Instance() creates one that follows the override and not the "en_US"
    // device.
    EXPECT_FALSE(LanguageService::HasInstance());
    EXPECT_EQ(LanguageService::Instance().Language().Name, "Chinese");
    EXPECT_EQ(LanguageService::Instance().GetFromFile("UI", "Play.DealNumber", "", {5}), "牌局 #5");
}

TEST(TextResourcesTest, PathsStayInsideTheirRoot) {
    // Accepted paths are relative names joined by single slashes. Refused are the empty path, a
    // leading slash, "." or ".." as a part, backslashes, a colon, and empty parts, which "a//b"
    // has in the middle and "Localization/" at its end.
    const std::pair<const char*, bool> cases[] = {
        {"Localization/French", true},
        {"LocalizationConfig", true},
        {"Localization/zh-Hant/UI", true},
        {"", false},
        {"/etc/passwd", false},
        {"Localization/../../x", false},
        {"..", false},
        {"a//b", false},
        {"a/./b", false},
        {"a\\..\\b", false},
        {"C:x", false},
        {"Localization/", false},
    };
    for (const auto& [path, safe] : cases) EXPECT_EQ(IsSafeResourcePath(path), safe) << path;
}

TEST(TextResourcesTest, FolderSourceReadsTextFilesSortedAndRefusesEscapes) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("vantile-l10n-" + std::to_string(::getpid()));
    fs::create_directories(root / "Localization/French");
    auto write = [](const fs::path& p, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the source reads it.
        std::ofstream(p, std::ios::binary) << text;
    };
    // Starts with the three bytes of a UTF-8 byte-order mark. The "{" isn't a hex digit, so it
    // ends the last escape.
    write(root / "Localization/French/UI.json", "\xEF\xBB\xBF{\"a\":\"b\"}");
    write(root / "Localization/French/Help.txt", "{}");
    // Has neither of the two extensions that are read, so LoadAll() must give two entries, not
    // three.
    write(root / "Localization/French/notes.md", "skip");
    write(root / "LocalizationConfig.json", "{\"Default\":\"French\"}");
    // This file exists, so the refusal of "Localization/../secret" below comes from the path and
    // not from a missing file.
    write(root / "secret.json", "{}");

    FolderTextSource src(root.string());
    auto all = src.LoadAll("Localization/French");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "Help");
    EXPECT_EQ(all[1].name, "UI");
    EXPECT_EQ(all[1].text, "{\"a\":\"b\"}");  // byte-order mark dropped
    EXPECT_EQ(src.Load("LocalizationConfig"), std::optional<std::string>("{\"Default\":\"French\"}"));
    EXPECT_FALSE(src.Load("Missing"));
    vt::LogCapture log;
    EXPECT_FALSE(src.Load("Localization/../secret"));
    EXPECT_TRUE(src.LoadAll("Localization/../").empty());
    // One error for each refused call. The merely missing file was asked for before the capture
    // began.
    EXPECT_EQ(log.Count(vt::LogLevel::Error), 2);
    fs::remove_all(root);
}
