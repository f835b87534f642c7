/*
 * Finds sprites, sounds and node templates by name in the engine's registries. A sprite can be
 * asked for by directory and name, which is checked against a fixed table, or by one path, which
 * is not.
 */
#include "app/ResourceLoadHelper.h"

#include <map>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/resources/Templates.h"

namespace vantile {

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
    // The table serves only as the list of known directories here; the lookup uses the short name,
    // not the mapped path.
    if (dir.empty() || name.empty() || !TextureSource(dir)) return nullptr;
    // The generated art registers each sprite under its directory name.
    return vt::SpriteRegistry::Instance().Get(dir, name);
}

vt::SpritePtr ResourceLoadHelper::GetSpriteByPath(const std::string& path) {
    // The last slash splits the path, so "a/b/c" means sprite "c" in "a/b".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    return vt::SpriteRegistry::Instance().Get(path.substr(0, slash), path.substr(slash + 1));
}

vt::AudioClipPtr ResourceLoadHelper::GetSound(const std::string& name) {
    return vt::Audio::Instance().Get(name);
}

vt::Node* ResourceLoadHelper::GetTemplate(const std::string& path, vt::Node* parent) {
    // Templates::Instantiate logs "<path> is null" for a missing one; say it once per path.
    static std::set<std::string> missing;
    // Asked on every call, so a template registered after a miss is still found; the set only
    // silences repeated errors.
    if (!vt::Templates::Has(path)) {
        if (missing.insert(path).second) vt::Log::Error(path + " is null");
        return nullptr;
    }
    return vt::Templates::Instantiate(path, parent);
}

}  // namespace vantile
