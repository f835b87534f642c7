// The default-preferences readers of the Android bridge over the desktop's store file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "device/AppGameHelper.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using vantile::AndroidPackageManager;
namespace fs = std::filesystem;

namespace {

// Each test has its own directory and starts with no store open; a test that needs one calls Open.
struct DefaultPreferencesTest : ::testing::Test {
    fs::path dir;
    std::string path;
    DefaultPreferencesTest() {
        // mkdtemp writes the final name over the X's in place, so it needs a string that may be
        // changed.
        std::string pattern = (fs::temp_directory_path() / "vantile-defprefs-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        path = (dir / "app.vantile.cards_preferences").string();
    }
    ~DefaultPreferencesTest() override {
        // The open store is static and outlives the fixture. Closing it before the directory goes
        // also gives the next test its start without a store.
        AndroidPackageManager::CloseDefaultPreferences();
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The reference is good only until CloseDefaultPreferences; a test that closes the store must
    // call Open again.
    vt::Prefs& Open() {
        AndroidPackageManager::OpenDefaultPreferences(path);
        return *AndroidPackageManager::DefaultPreferences();
    }
};

// One row of the table: the stored key, the reader that should use it, and the answer expected
// when no usable number is stored.
struct IntReader {
    const char* key;
    std::function<int()> read;
    int fallback;
};
// The same for text. The function wrapper lets plain readers and a lambda that supplies an
// argument share one table.
struct TextReader {
    const char* key;
    std::function<std::string()> read;
    const char* fallback;
};

// The fallbacks differ: -1 for the first four, 0 for the last two.
const IntReader kInts[] = {
    {"IABTCF_CmpSdkID", AndroidPackageManager::GetCmpSdkID, -1},
    {"IABTCF_CmpSdkVersion", AndroidPackageManager::GetCmpSdkVersion, -1},
    {"IABTCF_PolicyVersion", AndroidPackageManager::GetPolicyVersion, -1},
    {"IABTCF_gdprApplies", AndroidPackageManager::GetGDPRApplicability, -1},
    {"IABTCF_PurposeOneTreatment", AndroidPackageManager::GetPurposeOneTreatment, 0},
    {"IABTCF_UseNonStandardTexts", AndroidPackageManager::GetUseNonStandardTexts, 0},
};
// GetPublisherRestrictions appends its number to the key, so 7 reads
// IABTCF_PublisherRestrictions7. PublisherCC is the one text whose fallback isn't empty.
const TextReader kTexts[] = {
    {"IABTCF_PublisherCC", AndroidPackageManager::GetPublisherCC, "AA"},
    {"IABTCF_TCString", AndroidPackageManager::GetTCString, ""},
    {"IABTCF_VendorConsents", AndroidPackageManager::GetVendorConsents, ""},
    {"IABTCF_VendorLegitimateInterests", AndroidPackageManager::GetVendorLegitimateInterests, ""},
    {"IABTCF_PurposeConsents", AndroidPackageManager::GetPurposeConsents, ""},
    {"IABTCF_PurposeLegitimateInterests", AndroidPackageManager::GetPurposeLegitimateInterests, ""},
    {"IABTCF_SpecialFeaturesOptIns", AndroidPackageManager::GetSpecialFeaturesOptIns, ""},
    {"IABTCF_PublisherRestrictions7", [] { return AndroidPackageManager::GetPublisherRestrictions(7); }, ""},
    {"IABTCF_PublisherConsent", AndroidPackageManager::GetPublisherConsent, ""},
    {"IABTCF_PublisherLegitimateInterests", AndroidPackageManager::GetPublisherLegitimateInterests, ""},
    {"IABTCF_PublisherCustomPurposesConsents", AndroidPackageManager::GetPublisherCustomPurposesConsents, ""},
    {"IABTCF_PublisherCustomPurposesLegitimateInterests",
     AndroidPackageManager::GetPublisherCustomPurposesLegitimateInterests, ""},
};

}  // namespace

// Each reader: its default with no store and with an empty one, the stored value of its own kind,
// and its default again for a value of the other kind.
TEST_F(DefaultPreferencesTest, EveryReaderHasItsKeyTypeAndDefault) {
    // Nothing has been opened yet, so the readers must answer without a store to ask.
    for (const auto& r : kInts) EXPECT_EQ(r.read(), r.fallback) << r.key << " without a store";
    for (const auto& r : kTexts) EXPECT_EQ(r.read(), r.fallback) << r.key << " without a store";
    vt::Prefs& store = Open();
    for (const auto& r : kInts) EXPECT_EQ(r.read(), r.fallback) << r.key;
    for (const auto& r : kTexts) EXPECT_EQ(r.read(), r.fallback) << r.key;

    // 37 is none of the fallbacks, so a reader that ignored the store would fail. The texts below
    // contain their own key, which also exposes a reader using another text's key.
    for (const auto& r : kInts) store.SetInt(r.key, 37);
    for (const auto& r : kTexts) store.SetString(r.key, std::string("v-") + r.key);
    for (const auto& r : kInts) EXPECT_EQ(r.read(), 37) << r.key;
    for (const auto& r : kTexts) EXPECT_EQ(r.read(), std::string("v-") + r.key) << r.key;

    // Capturing starts after the matching reads, so the count at the end covers only the values of
    // the wrong kind.
    vt::LogCapture log;
    // The text looks like a number, yet the integer readers must not convert it.
    for (const auto& r : kInts) store.SetString(r.key, "37");
    for (const auto& r : kTexts) store.SetInt(r.key, 5);
    // The second round must add no warnings: 6 and 12 readers make 36 reads but only 18 warnings.
    for (int twice = 0; twice < 2; ++twice) {
        for (const auto& r : kInts) EXPECT_EQ(r.read(), r.fallback) << r.key << " stored as text";
        for (const auto& r : kTexts) EXPECT_EQ(r.read(), r.fallback) << r.key << " stored as a number";
    }
    // Each wrong kind told once, not at every read.
    EXPECT_EQ(log.Count(vt::LogLevel::Warning), static_cast<int>(std::size(kInts) + std::size(kTexts)));
}

TEST_F(DefaultPreferencesTest, GenericReadersKeepTheirKinds) {
    vt::Prefs& store = Open();
    // 0.25 has an exact binary form, so the float comparisons can be exact, even after saving and
    // loading.
    store.SetFloat("ratio", 0.25f);
    store.SetString("ratioText", "0.25");
    store.SetInt("count", 3);
    EXPECT_EQ(AndroidPackageManager::GetFloat("ratio", -1), 0.25f);
    EXPECT_EQ(AndroidPackageManager::GetFloat("ratioText", -1), -1);
    // A stored integer isn't widened to a float; the kinds must match exactly.
    EXPECT_EQ(AndroidPackageManager::GetFloat("count", -1), -1);
    EXPECT_EQ(AndroidPackageManager::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(AndroidPackageManager::GetInt("ratio", -1), -1);
    EXPECT_EQ(AndroidPackageManager::GetString("ratio", "fb"), "fb");
    // Read back from the file, not only from memory.
    ASSERT_TRUE(store.Save());
    // The store reference must not be used from here on.
    AndroidPackageManager::CloseDefaultPreferences();
    // The fallback shows that the value has left memory, so the 0.25 read after reopening must
    // come from the file.
    EXPECT_EQ(AndroidPackageManager::GetFloat("ratio", -1), -1);
    Open();
    EXPECT_EQ(AndroidPackageManager::GetFloat("ratio", -1), 0.25f);
    EXPECT_EQ(AndroidPackageManager::GetInt("count", -1), 3);
}

TEST_F(DefaultPreferencesTest, HumanReadableTextListsEveryValueInOrder) {
    vt::Prefs& store = Open();
    store.SetInt("IABTCF_gdprApplies", 1);
    store.SetString("IABTCF_PurposeConsents", "10");
    // Only restriction 0 appears in the text, on a line without its number; the value stored under
    // 3 must stay out.
    store.SetString("IABTCF_PublisherRestrictions0", "_1");
    store.SetString("IABTCF_PublisherRestrictions3", "not shown");
    // The whole text is compared, so the order of lines and the final newline count. Values not
    // stored appear with their fallbacks, and an empty one keeps the space after its colon.
    EXPECT_EQ(AndroidPackageManager::GetHumanReadableTCString(),
              "IABTCF_CmpSdkID: -1\n"
              "IABTCF_CmpSdkVersion: -1\n"
              "IABTCF_PolicyVersion: -1\n"
              "IABTCF_gdprApplies: 1\n"
              "IABTCF_PublisherCC: AA\n"
              "IABTCF_PurposeOneTreatment: 0\n"
              "IABTCF_UseNonStandardTexts: 0\n"
              "IABTCF_TCString: \n"
              "IABTCF_VendorConsents: \n"
              "IABTCF_VendorLegitimateInterests: \n"
              "IABTCF_PurposeConsents: 10\n"
              "IABTCF_PurposeLegitimateInterests: \n"
              "IABTCF_SpecialFeaturesOptIns: \n"
              "IABTCF_PublisherRestrictions: _1\n"
              "IABTCF_PublisherConsent: \n"
              "IABTCF_PublisherLegitimateInterests: \n"
              "IABTCF_PublisherCustomPurposesConsents: \n"
              "IABTCF_PublisherCustomPurposesLegitimateInterests: \n");
}

// A damaged file is moved aside and logged; the readers answer from what survived and the backup.
TEST_F(DefaultPreferencesTest, DamagedFileFallsBackLogged) {
    {
        vt::Prefs& store = Open();
        store.SetString("IABTCF_PurposeConsents", "11111111111");
        ASSERT_TRUE(store.Save());
        // The second save turns the first into the backup: the backup holds the ones and no
        // gdprApplies, the main file the zeros and gdprApplies.
        store.SetString("IABTCF_PurposeConsents", "00000000000");
        store.SetInt("IABTCF_gdprApplies", 1);
        ASSERT_TRUE(store.Save());
        AndroidPackageManager::CloseDefaultPreferences();
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    // One character is replaced, so the file keeps its length and only this entry is damaged. The
    // value must stand in the file as plain text for the search to find it.
    bytes[bytes.find("00000000000")] = '#';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // The damage is reported while loading, so capturing has to start before Open.
    vt::LogCapture log;
    Open();
    EXPECT_GE(log.Count(vt::LogLevel::Error), 1);
    EXPECT_EQ(AndroidPackageManager::GetPurposeConsents(), "11111111111");  // from the backup
    // This value was set after the first save and isn't in the backup, so it must have survived in
    // the damaged file: recovery works entry by entry.
    EXPECT_EQ(AndroidPackageManager::GetGDPRApplicability(), 1);
    // The damaged file is looked for by a part of its name, since the rest of the name isn't fixed
    // here.
    bool aside = false;
    for (const auto& e : fs::directory_iterator(dir))
        aside = aside || e.path().filename().string().find(".bad-") != std::string::npos;
    EXPECT_TRUE(aside);

    // Garbage with no backup at all: the defaults, logged, nothing thrown.
    AndroidPackageManager::CloseDefaultPreferences();
    // With the backup gone, nothing can be recovered and the fallbacks are the only answer left.
    fs::remove(path + ".bak");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a store\n";
    // Without clearing, the errors from the first damaged load would already satisfy the check
    // below.
    log.Clear();
    Open();
    EXPECT_GE(log.Count(vt::LogLevel::Error), 1);
    EXPECT_EQ(AndroidPackageManager::GetPurposeConsents(), "");
    EXPECT_EQ(AndroidPackageManager::GetCmpSdkID(), -1);
}

// The first argument is the package id and the second the one used in its place when the first
// can't serve as a file name.
TEST_F(DefaultPreferencesTest, FileNameIsThePackageIdAndNeverAPath) {
    EXPECT_EQ(AndroidPackageManager::DefaultPreferencesFileName("app.vantile.cards", "x"),
              "app.vantile.cards_preferences");
    vt::LogCapture log;
    // Separators, dot names, an empty id and a line break are each refused, and each must yield
    // the name built from the second argument.
    for (const char* bad : {"../../etc/passwd", "a/b", "..", ".", "", "a\nb"})
        EXPECT_EQ(AndroidPackageManager::DefaultPreferencesFileName(bad, "app.vantile.cards"),
                  "app.vantile.cards_preferences")
            << bad;
    // One error for each of the six refused ids; the good id above was handled before capturing
    // began.
    EXPECT_EQ(log.Count(vt::LogLevel::Error), 6);
}
