// The language files: the language list and each group's texts (JSON), and the format items in
// the texts ({0}, {1:D2}, {0,-8}) that every label fills in. Whatever they hold, the service
// loads what it can and every text can be looked up and formatted.
#include <memory>
#include <nlohmann/json.hpp>

#include "localisation/LanguageService.h"
#include "localisation/TextFormat.h"
#include "localisation/TextResources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    const auto parts = fuzz::Parts(data, size, 3);
    auto source = std::make_shared<MemoryTextSource>();
    source->Set("LocalizationConfig", parts[0]);
    // The groups go under English and under every name the list gives, so the language the list
    // picks finds them.
    std::vector<std::string> folders = {"English"};
    const auto config = nlohmann::json::parse(parts[0], nullptr, false);
    if (config.is_object())
        for (const auto& [key, value] : config.items())
            if (value.is_string() && IsSafeResourcePath(value.get<std::string>()))
                folders.push_back(value.get<std::string>());
    for (const std::string& folder : folders) {
        if (parts.size() > 1) source->Set("Localization/" + folder + "/UI", parts[1]);
        if (parts.size() > 2) source->Set("Localization/" + folder + "/Help", parts[2]);
    }
    LanguageService::SetResourceSource(source);

    LanguageService& service = LanguageService::Instance();
    const FormatArgs args = {42, "Vantile", 2.5, -7, true};
    for (const auto& language : std::vector<LanguageInfo>(service.Languages())) {
        service.SetLanguage(language);
        for (const auto& [group, texts] : service.AllDataByFile())
            for (const auto& [key, text] : texts) {
                service.GetFromFile(group, key, "fallback", args);
                service.GetTextFromFile(group, key);
                TryFormatText(text, {});
            }
    }
    LanguageService::SetResourceSource(nullptr);
    return 0;
}
