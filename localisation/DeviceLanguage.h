#pragma once
// The device's language as a language name of the language files ("English", "French",
// "Chinese" for Simplified and "Traditional" for Traditional Chinese). On the desktop the device
// language is the locale of the desktop's settings: the first of LANGUAGE (its first entry),
// LC_ALL, LC_MESSAGES and LANG that is set and not "C" or "POSIX".
#include <optional>
#include <string>
#include <string_view>

namespace vantile {

class DeviceLanguage {
public:
    // Worked out once and cached, except the two Chinese checks, which follow the device on
    // every call; the override set by SetLanguage wins over both.
    static std::string Language();
    // Override for testers switching the language at run time; empty: no override.
    static void SetLanguage(std::string name);

    // The locale the desktop reports, e.g. "fr_CA.UTF-8"; empty when none is set.
    static std::string SystemLocale();
    // Replaces the desktop's locale (tests); nullopt reads the environment again.
    static void SetSystemLocaleForTests(std::optional<std::string> locale);
    // Forgets the cached name and the override (tests).
    static void Reset();

    static bool IsSimplifiedChinese(std::string_view locale);
    static bool IsTraditionalChinese(std::string_view locale);
    // The English name of a locale's language as the platform lists system languages
    // ("French", "German", "Japanese", ...); "Unknown" for a language it does not list.
    static std::string EnglishNameOf(std::string_view locale);
};

}  // namespace vantile
