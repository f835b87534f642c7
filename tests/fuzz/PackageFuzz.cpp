// Downloaded asset packages (zip archives of pictures and texts): whatever the bytes, the package
// is refused or opens, and every entry it lists loads or is refused.
#include "engine/packages/AssetPackage.h"
#include "engine/resources/ImageCodec.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    auto package = vt::AssetPackage::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz");
    if (!package) return 0;
    for (const std::string& entry : package->Entries()) {
        fuzz::Require(vt::AssetPackage::IsSafeEntryName(entry), "only safe entry names are listed");
        package->LoadText(entry);
    }
    for (const std::string& name : package->SpriteNames()) package->LoadSprite(name);
    package->Unload();
    fuzz::Require(package->LoadedSpriteCount() == 0, "an unloaded package holds no sprite");
    return 0;
}
