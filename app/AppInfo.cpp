/*
 * Hands out the fixed name and version as string literals, valid for the whole run.
 */
#include "app/AppInfo.h"

namespace vantile {
const char* GameName() { return "Vantile"; }
const char* GameVersion() { return "1.0.0"; }
}  // namespace vantile
