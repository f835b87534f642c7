#pragma once
// The cache of built-in resources the table and the panels use: sprites by directory and name,
// sound clips by name and templates by path.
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
    static vt::AudioClipPtr GetSound(const std::string& name);
    // Builds the template at path under parent; a missing path logs "<path> is null".
    static vt::Node* GetTemplate(const std::string& path, vt::Node* parent = nullptr);
};

}  // namespace vantile
