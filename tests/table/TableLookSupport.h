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

// VANTILE_LOOK_OUT keeps the screenshots; otherwise they go to a temporary folder of this
// process's own, so that test runs side by side never read each other's half-written files.
inline std::filesystem::path LookOutDir() {
    if (const char* keep = std::getenv("VANTILE_LOOK_OUT")) return keep;
    struct Own {
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("vantile-look-" + std::to_string(getpid()));
        Own() { std::filesystem::create_directories(dir); }
        ~Own() {
            std::error_code ignored;
            std::filesystem::remove(dir, ignored);  // only when empty: nothing kept is lost
        }
    };
    static const Own own;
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

// The faces of another set than the table's own (drawn once per set), registered likewise.
inline void UploadFaceSet(int set) {
    static std::map<int, std::unique_ptr<look::LookGenerator>> drawn;
    const std::string head = std::string(look::kFaceSets[set].head) + "_";
    auto& art = drawn[set];
    if (!art) {
        look::LookGenerator::Options o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        o.filter = [set, head](const look::SpriteEntry& e) {
            return e.directory == look::kFaceSets[set].directory && e.name.rfind(head, 0) == 0 &&
                   e.name != "card_shadow" && e.name != "card_back";
        };
        o.registerSprites = false;
        o.keepBitmaps = true;
        art = std::make_unique<look::LookGenerator>(std::move(o));
        art->BuildAll();
    }
    for (const auto& [key, bitmap] : art->Bitmaps()) {
        const size_t slash = key.rfind('/');
        vt::SpriteRegistry::Instance().Add(key.substr(0, slash), key.substr(slash + 1), bitmap,
                                           look::kCardPixelsPerUnit);
    }
}

inline void ForgetFaceSet(int set) {
    const std::string head = std::string(look::kFaceSets[set].head) + "_";
    for (const look::SpriteEntry& e : look::AllSprites())
        if (e.directory == look::kFaceSets[set].directory && e.name.rfind(head, 0) == 0 &&
            e.name != "card_shadow" && e.name != "card_back")
            vt::SpriteRegistry::Instance().Remove(e.directory, e.name);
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
