/*
 * Builds zip archives in memory, opens them with AssetPackage and checks which entries it lists,
 * loads or refuses. Well-formed theme packages come from PackageBuilder; WriteZip takes raw
 * entries, so names and contents that the builder would turn down can be packed too. Loaded
 * sprites are shared objects whose textures belong to the package's lifetime, which the tests
 * follow through a texture factory installed globally for the test. Refusals are checked twice: by
 * the empty result and by what LogCapture collects while it is in scope, so the place where a
 * capture is declared decides which messages count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/packages/AssetPackage.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/resources/SpriteRegistry.h"

using namespace vt;

namespace {

Bitmap Picture(int w, int h, uint8_t shade) {
    Bitmap b(w, h);
    // The sum wraps at 256, so with shade 200 the byte at index 56 is 0; neighbouring bytes
    // differ, and no picture is one flat colour.
    for (size_t i = 0; i < b.pixels.size(); ++i) b.pixels[i] = static_cast<uint8_t>(shade + i);
    return b;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Sprites get stand-in textures, so releasing them can be watched.
struct FakeTextures {
    // The factory is global. Declare this object first in a test: it must be in place before a
    // sprite is loaded, and it is then destroyed after the packages declared below it.
    FakeTextures() {
        SpriteRegistry::SetTextureFactory(
            [](const Bitmap& b) { return std::make_shared<Texture>(nullptr, b.width, b.height); });
    }
    ~FakeTextures() { SpriteRegistry::SetTextureFactory(nullptr); }
};

// Holds multi-byte UTF-8 and line breaks, so the comparison after loading shows that text comes
// back byte for byte.
const std::string kCatalogue = "<ThemeConfig>\n  <Name>Jade \xE7\x8E\x89</Name>\n</ThemeConfig>\n";

// Uses EXPECT and not ASSERT because a fatal assertion returns without a value, which a function
// with a result cannot do. The order of the additions is the order that Entries() is compared
// with.
std::vector<uint8_t> ThemePackage() {
    PackageBuilder b;
    EXPECT_TRUE(b.AddPicture("Spade1.png", Picture(4, 3, 10)));
    EXPECT_TRUE(b.AddPicture("faces/Heart13.jpg", Picture(16, 8, 200)));
    EXPECT_TRUE(b.AddText("config.xml", kCatalogue));
    return b.Finish();
}

}  // namespace

TEST(AssetPackage, ListsAndLoadsSpritesAndTexts) {
    FakeTextures textures;
    // mkdtemp overwrites the X characters in place, so it needs a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vt-pkg-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    const auto bytes = ThemePackage();
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before FromFile opens it.
    std::ofstream(dir / "pkg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    std::unique_ptr<AssetPackage> packages[] = {AssetPackage::FromBytes(bytes, "theme"),
                                                AssetPackage::FromFile((dir / "pkg").string())};
    for (auto& pkg : packages) {
        ASSERT_TRUE(pkg);
        EXPECT_EQ(pkg->Entries(),
                  (std::vector<std::string>{"Spade1.png", "faces/Heart13.jpg", "config.xml"}));
        // Sprite names drop folder and extension and come sorted: Heart13 is first although it was
        // added second, and config.xml yields none.
        EXPECT_EQ(pkg->SpriteNames(), (std::vector<std::string>{"Heart13", "Spade1"}));
        EXPECT_TRUE(pkg->Has("config.xml"));
        // Has() wants the full entry name; a sprite name does not match.
        EXPECT_FALSE(pkg->Has("Spade1"));

        SpritePtr spade = pkg->LoadSprite("Spade1");
        ASSERT_TRUE(spade);
        EXPECT_EQ(spade->name, "Spade1");
        EXPECT_EQ(spade->Size().x, 4);
        EXPECT_EQ(spade->Size().y, 3);
        ASSERT_TRUE(spade->GetTexture());
        EXPECT_EQ(spade->GetTexture()->Width(), 4);
        // By sprite name or entry name, loaded once.
        SpritePtr heart = pkg->LoadSprite("Heart13", 2);
        EXPECT_EQ(pkg->LoadSprite("faces/Heart13.jpg"), heart);
        // The first load passed 2, and the width of 16 became 8. This call passes nothing and
        // still gets 8, because the sprite already loaded is returned.
        EXPECT_EQ(pkg->LoadSprite("Heart13")->Size().x, 8);
        EXPECT_EQ(pkg->LoadedSpriteCount(), 2u);

        auto all = pkg->LoadAllSprites();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all["Spade1"], spade);
        EXPECT_EQ(pkg->LoadText("config.xml"), kCatalogue);

        // Declared only now, so the count covers just the three failing loads below, one error
        // each. The last one names an entry that exists but is not a picture.
        LogCapture log;
        EXPECT_FALSE(pkg->LoadText("missing.txt"));
        EXPECT_FALSE(pkg->LoadSprite("Club7"));
        EXPECT_FALSE(pkg->LoadSprite("config.xml"));
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
    }
    std::filesystem::remove_all(dir);
}

TEST(AssetPackage, UnloadEmptiesEverySpriteLoadedFromIt) {
    FakeTextures textures;
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "unloaded");
        auto pkg = AssetPackage::FromBytes(ThemePackage());
        ASSERT_TRUE(pkg);
        auto sprites = pkg->LoadAllSprites();
        SpritePtr held = sprites["Spade1"];
        // A weak pointer, so that the test itself does not keep the texture alive and spoil the
        // check at the end.
        std::weak_ptr<Texture> texture = held->GetTexture();
        ASSERT_FALSE(texture.expired());
        // Leaves held as the test's only reference to a sprite; the package must let go of the
        // rest.
        sprites.clear();

        if (destroy) {
            pkg.reset();
        } else {
            pkg->Unload();
            EXPECT_FALSE(pkg->Loaded());
            EXPECT_EQ(pkg->LoadedSpriteCount(), 0u);
            LogCapture log;
            EXPECT_FALSE(pkg->LoadSprite("Heart13"));
            EXPECT_FALSE(pkg->LoadText("config.xml"));
            EXPECT_TRUE(log.Contains("unloaded", LogLevel::Error));
        }
        // Still a valid object for whoever holds it, but empty.
        EXPECT_EQ(held->GetTexture(), nullptr);
        EXPECT_EQ(held->Size().x, 0);
        EXPECT_EQ(held->Size().y, 0);
        // Stronger than the null check above: the texture itself is gone, so no other owner was
        // left behind.
        EXPECT_TRUE(texture.expired());
    }
}

TEST(AssetPackage, UnsafeEntryNamesAreRefused) {
    const std::vector<std::string> unsafe = {"../escape.png", "/etc/abs.png",    "a\\..\\b.png",
                                             "C:drive.png",   "a/../../b.png",   "./here.png",
                                             "a//b.png",      "bad\x01name.png", ".."};
    // The name with the control character goes in under a placeholder of the same length and is
    // patched afterwards, which leaves the offsets inside the archive valid.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (auto& name : unsafe)
        entries.emplace_back(name == "bad\x01name.png" ? "badXname.png" : name, Bytes("x"));
    entries.emplace_back("ok/fine.txt", Bytes("fine"));
    // A folder entry is skipped silently: it is missing from Entries() below, and the error count
    // matches the unsafe names alone.
    entries.emplace_back("ok/", std::vector<uint8_t>{});
    // libzip will not write a control character in a name; other tools will.
    auto bytes = WriteZip(entries);
    const std::string marker = "badXname";
    // A zip holds each name twice, in the entry's own header and in the directory at the end, so
    // all matches are patched. Index 3 is the X; once it is replaced the marker no longer matches
    // there, and the search moves on.
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), marker.begin(), marker.end())) != bytes.end();)
        it[3] = 0x01;

    LogCapture log;
    auto pkg = AssetPackage::FromBytes(bytes, "hostile");
    ASSERT_TRUE(pkg);
    EXPECT_EQ(pkg->Entries(), std::vector<std::string>{"ok/fine.txt"});
    EXPECT_TRUE(pkg->SpriteNames().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(unsafe.size()));
    EXPECT_TRUE(log.Contains("refused the entry \"../escape.png\"", LogLevel::Error));
    // The control character is logged as the four visible characters \x01, not as a raw byte.
    EXPECT_TRUE(log.Contains("bad\\x01name.png", LogLevel::Error));
    for (auto& name : unsafe) EXPECT_FALSE(pkg->LoadBytes(name)) << name;
    EXPECT_EQ(pkg->LoadText("ok/fine.txt"), "fine");

    PackageBuilder builder;
    // The builder applies the same rule as the reader, so it cannot produce a package whose
    // entries are later refused for these names.
    for (auto& name : unsafe) EXPECT_FALSE(builder.AddText(name, "x")) << name;
    EXPECT_TRUE(AssetPackage::IsSafeEntryName("2021/ab/Spade1.png"));
    // Two dots are refused only as a whole path component; inside a longer name they are ordinary
    // characters.
    EXPECT_TRUE(AssetPackage::IsSafeEntryName("a..b/c.png"));
}

TEST(AssetPackage, CorruptArchivesYieldNoPackage) {
    const auto good = ThemePackage();
    std::vector<uint8_t> noDirectory = good;
    noDirectory.resize(good.size() - 30);  // cuts into the end-of-directory record
    // The two cut archives still start like a real one. A zip is read through the directory at its
    // end, so losing that end must fail the whole package.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"text", Bytes("this is not an archive")},
        {"first half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"directory cut", noDirectory},
    };
    for (auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(AssetPackage::FromBytes(bytes, name));
        EXPECT_TRUE(log.Contains(name, LogLevel::Error));
    }
}

TEST(AssetPackage, DamagedEntriesFailAloneAndAreLogged) {
    const std::string payload(200, 'P');
    auto bytes = WriteZip(
        {{"blob.jpg", Bytes(payload)}, {"bad.png", Bytes("not a picture")}, {"ok.txt", Bytes("ok")}});
    // Stored uncompressed, so the payload is in the archive as it is: damage one byte of it.
    auto at = std::search(bytes.begin(), bytes.end(), payload.begin(), payload.end());
    ASSERT_NE(at, bytes.end());
    // The length stays the same, so only the entry's stored checksum can reveal the change.
    at[100] = 'Q';

    auto pkg = AssetPackage::FromBytes(bytes, "damaged");
    ASSERT_TRUE(pkg);
    // Starts after opening, so anything logged about these entries at that stage is not counted.
    LogCapture log;
    EXPECT_FALSE(pkg->LoadBytes("blob.jpg"));
    EXPECT_FALSE(pkg->LoadSprite("bad"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(pkg->LoadText("ok.txt"), "ok");
}

namespace {

// Writes the lowest `bytes` bytes of v, highest first: 5792 (0x16A0) in two bytes gives 0x16,
// 0xA0. Higher bits are dropped, so the value must fit.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Only the header of a picture: what a hostile package needs to claim a size (a few dozen bytes
// for a picture that would take hundreds of megabytes).
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    PutBigEndian(out, w, 4);
    PutBigEndian(out, h, 4);
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) out.push_back(b);
    return out;
}

// The segment length 6 counts its own two bytes plus "Exif". The extra 0xff after it is padding
// that JPEG allows before a marker, so a reader of sizes has to skip it.
std::vector<uint8_t> JpegHeader(uint32_t w, uint32_t h) {
    // SOI, an APP1 segment to step over, then the frame header.
    std::vector<uint8_t> out = {0xff, 0xd8, 0xff, 0xe1, 0x00, 0x06, 'E',  'x',
                                'i',  'f',  0xff, 0xff, 0xc0, 0x00, 0x11, 8};
    // JPEG puts height before width, the reverse of PNG, in two bytes each; sides above 65535
    // would be cut.
    PutBigEndian(out, h, 2);
    PutBigEndian(out, w, 2);
    for (uint8_t b : {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}) out.push_back(b);
    return out;
}

}  // namespace

TEST(AssetPackage, PicturesBeyondThePixelBudgetAreRefusedBeforeDecoding) {
    using Entries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
    Entries twenty;
    for (int i = 0; i < 20; ++i)
        twenty.emplace_back("bg/huge" + std::to_string(i) + ".png", PngHeader(5792, 5792));
    struct Case {
        const char* what;
        Entries entries;
        bool accepted;
    };
    // The budget is a sum over the package: 8192 x 4096 twice is 67108864 and passes, one pixel
    // more fails. Two 5000 x 5000 pictures would fit with 50 million, the third makes 75 million.
    // Pictures sharing a sprite name both count, and the format is told from the content, not the
    // extension.
    const Case cases[] = {
        {"twenty 5792 x 5792 pictures", twenty, false},
        {"three JPEG pictures of 5000 x 5000",
         {{"a.jpg", JpegHeader(5000, 5000)},
          {"b.jpeg", JpegHeader(5000, 5000)},
          {"c.jpg", JpegHeader(5000, 5000)}},
         false},
        {"a JPEG picture named as a PNG", {{"a.png", JpegHeader(9000, 9000)}}, false},
        {"exactly the budget", {{"a.png", PngHeader(8192, 4096)}, {"b.jpg", JpegHeader(4096, 8192)}}, true},
        {"one pixel beyond it", {{"a.png", PngHeader(8192, 8192)}, {"dot.png", PngHeader(1, 1)}}, false},
        {"two pictures with one sprite name",
         {{"a/x.png", PngHeader(8192, 8192)}, {"b/x.png", PngHeader(8192, 8192)}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = WriteZip(c.entries);
        LogCapture log;
        auto pkg = AssetPackage::FromBytes(bytes, "big");
        EXPECT_EQ(pkg != nullptr, c.accepted);
        EXPECT_EQ(
            log.Contains("more than " + std::to_string(AssetPackage::kMaxPackagePixels), LogLevel::Error),
            !c.accepted);
        // These files have no pixel data, so decoding them would fail; no such error shows that
        // only the headers were read.
        EXPECT_FALSE(log.Contains("decode", LogLevel::Error));
    }
    // A picture that declares no size can never be decoded past the budget: it is left out.
    std::vector<uint8_t> cut = PngHeader(10, 10);
    // The width ends at byte 20, so the height is cut off.
    cut.resize(20);
    LogCapture log;
    auto pkg = AssetPackage::FromBytes(
        WriteZip({{"cut.png", cut}, {"empty.jpg", JpegHeader(0, 10)}, {"fine.png", PngHeader(10, 10)}}),
        "odd");
    ASSERT_TRUE(pkg);
    EXPECT_EQ(pkg->SpriteNames(), std::vector<std::string>{"fine"});
    EXPECT_TRUE(log.Contains("\"cut.png\" declares no readable size", LogLevel::Error));
    EXPECT_FALSE(pkg->LoadSprite("cut.png"));
}
