#pragma once
// What the table's screenshot tests share: where the pictures go, the table's part of the art
// (drawn once for all shots and uploaded again by each engine), and a node's rect on screen.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/look/LookGenerator.h"
#include "app/look/SpriteCatalogue.h"
#include "engine/core/Node.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"

namespace vantile::testsupport {

// VANTILE_LOOK_OUT keeps the screenshots; otherwise they go to a folder of this run's own in the
// temporary folder, so that test runs side by side never read or remove each other's pictures.
inline std::filesystem::path LookOutDir() {
    if (const char* keep = std::getenv("VANTILE_LOOK_OUT")) return keep;
    struct OwnDir {
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("vantile-look-" + std::to_string(getpid()));
        OwnDir() { std::filesystem::create_directories(dir); }
        ~OwnDir() {
            std::error_code ignored;
            std::filesystem::remove(dir, ignored);  // only when empty
        }
    };
    static const OwnDir own;
    return own.dir;
}

// The table's pictures: its own directory (one face set), the plain background, and the
// buttons and panel pieces of the menus.
inline bool TableArt(const look::SpriteEntry& e) {
    if (e.directory == "Textures/GameScreen") return e.name == "background_0";
    if (e.directory == "Setting")
        return e.name.rfind("btn_", 0) == 0 || e.name == "panel_bg" || e.name == "input_bg";
    if (e.directory == "GameOver") return e.name == "btn_blue";
    if (e.directory != "GameScreen") return false;
    return e.name.rfind("card_", 0) != 0 || e.name == "card_shadow" || e.name == "card_back";
}

inline const std::map<std::string, vt::Bitmap>& TableArtBitmaps() {
    static const std::unique_ptr<look::LookGenerator> art = [] {
        look::LookGenerator::Options o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        o.filter = TableArt;
        o.registerSprites = false;
        o.keepBitmaps = true;
        auto g = std::make_unique<look::LookGenerator>(std::move(o));
        g->BuildAll();
        return g;
    }();
    return art->Bitmaps();
}

// Registers the table's art with the current engine's renderer.
inline void UploadTableArt() {
    for (const look::SpriteEntry& e : look::AllSprites()) {
        auto it = TableArtBitmaps().find(e.Key());
        if (it == TableArtBitmaps().end()) continue;
        const float b = e.border * e.pixelsPerUnit;
        vt::SpriteRegistry::Instance().Add(e.directory, e.name, it->second, e.pixelsPerUnit,
                                           vt::SpriteBorder{b, b, b, b});
    }
}

inline void ForgetTableArt() {
    for (const look::SpriteEntry& e : look::AllSprites())
        if (TableArt(e)) vt::SpriteRegistry::Instance().Remove(e.directory, e.name);
}

inline vt::Rect ScreenRect(const vt::Node* n) {
    const vt::Rect r = n->LocalRect();
    const vt::Vec2 a = vt::UiSystem::LocalToScreen(n, r.Min()), b = vt::UiSystem::LocalToScreen(n, r.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace vantile::testsupport
