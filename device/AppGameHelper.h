#pragma once
// Small device utilities: screen shape, clock texts, the support mail and the installed check.
#include <string>

namespace vt {
class Prefs;
}

namespace vantile {

class AppGameHelper {
public:
    // Whether the Android application with that package id is installed; false off Android.
    static bool CheckAppInstalled(const std::string& packageName);
    // Opens a new support e-mail to that address (the frame's setting: this layer sits below it).
    static void ContactUs(const std::string& supportEmail);
    static std::string ContactUsAddress(const std::string& supportEmail);  // the mailto: address it opens
    // Longer screen side over the shorter one, in pixels.
    static float GetScreenRatio();
    static bool ScreenLong();  // above 1.9: tall phones
    static bool ScreenWide();  // below 1.7: tablets
    // "mm:ss", or "hh:mm:ss" with hours or when showHour; each number at least two digits.
    static std::string CaculateTime(float totalTime, bool showHour = false);
    static float GetHeightByRatio(float value) { return value; }
    static float GetWidthByRatio(float value) { return value; }
};

// The game's store page: the store's details address followed by the package id, both the
// frame's settings.
class PackageManager {
public:
    static void RateUs(const std::string& storeDetailsUrl, const std::string& packageId);
    static std::string StorePageUrl(const std::string& storeDetailsUrl, const std::string& packageId);
};

// The bridge to the game's Android-side companion class. Off Android every call answers its
// default, so the desktop build runs the same code paths.
class AndroidPackageManager {
public:
    static constexpr const char* InstalledAppsKey = "InstalledApps";
    static bool IsAppInstalled(const std::string& packageId);
    static void QuitGame();
    static std::string PackageName();  // "Unknown" without the bridge
    static std::string AppVersion();   // "1.0.0.0" without the bridge
    static std::string GetUtmReferrer();
    // The application's default preferences, where a consent component keeps the TCF values.
    // Elsewhere than on Android these would answer their defaults; the desktop build keeps a
    // store file of its own standing in for them, so the consent answer can be read here too.
    // A missing or wrongly typed value gives the fallback (a wrong type logged once a key).
    static int GetInt(const std::string& key, int fallback);
    static float GetFloat(const std::string& key, float fallback);
    static std::string GetString(const std::string& key, const std::string& fallback);

    // The desktop stand-in: opened on that file (at start-up, once the data folder is known);
    // until then, and after Close, every reader gives its fallback.
    // Read only: read and recovered as the game does, but nothing in the folder is changed.
    static void OpenDefaultPreferences(const std::string& path, bool readOnly = false);
    static void CloseDefaultPreferences();
    // The open store (the consent component writes its answer there), or null.
    static vt::Prefs* DefaultPreferences();
    // "<packageId>_preferences", or that of `fallbackId` when packageId is not a plain file name.
    static std::string DefaultPreferencesFileName(const std::string& packageId,
                                                  const std::string& fallbackId);

    // The TCF v2 values (the keys and defaults of the standard).
    static int GetCmpSdkID();
    static int GetCmpSdkVersion();
    static int GetPolicyVersion();
    static int GetGDPRApplicability();
    static std::string GetPublisherCC();
    static int GetPurposeOneTreatment();
    static int GetUseNonStandardTexts();
    static std::string GetTCString();
    static std::string GetVendorConsents();
    static std::string GetVendorLegitimateInterests();
    static std::string GetPurposeConsents();
    static std::string GetPurposeLegitimateInterests();
    static std::string GetSpecialFeaturesOptIns();
    static std::string GetPublisherRestrictions(int id);
    static std::string GetPublisherConsent();
    static std::string GetPublisherLegitimateInterests();
    static std::string GetPublisherCustomPurposesConsents();
    static std::string GetPublisherCustomPurposesLegitimateInterests();
    // Every value above, one "key: value" line each in that order (restrictions for id 0).
    static std::string GetHumanReadableTCString();

private:
    static bool InitContext();
};

}  // namespace vantile
