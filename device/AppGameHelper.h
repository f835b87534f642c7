#pragma once
// Small device utilities: screen shape, clock texts, the support mail and the installed check.
#include <string>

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
    static bool IsAppInstalled(const std::string& packageId);
    static void QuitGame();
    static std::string PackageName();  // "Unknown" without the bridge
    static std::string AppVersion();   // "1.0.0.0" without the bridge
    static std::string GetUtmReferrer();
    // Android default preferences (the consent values); the fallback off Android.
    static int GetInt(const std::string& key, int fallback);
    static float GetFloat(const std::string& key, float fallback);
    static std::string GetString(const std::string& key, const std::string& fallback);

private:
    static bool InitContext();
};

}  // namespace vantile
