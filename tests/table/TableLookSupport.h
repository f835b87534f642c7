#pragma once
// What the table's screenshot tests share: where the pictures go, the table's part of the art
// (drawn once for all shots and uploaded again by each engine), and a node's rect on screen.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "media/look/LookGenerator.h"
#include "media/look/SpriteCatalogue.h"
#include "tests/support/LineRules.h"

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

// Draws the pictures `filter` picks and keeps their bitmaps (no sprite registered).
inline std::unique_ptr<look::LookGenerator> DrawArt(std::function<bool(const look::SpriteEntry&)> filter) {
    look::LookGenerator::Options o;
    o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
    o.filter = std::move(filter);
    o.registerSprites = false;
    o.keepBitmaps = true;
    auto g = std::make_unique<look::LookGenerator>(std::move(o));
    g->BuildAll();
    return g;
}

// Registers drawn bitmaps with the current engine's renderer.
inline void UploadArt(const std::map<std::string, vt::Bitmap>& bitmaps) {
    for (const look::SpriteEntry& e : look::AllSprites()) {
        auto it = bitmaps.find(e.Key());
        if (it == bitmaps.end()) continue;
        const float b = e.border * e.pixelsPerUnit;
        vt::SpriteRegistry::Instance().Add(e.directory, e.name, it->second, e.pixelsPerUnit,
                                           vt::SpriteBorder{b, b, b, b});
    }
}

inline const std::map<std::string, vt::Bitmap>& TableArtBitmaps() {
    static const std::unique_ptr<look::LookGenerator> art = DrawArt(TableArt);
    return art->Bitmaps();
}

// Registers the table's art with the current engine's renderer.
inline void UploadTableArt() { UploadArt(TableArtBitmaps()); }

// The faces of another set than the table's own (drawn once per set), registered likewise.
inline void UploadFaceSet(int set) {
    static std::map<int, std::unique_ptr<look::LookGenerator>> drawn;
    const std::string head = std::string(look::kFaceSets[set].head) + "_";
    auto& art = drawn[set];
    if (!art)
        art = DrawArt([set, head](const look::SpriteEntry& e) {
            return e.directory == look::kFaceSets[set].directory && e.name.rfind(head, 0) == 0 &&
                   e.name != "card_shadow" && e.name != "card_back";
        });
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

// The node lies within `box` (screen units), to half a unit.
inline void ExpectInside(const vt::Node* n, const vt::Rect& box, const std::string& what) {
    const vt::Rect r = ScreenRect(n);
    EXPECT_TRUE(r.x >= box.x - 0.5f && r.y >= box.y - 0.5f && r.x + r.w <= box.x + box.w + 0.5f &&
                r.y + r.h <= box.y + box.h + 0.5f)
        << what << " at " << r.x << " " << r.y << " " << r.w << " " << r.h;
}

// Every shown text under n was drawn within its place.
inline void ExpectTextsFit(const vt::Node* n) {
    if (!n->ActiveInHierarchy()) return;
    if (const auto* t = n->GetComponent<vt::Text>(); t && !t->GetText().empty()) {
        const vt::Rect place = n->LocalRect(), drawn = t->DrawnRect();
        EXPECT_LE(drawn.w, place.w + 1.5f) << n->Path() << " \"" << t->GetText() << "\"";
        EXPECT_LE(drawn.h, place.h + 1.5f) << n->Path() << " \"" << t->GetText() << "\"";
        EXPECT_EQ(LabelLineFault(*t), "") << n->Path();
    }
    for (size_t i = 0; i < n->ChildCount(); ++i) ExpectTextsFit(n->Child(i));
}

// A language and an orientation: the cases of the pages' look tests.
struct LookCase {
    const char* language;
    bool landscape;
};

inline std::ostream& operator<<(std::ostream& os, const LookCase& c) {
    return os << c.language << (c.landscape ? "_landscape" : "_portrait");
}

inline std::string LookCaseName(const ::testing::TestParamInfo<LookCase>& info) {
    std::ostringstream s;
    s << info.param;
    return s.str();
}

// The screen as NAME.png among the pictures VANTILE_LOOK_OUT keeps; gone again without it.
inline void KeepShot(vt::Engine& engine, const std::string& name) {
    const std::string path = (LookOutDir() / (name + ".png")).string();
    ASSERT_TRUE(engine.Screenshot(path));
    if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
}

}  // namespace vantile::testsupport
