#pragma once
// The texts the player sees, looked up by group (a language file, "UI" or "Help") and key
// ("Play.DealNumber"). The language follows the device: it is chosen once when the service is
// built, from the languages the configuration "LocalizationConfig" lists, and English when the
// device's language is not among them. Lookups never fail: a missing group or key answers the
// caller's fallback and logs a warning.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/TextFormat.h"
#include "localisation/TextResources.h"

namespace vantile {

struct LanguageInfo {
    std::string Name;  // also the name of the language's folder of files

    static const LanguageInfo English;
    bool operator==(const LanguageInfo& other) const { return Name == other.Name; }
};

class LanguageService {
public:
    using TextMap = std::map<std::string, std::string, std::less<>>;

    // Built on first use: configuration, language choice, files.
    static LanguageService& Instance();
    static bool HasInstance();
    // Drops the instance; the next use builds a new one (after a language override, say).
    // References to the old instance must not be kept across this call.
    static void RefreshLanguage();
    // Where resources are read from: the game's asset folder unless set (tests); null restores
    // it. Drops the instance.
    static void SetResourceSource(std::shared_ptr<TextResourceSource> source);
    // Fills every live label again in the current language, shown or hidden.
    static void ResetAllTexts();

    // The text of `key` in group `group`, formatted with `args` when there are any; `fallback`,
    // unformatted, when the group or the key is missing.
    std::string GetFromFile(std::string_view group, std::string_view key, std::string_view fallback,
                            const FormatArgs& args = {}) const;
    // GetFromFile with an empty fallback and one empty argument: "{0}" reads as nothing and a
    // literal brace is written doubled in the file.
    std::string GetTextFromFile(std::string_view group, std::string_view key) const;
    // The text of `key` from any group (the first group loaded that has it), or `fallback`.
    std::string GetValueByKey(std::string_view key, std::string_view fallback) const;

    const LanguageInfo& Language() const { return language_; }
    // Makes `language` current (English, logged, when it is not listed) and reloads the files.
    void SetLanguage(const LanguageInfo& language);
    bool IsEnglish() const { return language_ == LanguageInfo::English; }

    const std::vector<std::string>& LanguageNames() const { return languageNames_; }
    const std::vector<LanguageInfo>& Languages() const { return languages_; }
    const std::vector<std::string>& FileName() const { return fileNames_; }
    const std::map<std::string, TextMap, std::less<>>& AllDataByFile() const { return dataByFile_; }
    const TextMap& AllKeyDictionary() const { return allKeys_; }

    explicit LanguageService(std::shared_ptr<TextResourceSource> source);

private:
    void ReadConfiguration(LanguageInfo& candidate);
    void LoadFiles();

    std::shared_ptr<TextResourceSource> source_;
    LanguageInfo language_ = LanguageInfo::English;
    std::vector<std::string> languageNames_;
    std::vector<LanguageInfo> languages_;
    std::vector<std::string> fileNames_;
    std::map<std::string, TextMap, std::less<>> dataByFile_;
    TextMap allKeys_;
};

}  // namespace vantile
