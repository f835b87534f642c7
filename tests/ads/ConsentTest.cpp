// The consent component over the real default-preferences store on disk, its form pressed through
// the pointer as a player would, and the TC string it writes read back bit by bit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/CmpAlertPanel.h"
#include "ads/ConsentForm.h"
#include "ads/ConsentInformation.h"
#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "device/AppGameHelper.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "localisation/LanguageService.h"
#include "tests/ads/TcDecode.h"
#include "tests/support/Headless.h"

using namespace vantile;
namespace fs = std::filesystem;

namespace {

using testsupport::DecodeTc;

// The state under test lives in singletons and static members, so the constructor sets it up and
// the destructor clears it for each test. The region is EEA unless a test overrides it.
class ConsentTest : public vt::test::HeadlessTest {
protected:
    ConsentTest() {
        // mkdtemp() writes the unique name over the six X's in the buffer it is given, so the
        // pattern must be a mutable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "vantile-consent-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        path = (dir / "app.vantile.cards_preferences").string();
        ConsentForm::RegisterTemplate();
        CmpAlertPanel::RegisterTemplate();
        AppConfig::Override("ConsentRegion", "EEA");
        NextStart();
    }
    // Runs after a failed assertion too, so no override, alert action or open store reaches the
    // next test. The store is closed before its directory is deleted, and the error_code overload
    // keeps a failed delete from throwing out of a destructor.
    ~ConsentTest() override {
        ConsentInformation::ResetInstance();
        ConsentFormHost::Forget();
        CmpAlertPanel::SetShowFormAction(nullptr);
        AndroidPackageManager::CloseDefaultPreferences();
        AppConfig::ResetOverrides();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // What a new launch sees: the run's consent state forgotten, the store read again from disk.
    void NextStart() {
        ConsentInformation::ResetInstance();
        AndroidPackageManager::CloseDefaultPreferences();
        AndroidPackageManager::OpenDefaultPreferences(path);
    }
    // Differs from NextStart() in emptying the directory between close and open, so the store
    // comes up without earlier values. Config overrides and the game language are left alone: a
    // region set before the call still holds after it.
    void FreshInstall() {
        ConsentInformation::ResetInstance();
        AndroidPackageManager::CloseDefaultPreferences();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path(), ec);
        AndroidPackageManager::OpenDefaultPreferences(path);
    }
    // Fetched at each use and not kept in the fixture, because ResetInstance() runs in the middle
    // of tests.
    ConsentInformation& Info() { return ConsentInformation::Instance(); }
    void Update() {
        // The seed text tells a callback that never ran from one that reported success with an
        // empty string. The check comes straight after the call, so the callback has to run before
        // Update() returns. A failed ASSERT here leaves only this helper; the test body goes on.
        std::string error = "not called";
        Info().Update([&](const std::string& e) { error = e; });
        ASSERT_EQ(error, "");
    }
    // The path is relative to the form's own node, hence the leading "Frame/" in the callers. Null
    // when no form is up.
    vt::Node* FormNode(const std::string& nodePath) {
        ConsentForm* form = ConsentForm::Current();
        return form ? form->GetNode()->Find(nodePath) : nullptr;
    }
    // A press at the node's centre through the pointer; false when it is not there to press.
    bool Press(const std::string& nodePath) {
        vt::Node* n = FormNode(nodePath);
        // An inactive node counts as missing, so a script that presses something in a hidden view
        // fails at that step and does not tap whatever lies there.
        if (!n || !n->ActiveInHierarchy()) return false;
        Tap(PixelOf(n));
        return true;
    }
    void Back() {
        BackKeyManager::Init().HandleBackKey();
        Frame();
    }

    fs::path dir;
    std::string path;
};

// One scripted answer with the values expected from it. The same purpose strings are also expected
// under the publisher keys and, padded with zeros, in the decoded TC string.
struct AnswerCase {
    const char* name;
    std::vector<std::string> presses;  // below ConsentForm/Frame
    // Purpose n is the character at index n - 1: "10000010000" means purposes 1 and 7.
    const char* purposes;              // IABTCF_PurposeConsents
    const char* interests;             // IABTCF_PurposeLegitimateInterests
    const char* specialFeature;
    // The consent screen number in the TC string: 1 for an answer given on the main view, 2 for
    // one saved from the manage view.
    int screen;
    bool vendorConsent, vendorInterest, ads;
};

// In the "managed" row purpose 4 is pressed twice and ends up off, leaving 1 and 7. No press there
// touches legitimate interests, so they equal those of "accept all". The last row has vendor
// consent but no purpose 1, and ads must stay off: consent for the vendor alone is not enough.
const AnswerCase kAnswers[] = {
    {"accept all", {"Main/BtnAcceptAll"}, "11111111111", "01000011111", "1", 1, true, true, true},
    {"reject all", {"Main/BtnRejectAll"}, "00000000000", "00000000000", "0", 1, false, false, false},
    {"managed",
     {"Main/BtnManage", "Manage/Purpose1/Switch", "Manage/Purpose7/Switch", "Manage/Purpose4/Switch",
      "Manage/Purpose4/Switch", "Manage/SpecialFeature1/Switch", "Manage/BtnSave"},
     "10000010000",
     "01000011111",
     "1",
     2,
     true,
     true,
     true},
    {"managed without purpose 1",
     {"Main/BtnManage", "Manage/Purpose2/Switch", "Manage/BtnSave"},
     "01000000000",
     "01000011111",
     "0",
     2,
     true,
     true,
     false},
};

}  // namespace

// A first start asks; no ad may be requested before the answer; the answer is stored under the
// TCF keys, its TC string decodes field by field, and the next start asks no more.
TEST_F(ConsentTest, EachAnswerIsStoredAsTcfValuesAndEncoded) {
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.name);
        // One fixture serves all the rows. Without this, the second row would find the first row's
        // answer in the store and no form would come up.
        FreshInstall();
        EXPECT_FALSE(Info().CanRequestAds());
        Update();
        EXPECT_EQ(Info().GetConsentStatus(), ConsentInformation::ConsentStatus::Required);
        EXPECT_EQ(Info().GetPrivacyOptionsRequirementStatus(),
                  ConsentInformation::PrivacyOptionsRequirementStatus::Required);
        EXPECT_FALSE(Info().CanRequestAds());
        // The region asks: known before the answer, and kept on disk.
        EXPECT_EQ(AndroidPackageManager::GetGDPRApplicability(), 1);
        EXPECT_FALSE(Info().CanRequestAds());
        // A counter and not a flag, so that a callback run twice for one answer shows up.
        int dismissed = 0;
        std::string error = "not called";
        Info().LoadAndShowConsentFormIfRequired([&](const std::string& e) {
            ++dismissed;
            error = e;
        });
        // The form is looked for only after frames have run; the request itself need not have
        // created it yet.
        Frame(2);
        ASSERT_NE(ConsentForm::Current(), nullptr);
        EXPECT_FALSE(Info().CanRequestAds());
        // The last press of every script is the one that answers, so the form is expected to be
        // gone after the loop.
        for (const std::string& p : c.presses) ASSERT_TRUE(Press("Frame/" + p)) << p;
        Frame();
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(error, "");
        EXPECT_EQ(ConsentForm::Current(), nullptr);
        EXPECT_EQ(Info().GetConsentStatus(), ConsentInformation::ConsentStatus::Obtained);
        EXPECT_EQ(Info().CanRequestAds(), c.ads);

        NextStart();  // everything below comes from the file
        EXPECT_EQ(Info().CanRequestAds(), c.ads) << "a returning player, before the update";
        EXPECT_EQ(AndroidPackageManager::GetCmpSdkID(), ConsentInformation::kCmpId);
        EXPECT_EQ(AndroidPackageManager::GetCmpSdkVersion(), ConsentInformation::kCmpVersion);
        EXPECT_EQ(AndroidPackageManager::GetPolicyVersion(), 4);
        EXPECT_EQ(AndroidPackageManager::GetGDPRApplicability(), 1);
        EXPECT_EQ(AndroidPackageManager::GetPublisherCC(), "DE");
        EXPECT_EQ(AndroidPackageManager::GetPurposeOneTreatment(), 0);
        EXPECT_EQ(AndroidPackageManager::GetUseNonStandardTexts(), 0);
        EXPECT_EQ(AndroidPackageManager::GetPurposeConsents(), c.purposes);
        EXPECT_EQ(AndroidPackageManager::GetPurposeLegitimateInterests(), c.interests);
        // Exactly one character: the form has one special feature.
        EXPECT_EQ(AndroidPackageManager::GetSpecialFeaturesOptIns(), c.specialFeature);
        EXPECT_EQ(AndroidPackageManager::GetPublisherConsent(), c.purposes);
        const std::string vendors = AndroidPackageManager::GetVendorConsents();
        // The vendor string is exactly as long as the vendor's id, which puts that vendor's flag
        // in the last character.
        ASSERT_EQ(vendors.size(), static_cast<size_t>(ConsentInformation::kVendorId));
        EXPECT_EQ(vendors.back(), c.vendorConsent ? '1' : '0');
        // The first '1' must already be the last character, so no vendor with a lower id is
        // marked. After a refusal there is no '1' at all and find() gives npos.
        EXPECT_EQ(vendors.find('1'), c.vendorConsent ? vendors.size() - 1 : std::string::npos);
        EXPECT_EQ(AndroidPackageManager::GetVendorLegitimateInterests().back(), c.vendorInterest ? '1' : '0');

        const std::string tc = AndroidPackageManager::GetTCString();
        // TC strings use the web-safe base64 alphabet without padding: "-" and "_" stand in for
        // "+" and "/".
        EXPECT_EQ(tc.find_first_of("=+/"), std::string::npos) << tc;
        auto d = DecodeTc(tc);
        ASSERT_TRUE(d) << tc;
        EXPECT_EQ(d->version, 2);
        EXPECT_GT(d->created, 0);
        EXPECT_EQ(d->created, d->lastUpdated);
        // TCF times count tenths of a second, so a whole day is 24 * 60 * 60 * 10 = 864000 and a
        // time cut to the day leaves no remainder.
        EXPECT_EQ(d->created % 864000, 0) << "to the day";
        EXPECT_EQ(d->cmpId, ConsentInformation::kCmpId);
        EXPECT_EQ(d->cmpVersion, ConsentInformation::kCmpVersion);
        EXPECT_EQ(d->consentScreen, c.screen);
        EXPECT_EQ(d->language, "EN");
        EXPECT_EQ(d->vendorListVersion, ConsentInformation::kVendorListVersion);
        EXPECT_EQ(d->policyVersion, 4);
        EXPECT_TRUE(d->serviceSpecific);
        EXPECT_FALSE(d->nonStandardTexts);
        // The field in the string has a fixed width of 12 flags while the key holds one character,
        // so 11 zeros fill the rest.
        EXPECT_EQ(d->specialFeatures, std::string(c.specialFeature) + "00000000000");
        // Same idea with 24 flags: 11 characters from the key and 13 zeros.
        EXPECT_EQ(d->purposes, std::string(c.purposes) + "0000000000000");
        EXPECT_EQ(d->purposeInterests, std::string(c.interests) + "0000000000000");
        EXPECT_FALSE(d->purposeOneTreatment);
        EXPECT_EQ(d->publisherCC, "DE");
        // With the vendor's id as the highest one, the decoded bit field is as long as the stored
        // string, and the two can be compared directly.
        EXPECT_EQ(d->maxVendorConsent, ConsentInformation::kVendorId);
        EXPECT_EQ(d->vendorConsents, vendors);
        EXPECT_EQ(d->maxVendorInterest, ConsentInformation::kVendorId);
        EXPECT_EQ(d->vendorInterests, AndroidPackageManager::GetVendorLegitimateInterests());
        EXPECT_EQ(d->publisherRestrictions, 0);
        EXPECT_TRUE(d->tailIsPadding);
        // The publisher's purposes, in the string's publisher segment as in the keys.
        EXPECT_EQ(d->segmentTypes, std::vector<int>{3});
        EXPECT_EQ(d->publisherPurposes, AndroidPackageManager::GetPublisherConsent() + "0000000000000");
        EXPECT_EQ(d->publisherInterests,
                  AndroidPackageManager::GetPublisherLegitimateInterests() + "0000000000000");
        EXPECT_EQ(AndroidPackageManager::GetPublisherLegitimateInterests(), c.interests);
        EXPECT_EQ(d->publisherCustomPurposes, 0);
        EXPECT_EQ(AndroidPackageManager::GetPublisherCustomPurposesConsents(), "");
        EXPECT_EQ(AndroidPackageManager::GetPublisherCustomPurposesLegitimateInterests(), "");

        // The next start: answered, no form.
        Update();
        EXPECT_EQ(Info().GetConsentStatus(), ConsentInformation::ConsentStatus::Obtained);
        EXPECT_EQ(Info().CanRequestAds(), c.ads);
        dismissed = 0;
        Info().LoadAndShowConsentFormIfRequired([&](const std::string& e) {
            ++dismissed;
            error = e;
        });
        // Checked before any frame runs: with an answer stored, the callback comes back within the
        // call. The frames after it make sure that no form turns up late.
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(error, "");
        Frame(2);
        EXPECT_EQ(ConsentForm::Current(), nullptr);
    }
}

// The consent language of the TC string is the game's language.
TEST_F(ConsentTest, TcStringCarriesTheGamesLanguage) {
    // The field has room for two letters only, so both Chinese variants give "ZH".
    const std::pair<const char*, const char*> cases[] = {
        {"German", "DE"}, {"Russian", "RU"}, {"Chinese", "ZH"}, {"Traditional", "ZH"}, {"English", "EN"}};
    for (const auto& [language, code] : cases) {
        SCOPED_TRACE(language);
        LanguageService::Instance().SetLanguage(LanguageInfo{language});
        // Clears the string of the row before, so the one decoded below must have been written
        // under the language just set.
        FreshInstall();
        Update();
        // Saves the answer without going through the form, since only the string matters here.
        Info().SaveChoice(ConsentInformation::Choice::AcceptAll());
        auto d = DecodeTc(AndroidPackageManager::GetTCString());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->language, code);
    }
    // The fixture's destructor does not touch the language service, so the test does this itself
    // after switching languages in the loop.
    LanguageService::RefreshLanguage();
}

// A special-features value of another component ("00") is kept as it is, never read as "0".
TEST_F(ConsentTest, SpecialFeaturesValueIsReadExactly) {
    // Written straight into the store, past the consent component. Reading it through a number
    // would turn "00" into 0 and lose the difference.
    AndroidPackageManager::DefaultPreferences()->SetString("IABTCF_SpecialFeaturesOptIns", "00");
    EXPECT_EQ(AndroidPackageManager::GetSpecialFeaturesOptIns(), "00");
    EXPECT_NE(AndroidPackageManager::GetSpecialFeaturesOptIns(), "0");
}

TEST_F(ConsentTest, RegionWithoutConsentNeedsNoFormAndAllowsAds) {
    AppConfig::Override("ConsentRegion", "other");
    EXPECT_FALSE(Info().CanRequestAds()) << "nothing known before the first update";
    Update();
    EXPECT_EQ(Info().GetConsentStatus(), ConsentInformation::ConsentStatus::NotRequired);
    EXPECT_EQ(Info().GetPrivacyOptionsRequirementStatus(),
              ConsentInformation::PrivacyOptionsRequirementStatus::NotRequired);
    EXPECT_TRUE(Info().CanRequestAds());
    std::string error = "not called";
    // With no consent needed the two requests end differently: this one succeeds without a form,
    // while asking for the privacy options below reports an error.
    Info().LoadAndShowConsentFormIfRequired([&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "");
    error = "not called";
    Info().ShowPrivacyOptionsForm([&](const std::string& e) { error = e; });
    EXPECT_FALSE(error.empty());
    Frame(3);
    EXPECT_EQ(ConsentForm::Current(), nullptr);
    NextStart();
    EXPECT_EQ(AndroidPackageManager::GetGDPRApplicability(), 0);
    EXPECT_TRUE(Info().CanRequestAds()) << "the last run said no consent applies";
    // The player is now where consent applies: nothing from that earlier run lets ads through.
    AppConfig::Override("ConsentRegion", "EEA");
    // Only the region has changed since ads were allowed a moment ago, with no restart and no
    // update. So the stored 0 must not be trusted without looking at the current region.
    EXPECT_FALSE(Info().CanRequestAds());
    Update();
    EXPECT_EQ(Info().GetConsentStatus(), ConsentInformation::ConsentStatus::Required);
    EXPECT_FALSE(Info().CanRequestAds());
}

// The first-start form stays until answered: the back key only leaves the manage view.
TEST_F(ConsentTest, BackKeyDoesNotDismissTheFirstStartForm) {
    Update();
    int dismissed = 0;
    Info().LoadAndShowConsentFormIfRequired([&](const std::string&) { ++dismissed; });
    Frame(2);
    ASSERT_NE(ConsentForm::Current(), nullptr);
    Back();
    ASSERT_NE(ConsentForm::Current(), nullptr);
    EXPECT_TRUE(FormNode("Frame/Main")->ActiveInHierarchy());
    // A panel registered after the form still lies under it: the back key reaches the form.
    int underneath = 0;
    // Subscribed later than the form, so plain last-come-first-served order would call this
    // handler first. The counter must still be 0 after the back key.
    auto panel = BackKeyManager::Init().Subscribe("PanelUnderneath", [&](const std::string&) {
        ++underneath;
        return false;
    });
    Frame();
    ASSERT_TRUE(Press("Frame/Main/BtnManage"));
    EXPECT_TRUE(ConsentForm::Current()->ManageShown());
    Back();
    EXPECT_EQ(underneath, 0);
    ASSERT_NE(ConsentForm::Current(), nullptr);
    EXPECT_FALSE(ConsentForm::Current()->ManageShown());
    EXPECT_EQ(dismissed, 0);
    // Leaving the manage view is no answer: nothing is written and the callback has not run.
    EXPECT_EQ(AndroidPackageManager::GetTCString(), "");
    // A second request while it is up is refused, the first one still waits.
    std::string error;
    Info().LoadAndShowConsentFormIfRequired([&](const std::string& e) { error = e; });
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(Press("Frame/Main/BtnRejectAll"));
    // Exactly one call shows that the refused request neither replaced the waiting callback nor
    // used it up.
    EXPECT_EQ(dismissed, 1);
}

// The privacy options open on the earlier answer; the back key keeps it, saving replaces it.
TEST_F(ConsentTest, PrivacyOptionsReopenWithTheEarlierAnswer) {
    Update();
    // A null callback is allowed; the answer is stored all the same.
    Info().LoadAndShowConsentFormIfRequired(nullptr);
    Frame(2);
    for (const char* p :
         {"Main/BtnManage", "Manage/Purpose1/Switch", "Manage/Purpose3/Switch", "Manage/BtnSave"})
        ASSERT_TRUE(Press(std::string("Frame/") + p)) << p;
    ASSERT_EQ(AndroidPackageManager::GetPurposeConsents(), "10100000000");

    // Starts a new run so that the switches shown below can only come from the store.
    NextStart();
    Update();
    int dismissed = 0;
    std::string error = "not called";
    Info().ShowPrivacyOptionsForm([&](const std::string& e) {
        ++dismissed;
        error = e;
    });
    Frame(2);
    ConsentForm* form = ConsentForm::Current();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->ManageShown());
    // Switch indices start at 0 while the node names start at 1, so purposes 1 and 3 are switches
    // 0 and 2.
    for (int i = 0; i < ConsentForm::kSwitchCount; ++i) EXPECT_EQ(form->Switch(i), i == 0 || i == 2) << i;
    // Unlike the first-start form, this one closes on the back key, straight from the manage view,
    // and reports it as a normal end with an empty error.
    Back();
    EXPECT_EQ(ConsentForm::Current(), nullptr);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(AndroidPackageManager::GetPurposeConsents(), "10100000000");

    Info().ShowPrivacyOptionsForm([&](const std::string&) { ++dismissed; });
    Frame(2);
    // No BtnManage press is needed, as the form opens on the manage view. Purpose 3 was on, so
    // pressing it turns it off: "10100000000" becomes "10000000000".
    for (const char* p : {"Manage/Purpose3/Switch", "Manage/SpecialFeature1/Switch", "Manage/BtnSave"})
        ASSERT_TRUE(Press(std::string("Frame/") + p)) << p;
    EXPECT_EQ(dismissed, 2);
    NextStart();
    EXPECT_EQ(AndroidPackageManager::GetPurposeConsents(), "10000000000");
    EXPECT_EQ(AndroidPackageManager::GetSpecialFeaturesOptIns(), "1");
}

// The form waits for the scene after the loading screen, and a scene change that takes it
// before an answer brings it back.
TEST_F(ConsentTest, FormIsNeverLostAcrossSceneChanges) {
    auto& scenes = engine->GetWorld().Scenes();
    // The scenes are empty because only their names and the changes between them matter here.
    scenes.Register("Loading", [](vt::Scene&) {});
    scenes.Register("NewMain", [](vt::Scene&) {});
    scenes.Register("Other", [](vt::Scene&) {});
    scenes.Load("Loading");
    Update();
    int dismissed = 0;
    Info().LoadAndShowConsentFormIfRequired([&](const std::string&) { ++dismissed; });
    Frame(5);
    EXPECT_EQ(ConsentForm::Current(), nullptr);
    // Still waiting and not dropped: five frames in the loading scene bring no form, yet the
    // request is kept.
    EXPECT_TRUE(Info().FormPending());
    scenes.Load("NewMain");
    Frame(2);
    ASSERT_NE(ConsentForm::Current(), nullptr);
    // The form's node belongs to the active scene, which is why the next scene change takes it
    // away.
    EXPECT_EQ(ConsentForm::Current()->GetNode()->GetScene(), scenes.Active());
    scenes.Load("Other");
    Frame(3);
    ASSERT_NE(ConsentForm::Current(), nullptr);
    EXPECT_EQ(scenes.Active()->Name(), "Other");
    // Losing the form with its scene must not be reported to the caller as a dismissal.
    EXPECT_EQ(dismissed, 0);
    ASSERT_TRUE(Press("Frame/Main/BtnAcceptAll"));
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(Info().CanRequestAds());
}

TEST_F(ConsentTest, ResetForgetsTheStoredAnswer) {
    Update();
    Info().LoadAndShowConsentFormIfRequired(nullptr);
    Frame(2);
    ASSERT_TRUE(Press("Frame/Main/BtnAcceptAll"));
    // A key that is not the consent component's, to show that Reset() removes its own values and
    // does not clear the whole store.
    AndroidPackageManager::DefaultPreferences()->SetString("Other", "kept");
    Info().Reset();
    EXPECT_FALSE(Info().CanRequestAds());
    NextStart();
    EXPECT_EQ(AndroidPackageManager::GetTCString(), "");
    // -1 is what the getter gives when no id is stored.
    EXPECT_EQ(AndroidPackageManager::GetCmpSdkID(), -1);
    EXPECT_EQ(AndroidPackageManager::GetString("Other", ""), "kept");
    Update();
    EXPECT_EQ(Info().GetConsentStatus(), ConsentInformation::ConsentStatus::Required);
}

// The alert: button 1 runs the form action, button 0 does not; either closes it, as the back key
// does. Without an action, button 1 opens the consent component's privacy options.
TEST_F(ConsentTest, CmpAlertButtons) {
    Update();
    int shown = 0;
    CmpAlertPanel::SetShowFormAction([&] { ++shown; });
    // Button 0 has to come first: the count is then 0 after it and 1 after button 1, so it always
    // equals the index.
    for (int index : {0, 1}) {
        // A weak handle does not keep the panel alive, so Get() turning null shows that the panel
        // is really gone.
        vt::Weak<CmpAlertPanel> alert = CmpAlertPanel::Open();
        ASSERT_TRUE(alert.Get());
        Frame(2);
        EXPECT_TRUE(BackKeyManager::Init().Contains("CmpAlertPanel"));
        vt::Node* button = alert->GetNode()->Find(index == 1 ? "Frame/ButtonOptions" : "Frame/ButtonClose");
        ASSERT_TRUE(button && button->ActiveInHierarchy());
        Tap(PixelOf(button));
        Frame();
        EXPECT_FALSE(alert.Get()) << index;
        EXPECT_FALSE(BackKeyManager::Init().Contains("CmpAlertPanel"));
        EXPECT_EQ(shown, index);
    }
    vt::Weak<CmpAlertPanel> alert = CmpAlertPanel::Open();
    Frame(2);
    Back();
    Frame();
    EXPECT_FALSE(alert.Get());
    EXPECT_EQ(shown, 1);

    CmpAlertPanel::SetShowFormAction(nullptr);
    alert = CmpAlertPanel::Open();
    Frame(2);
    // Calls the handler directly, since the pointer path to the buttons is covered above. The
    // action was cleared just before, which selects the fallback.
    alert->OnClick(1);
    Frame(2);
    ASSERT_NE(ConsentForm::Current(), nullptr);
    // Tells the privacy options apart from the first-start form, which is the same component.
    EXPECT_TRUE(ConsentForm::Current()->PrivacyOptions());
}
