/*
 * Answers small questions about the device and sends the player to outside pages. Screen shape is
 * worked out from the pixel size, the support mail's subject from the app version and uname, and
 * both the mail and the store page leave through Platform::OpenUrl. CheckAppInstalled passes its
 * question to AndroidPackageManager, which here searches a preference list. Nothing is cached:
 * each call reads the screen, the system or the preferences afresh.
 */
#include "device/AppGameHelper.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"

namespace vantile {
namespace {

std::string TwoDigits(long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld", v);
    return buf;
}

// Mail addresses carry spaces and punctuation only percent-encoded.
std::string UrlEncode(const std::string& s) {
    std::string out;
    // The bytes are read as unsigned, since isalnum is undefined for negative values and a
    // sign-extended byte would not print as two hex digits. A space becomes %20, and a UTF-8
    // letter of two bytes becomes two escapes.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string DeviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "PC";
    return u.machine;
}

}  // namespace

bool AppGameHelper::CheckAppInstalled(const std::string& packageName) {
    return AndroidPackageManager::IsAppInstalled(packageName);
}

std::string AppGameHelper::ContactUsAddress(const std::string& supportEmail) {
    const std::string subject = "Vantile - Support " + AndroidPackageManager::AppVersion() + "-" +
                                OperatingSystem() + "Desktop" + DeviceModel();
    // Only the subject is encoded; the address is inserted as given.
    return "mailto:" + supportEmail + "?subject=" + UrlEncode(subject) + "&body=";
}

void AppGameHelper::ContactUs(const std::string& supportEmail) {
    vt::Platform::Instance().OpenUrl(ContactUsAddress(supportEmail));
}

float AppGameHelper::GetScreenRatio() {
    const vt::Screen& s = vt::Screen::Instance();
    const float w = static_cast<float>(s.Width()), h = static_cast<float>(s.Height());
    // A screen without a size counts as square, so ScreenWide says true and ScreenLong false until
    // it has one.
    if (w <= 0 || h <= 0) return 1;
    return std::max(w, h) / std::min(w, h);
}

bool AppGameHelper::ScreenLong() { return GetScreenRatio() > 1.9f; }
bool AppGameHelper::ScreenWide() { return GetScreenRatio() < 1.7f; }

std::string AppGameHelper::CaculateTime(float totalTime, bool showHour) {
    double rest = totalTime < 0 ? 0 : totalTime;
    long h = 0, m = 0;
    if (rest >= 3600) {
        h = static_cast<long>(rest / 3600);
        rest -= h * 3600.0;
    }
    if (rest >= 60) {
        m = static_cast<long>(rest / 60);
        rest -= m * 60.0;
    }
    const long s = static_cast<long>(rest);
    if (showHour || h > 0) return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    return TwoDigits(m) + ":" + TwoDigits(s);
}

std::string PackageManager::StorePageUrl(const std::string& storeDetailsUrl, const std::string& packageId) {
    return storeDetailsUrl + packageId;
}

void PackageManager::RateUs(const std::string& storeDetailsUrl, const std::string& packageId) {
    vt::Platform::Instance().OpenUrl(StorePageUrl(storeDetailsUrl, packageId));
}

// Only an Android build has an activity and the companion class; this build answers the
// defaults everywhere.
bool AndroidPackageManager::InitContext() { return false; }

// The desktop stands in with a list in the preferences ("InstalledApps": package ids joined by
// commas; none by default), so the promotion's preference for games not installed can be tried.
bool AndroidPackageManager::IsAppInstalled(const std::string& packageId) {
    if (packageId.empty()) return false;
    // Commas around both list and id make only whole entries match: "a.b" is not found in "a.b.c".
    // An empty id would search for ",,", hence the check above.
    const std::string list = "," + vt::Prefs::Instance().GetString(InstalledAppsKey, "") + ",";
    return list.find("," + packageId + ",") != std::string::npos;
}

void AndroidPackageManager::QuitGame() {}

std::string AndroidPackageManager::PackageName() { return "Unknown"; }

std::string AndroidPackageManager::AppVersion() { return "1.0.0.0"; }

std::string AndroidPackageManager::GetUtmReferrer() { return {}; }

}  // namespace vantile
