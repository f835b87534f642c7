#include "app/ResourceLoadHelper.h"

#include <map>
#include <set>

#include "app/CommonSetting.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/resources/Templates.h"
#include "media/look/LookGenerator.h"
#include "media/look/SpriteCatalogue.h"

namespace vantile {
namespace {

// Pictures drawn on demand once this run (or tried and failed), by "directory/name".
std::set<std::string>& Tried() {
    static std::set<std::string> tried;
    return tried;
}

struct OnDemand {
    bool enabled = false;
    std::string fontsDir, cacheDir;
};
OnDemand& Drawing() {
    static OnDemand d;
    return d;
}
// Templates asked for and missing, told once per path.
std::set<std::string>& MissingTemplates() {
    static std::set<std::string> missing;
    return missing;
}
const vt::ResetWith kReset([] {
    Tried().clear();
    Drawing() = {};
    MissingTemplates().clear();
});

}  // namespace

const char* ResourceLoadHelper::TextureSource(const std::string& dir) {
    static const std::map<std::string, const char*> table{
        {"GameOver", "Textures/GameOver"},
        {"GameScreen", "Textures/GameScreen/GamePage_Tessary"},
        {"Moregame", "Textures/Moregame"},
        {"QuitScreen", "Textures/QuitScreen"},
        {"Setting", "Textures/Setting"},
        {"StandardCard", "Textures/GameScreen/StandCard"},
        {"DailyChallenge", "Textures/DailyChallenge"},
    };
    auto it = table.find(dir);
    return it == table.end() ? nullptr : it->second;
}

vt::SpritePtr ResourceLoadHelper::GetSpriteByName(const std::string& dir, const std::string& name) {
    if (dir.empty() || name.empty() || !TextureSource(dir)) return nullptr;
    // The generated art registers each sprite under its directory name.
    if (vt::SpritePtr s = vt::SpriteRegistry::Instance().Get(dir, name)) return s;
    return DrawOnDemand(dir, name) ? vt::SpriteRegistry::Instance().Get(dir, name) : nullptr;
}

vt::SpritePtr ResourceLoadHelper::GetSpriteByPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    const std::string dir = path.substr(0, slash), name = path.substr(slash + 1);
    if (vt::SpritePtr s = vt::SpriteRegistry::Instance().Get(dir, name)) return s;
    return DrawOnDemand(dir, name) ? vt::SpriteRegistry::Instance().Get(dir, name) : nullptr;
}

void ResourceLoadHelper::EnableDrawOnDemand(std::string fontsDir, std::string cacheDir) {
    Drawing() = {true, std::move(fontsDir), std::move(cacheDir)};
    Tried().clear();
}

void ResourceLoadHelper::DisableDrawOnDemand() {
    Drawing() = {};
    Tried().clear();
}

bool ResourceLoadHelper::DrawOnDemand(const std::string& dir, const std::string& name) {
    if (vt::SpriteRegistry::Instance().Has(dir, name)) return true;
    if (!Drawing().enabled) return false;
    const look::SpriteEntry* entry = look::FindSprite(dir, name);
    if (!entry) return false;
    // A picture that failed once is not drawn again on every frame that asks for it.
    if (!Tried().insert(entry->Key()).second) return false;
    look::LookGenerator::Options o;
    o.fontsDir = Drawing().fontsDir;
    o.cacheDir = Drawing().cacheDir;
    if (entry->drawer == look::DrawCardFace) {
        const std::string head = name.substr(0, name.find('_') + 1);
        o.filter = [dir, head](const look::SpriteEntry& e) {
            return e.directory == dir && e.drawer == look::DrawCardFace && e.name.rfind(head, 0) == 0;
        };
    } else if (dir == look::kBackgrounds) {
        const std::string base = name.size() > 2 && name.compare(name.size() - 2, 2, "_h") == 0
                                     ? name.substr(0, name.size() - 2)
                                     : name;
        o.filter = [dir, base](const look::SpriteEntry& e) {
            return e.directory == dir && (e.name == base || e.name == base + "_h");
        };
    } else {
        o.filter = [dir, name](const look::SpriteEntry& e) { return e.directory == dir && e.name == name; };
    }
    look::LookGenerator art(std::move(o));
    art.BuildAll();
    vt::Log::Info("look: drew " + std::to_string(art.SpriteCount()) + " pictures with " + dir + "/" + name +
                  " on demand");
    const bool drawn = vt::SpriteRegistry::Instance().Has(dir, name);
    if (!drawn) vt::Log::Error("look: " + dir + "/" + name + " could not be drawn");
    return drawn;
}

void ResourceLoadHelper::ReleaseUnusedBackgrounds() {
    const int chosen = CommonSetting::Instance().Background;
    const std::string keep = "background_" + std::to_string(chosen < 5 ? 0 : chosen);
    vt::SpriteRegistry& registry = vt::SpriteRegistry::Instance();
    for (const auto& [key, sprite] : registry.All()) {
        const auto [dir, name] = look::SplitResourcePath(key);
        if (dir != look::kBackgrounds || name == keep || name == keep + "_h") continue;
        // Held by the registry and this loop only: nothing draws it.
        if (sprite.use_count() > 2) continue;
        registry.Remove(dir, name);
        Tried().erase(key);
    }
}

vt::AudioClipPtr ResourceLoadHelper::GetSound(const std::string& name) {
    return vt::Audio::Instance().Get(name);
}

vt::Node* ResourceLoadHelper::GetTemplate(const std::string& path, vt::Node* parent) {
    // Templates::Instantiate logs "<path> is null" for a missing one; say it once per path.
    if (!vt::Templates::Has(path)) {
        if (MissingTemplates().insert(path).second) vt::Log::Error(path + " is null");
        return nullptr;
    }
    return vt::Templates::Instantiate(path, parent);
}

}  // namespace vantile
