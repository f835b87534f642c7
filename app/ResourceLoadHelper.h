#pragma once
// The cache of built-in resources the table and the panels use: sprites by directory and name,
// sound clips by name and templates by path. Start-up draws only the card faces and the
// background in use; a picture of the look asked for later (a face set or background the player
// picks) is drawn on its first request, together with its family, and kept in the looks cache.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Sprite.h"

namespace vt {
class Node;
}

namespace vantile {

class ResourceLoadHelper {
public:
    // Directory names the game asks for and the resource folder each stands for.
    static const char* TextureSource(const std::string& directoryName);

    // None when either is empty or the directory is not one of TextureSource's.
    static vt::SpritePtr GetSpriteByName(const std::string& directoryName, const std::string& name);
    // A picture by its resource path, e.g. "Textures/GameScreen/background_6_h".
    static vt::SpritePtr GetSpriteByPath(const std::string& path);
    // Lets the look's pictures missing from the registry be drawn when first asked for (the game
    // turns it on at start-up; without it a missing picture is none).
    static void EnableDrawOnDemand(std::string fontsDir, std::string cacheDir);
    static void DisableDrawOnDemand();
    // Draws the look's picture directory/name now with its family (a face set's 52 cards, a
    // background's two orientations) unless it is registered; false when the look has no such
    // picture or it could not be drawn (tried once a run).
    static bool DrawOnDemand(const std::string& directory, const std::string& name);
    // Forgets the table backgrounds drawn on demand that nothing shows any more, except the pair
    // of the background chosen; a later request draws them again (from the looks cache).
    static void ReleaseUnusedBackgrounds();
    static vt::AudioClipPtr GetSound(const std::string& name);
    // Builds the template at path under parent; a missing path logs "<path> is null".
    static vt::Node* GetTemplate(const std::string& path, vt::Node* parent = nullptr);
};

}  // namespace vantile
