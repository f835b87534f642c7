#pragma once
// The web host's promotion content, drawn by the look: under DIR, "Android/mg/moregameconfig"
// (the list, reversed) and "Android/mg/moregamedata" (the package: each served game's icon and
// picture, and one JSON text resource per language, "English.json" ...). The same code gives
// byte-identical files.
#include <string>
#include <vector>

#include "app/ContentFiles.h"
#include "app/MoreGameConfig.h"

namespace vantile {

struct PromotionContentOptions {
    std::string fontsDir;
    int version = 1;  // the list's Version
};

using PromotionContentResult = ContentResult;

// The list the content describes: this game's own entry (never promoted) and the served games.
MoreGameConfig PromotionCatalogue(int version = 1);
// The package's bytes; `leaveOutIcon` names a game whose icon is left out (tests of a package
// missing one).
std::vector<uint8_t> PromotionPackage(const std::string& fontsDir, const std::string& leaveOutIcon = "");
PromotionContentResult BuildPromotionContent(const std::string& dir, const PromotionContentOptions& options);

}  // namespace vantile
