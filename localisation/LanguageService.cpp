/*
 * Loads the JSON texts of one language from a resource source and answers lookups from two maps,
 * one by group and key and one by key alone. Building the service reads the configuration, matches
 * the device's language against it and loads that language's files. SetLanguage repeats only the
 * loading on the same instance, while a refresh or a new source drops the instance so that the
 * next use goes through all the steps again.
 */
#include "localisation/LanguageService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/platform/Platform.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageText.h"

namespace vantile {

namespace {

constexpr std::string_view kConfigName = "LocalizationConfig";
constexpr std::string_view kFolder = "Localization/";

std::unique_ptr<LanguageService> instance;
std::shared_ptr<TextResourceSource> configuredSource;

// The default source is made anew for each build, so it uses the asset folder as it is set at that
// moment.
std::shared_ptr<TextResourceSource> CurrentSource() {
    if (configuredSource) return configuredSource;
    return std::make_shared<FolderTextSource>(vt::Platform::Instance().assetsDir);
}

// A new run reads the language and the texts again, from the asset folder.
const vt::ResetWith kReset([] {
    instance.reset();
    configuredSource.reset();
});

}  // namespace

// Every service copies this object, so none should be built during the static initialisation of
// another source file, where the order isn't fixed.
const LanguageInfo LanguageInfo::English{"English"};

LanguageService& LanguageService::Instance() {
    if (!instance) instance = std::make_unique<LanguageService>(CurrentSource());
    return *instance;
}

bool LanguageService::HasInstance() { return instance != nullptr; }

void LanguageService::RefreshLanguage() { instance.reset(); }

void LanguageService::SetResourceSource(std::shared_ptr<TextResourceSource> source) {
    configuredSource = std::move(source);
    instance.reset();
}

// Changing the language only swaps the data; labels already filled keep their old text until this
// is called.
void LanguageService::ResetAllTexts() { LanguageText::RefreshAll(); }

LanguageService::LanguageService(std::shared_ptr<TextResourceSource> source) : source_(std::move(source)) {
    // Listed before the configuration is read, so English is known even when that fails. A
    // configuration that names it too makes it appear twice in languages_.
    languages_.push_back(LanguageInfo::English);
    LanguageInfo candidate = LanguageInfo::English;
    ReadConfiguration(candidate);
    const std::string device = DeviceLanguage::Language();
    // The device's language wins, then the "Default" member, then English. With "Default" French
    // and German also listed, a German device gets German and a Thai one French.
    for (const LanguageInfo& info : languages_)
        if (info.Name == device) candidate = info;
    SetLanguage(candidate);
}

void LanguageService::ReadConfiguration(LanguageInfo& candidate) {
    std::optional<std::string> text = source_ ? source_->Load(kConfigName) : std::nullopt;
    if (!text) {
        vt::Log::Error("Localization Config Not Found : " + std::string(kConfigName));
        return;
    }
    // The member order is the order of the languages, so keep it as written.
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(*text, nullptr, false);
    // Parsing with exceptions off reports bad JSON as a discarded value, so this has to be tested
    // before the members are read.
    if (config.is_discarded() || !config.is_object()) {
        vt::Log::Error("Localization Config Broken : " + std::string(kConfigName));
        return;
    }
    for (auto it = config.begin(); it != config.end(); ++it) {
        // The type test must come first, because get_ref throws on a value that isn't a string.
        if (!it.value().is_string() || it.value().get_ref<const std::string&>().empty()) {
            vt::Log::Warning("Localization Config member is not a language name : " + it.key());
            continue;
        }
        LanguageInfo info{it.value().get<std::string>()};
        languageNames_.push_back(info.Name);
        languages_.push_back(info);
        // The "Default" member is also added to the lists, so a language named both there and
        // under another key is listed twice.
        if (it.key() == "Default") candidate = info;
    }
}

void LanguageService::SetLanguage(const LanguageInfo& language) {
    bool known = false;
    for (const LanguageInfo& info : languages_) known = known || info == language;
    if (known) {
        language_ = language;
    } else {
        vt::Log::Error("Invalid Language " + language.Name);
        language_ = LanguageInfo::English;
    }
    // Runs even when the language is unchanged, which makes SetLanguage a way to reload the files.
    LoadFiles();
}

void LanguageService::LoadFiles() {
    // Cleared before anything is loaded: after a failed load, lookups give their fallbacks and not
    // texts of the previous language.
    allKeys_.clear();
    dataByFile_.clear();
    fileNames_.clear();

    const std::string folder = std::string(kFolder) + language_.Name;
    std::vector<TextResource> files;
    // A name that fails the path check leaves the list empty and ends in the error below.
    if (source_ && IsSafeResourcePath(folder)) files = source_->LoadAll(folder);
    if (files.empty()) {
        vt::Log::Error("Localization Files Not Found : " + language_.Name);
        return;
    }
    for (TextResource& file : files) {
        nlohmann::json doc = nlohmann::json::parse(file.text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            vt::Log::Error("Localization File Broken : " + language_.Name + "/" + file.name);
            // One broken file costs only its own group; the others still load.
            continue;
        }
        fileNames_.push_back(file.name);
        TextMap& group = dataByFile_[file.name];
        // A second file of the same name replaces the group, though the earlier file's keys stay
        // in allKeys_.
        group.clear();
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (!it.value().is_string()) {
                vt::Log::Warning("Localization value is not a text : " + file.name + " : " + it.key());
                continue;
            }
            const std::string& value = it.value().get_ref<const std::string&>();
            group[it.key()] = value;
            // emplace keeps the first value. If "Help" loads first with "Ok" as "Fine" and "UI"
            // then has it as "OK", GetValueByKey gives "Fine" while GetFromFile on "UI" gives
            // "OK".
            if (!allKeys_.emplace(it.key(), value).second)
                vt::Log::Warning("Duplicate string : " + file.name + " : " + it.key());
        }
    }
}

std::string LanguageService::GetFromFile(std::string_view group, std::string_view key,
                                         std::string_view fallback, const FormatArgs& args) const {
    auto file = dataByFile_.find(group);
    if (file == dataByFile_.end()) {
        vt::Log::Warning("Localization File Not Found : " + std::string(group));
        return std::string(fallback);
    }
    auto entry = file->second.find(key);
    if (entry == file->second.end()) {
        vt::Log::Warning("Localization Key Not Found : " + std::string(key));
        return std::string(fallback);
    }
    // Without arguments the text is returned as stored, with placeholders and doubled braces
    // untouched.
    if (args.empty()) return entry->second;
    FormatResult r = TryFormatText(entry->second, args);
    // A format problem is only logged: the caller gets the formatter's text, not the fallback.
    if (!r.Ok())
        vt::Log::Warning("Localization Format Problem : " + std::string(group) + " : " + std::string(key) +
                         " : " + r.error);
    return std::move(r.text);
}

std::string LanguageService::GetTextFromFile(std::string_view group, std::string_view key) const {
    // One empty argument makes the list non-empty, so GetFromFile does format: "Score {0}" becomes
    // "Score ".
    static const FormatArgs kOneEmpty{std::string()};
    return GetFromFile(group, key, "", kOneEmpty);
}

std::string LanguageService::GetValueByKey(std::string_view key, std::string_view fallback) const {
    auto it = allKeys_.find(key);
    if (it == allKeys_.end()) {
        vt::Log::Warning("Localization Key Not Found " + language_.Name + " : " + std::string(key) + " ");
        return std::string(fallback);
    }
    return it->second;
}

}  // namespace vantile
