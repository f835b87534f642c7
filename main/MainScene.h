#pragma once
// Everything the game registers before the first frame: templates, scenes and the start-up work.
#include <string>

namespace vt {
class SceneManager;
}

namespace vantile {

void RegisterGameContent(vt::SceneManager& scenes);
// Makes every picture and writes the labelled gallery PNG.
bool WriteGallery(const std::string& path, const std::string& assetsDir);

}  // namespace vantile
