/*
 * Draws a small set of pictures through a disk cache and checks when a later build may load them
 * instead of drawing them. Each build makes a new generator over the same cache folder, so the
 * files on disk are what one build hands to the next. The drawn and cached counts tell which path
 * each picture took, and the kept bitmaps show that both paths give equal pixels. The sprite
 * registry is shared by the whole process, so it is emptied around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/resources/SpriteRegistry.h"
#include "media/look/LookCache.h"
#include "media/look/LookGenerator.h"

namespace vantile::look {
namespace {

namespace fs = std::filesystem;

// A few interface pictures and one table background drawn in bands.
bool Few(const SpriteEntry& e) {
    // rfind with position 0 matches only at the start of the name, so this is a prefix test.
    return (e.directory == kSetting && e.name.rfind("btn_", 0) == 0) ||
           e.Key() == std::string(kBackgrounds) + "/background_0";
}

class LookCacheTest : public ::testing::Test {
protected:
    LookCacheTest() {
        std::string pattern = (fs::temp_directory_path() / "vantile-looks-XXXXXX").string();
        // mkdtemp fills in the X's in place, which is why the pattern is a mutable string; on
        // failure root_ stays empty.
        root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(root_.empty());
        vt::SpriteRegistry::Instance().Clear();
    }
    ~LookCacheTest() override {
        vt::SpriteRegistry::Instance().Clear();
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Runs a whole build before returning. The bitmaps are kept so that callers can compare pixels
    // after the registry has been cleared.
    std::unique_ptr<LookGenerator> Build(int version = kLookVersion) {
        LookGenerator::Options o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        o.keepBitmaps = true;
        o.filter = Few;
        o.cacheDir = Dir();
        o.version = version;
        auto g = std::make_unique<LookGenerator>(std::move(o));
        g->BuildAll();
        return g;
    }
    std::string Dir() const { return root_ + "/looks"; }
    std::string root_;
};

TEST_F(LookCacheTest, StoresWhatItDrawsAndLoadsItOnTheNextRun) {
    const auto first = Build();
    const size_t n = first->SpriteCount();
    // Guards the counts below: with a filter that matched nothing, they would all agree at zero.
    ASSERT_GT(n, 5u);
    EXPECT_EQ(first->DrawnCount(), n);
    EXPECT_EQ(first->CachedCount(), 0u);
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator())), n);

    // Without this, the sprites of the first build would satisfy the registry check below.
    vt::SpriteRegistry::Instance().Clear();
    const auto second = Build();
    EXPECT_EQ(second->DrawnCount(), 0u);
    EXPECT_EQ(second->CachedCount(), n);
    EXPECT_TRUE(second->Done());
    // The same pixels, and registered like drawn ones.
    for (const auto& [key, picture] : first->Bitmaps()) {
        ASSERT_TRUE(second->Bitmaps().count(key)) << key;
        EXPECT_TRUE(second->Bitmaps().at(key).pixels == picture.pixels) << key;
    }
    EXPECT_TRUE(vt::SpriteRegistry::Instance().Has(kSetting, "btn_green"));

    // Another look version draws everything again and stores it for the runs after.
    const auto bumped = Build(kLookVersion + 1);
    EXPECT_EQ(bumped->DrawnCount(), n);
    // The new version's pictures now load, and going back to the old version draws all n again, so
    // a store serves only the version that wrote it last.
    EXPECT_EQ(Build(kLookVersion + 1)->CachedCount(), n);
    EXPECT_EQ(Build()->DrawnCount(), n);
}

// The key follows what changes the drawing: the version and the fonts the text is drawn with.
TEST_F(LookCacheTest, KeyChangesWithTheVersionAndTheFonts) {
    const std::string fonts = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
    EXPECT_EQ(LookCache::LookKey(1, fonts), LookCache::LookKey(1, fonts));
    EXPECT_NE(LookCache::LookKey(1, fonts), LookCache::LookKey(2, fonts));
    // root_ exists but holds no fonts.
    EXPECT_NE(LookCache::LookKey(1, fonts), LookCache::LookKey(1, root_));
}

TEST_F(LookCacheTest, ADamagedFileIsLoggedAndDrawnAgainNeverShown) {
    const auto good = Build();
    const SpriteEntry& button = *FindSprite(kSetting, "btn_green");
    const SpriteEntry& background = *FindSprite(kBackgrounds, "background_0");
    // Used only to find paths. Its key of 0 is not the one the builds use, so the exists check
    // below also relies on paths not depending on the key.
    const LookCache cache(Dir(), 0);
    struct Case {
        const char* what;
        const SpriteEntry* entry;
        std::function<void(const std::string&)> damage;
    };
    // XOR with a nonzero mask always changes the byte, and the file keeps its length. The seek
    // before the write is needed because reading moved the position on by one.
    auto flip = [](size_t at) {
        return [at](const std::string& path) {
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(static_cast<std::streamoff>(at));
            const char c = static_cast<char>(f.get());
            f.seekp(static_cast<std::streamoff>(at));
            f.put(static_cast<char>(c ^ 0x5a));
        };
    };
    const std::vector<Case> cases = {
        {"truncated", &background, [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"empty", &button, [](const std::string& p) { fs::resize_file(p, 0); }},
        {"flipped pixel byte", &background, [&](const std::string& p) { flip(fs::file_size(p) - 40)(p); }},
        {"flipped size", &button, flip(17)},
        {"flipped checksum", &button, flip(25)},
        {"random bytes", &button,
         [](const std::string& p) {
             // A fixed seed gives the same bytes on every run.
             std::mt19937 rng(7);
             std::ofstream out(p, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 5000; ++i) out.put(static_cast<char>(rng()));
         }},
        {"a folder", &button,
         [](const std::string& p) {
             // A folder with something inside cannot be deleted by a plain remove or replaced by
             // renaming a file over it.
             fs::remove(p);
             fs::create_directories(p + "/inside");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = cache.PathOf(*c.entry);
        ASSERT_TRUE(fs::exists(path));
        c.damage(path);
        // Capturing starts after the damage and before the rebuild, so the warning must come from
        // this case.
        vt::LogCapture log;
        const auto again = Build();
        EXPECT_TRUE(log.Contains("look: the stored picture " + c.entry->Key() + " is damaged",
                                 vt::LogLevel::Warning));
        // One bad file costs one drawing; the other pictures still load.
        EXPECT_EQ(again->DrawnCount(), 1u);
        EXPECT_EQ(again->CachedCount(), again->SpriteCount() - 1);
        EXPECT_TRUE(again->Bitmaps().at(c.entry->Key()).pixels == good->Bitmaps().at(c.entry->Key()).pixels);
        // Stored again whole.
        EXPECT_TRUE(fs::is_regular_file(path));
        // Nothing left to draw means the cache is whole again, which the next case needs because
        // the cases share one folder.
        EXPECT_EQ(Build()->DrawnCount(), 0u);
    }
}

}  // namespace
}  // namespace vantile::look
