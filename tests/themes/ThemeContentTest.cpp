// The web host's content as `content build` writes it: the same files byte for byte each time,
// every face of every theme, and themes that differ from one another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/packages/AssetPackage.h"
#include "engine/resources/ImageCodec.h"
#include "tests/themes/ThemeSupport.h"

using namespace vantile;
namespace fs = std::filesystem;

namespace {

// Builds the host's content and inspects the files themselves: one test compares a second build
// with the shared one, the other starts from the catalogue and follows its names to the
// thumbnails, backgrounds and card packages. `Read` gives an empty vector for a file it cannot
// open, so a missing file reaches the checks as zero bytes.
std::vector<uint8_t> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const kSuits[] = {"Spade", "Heart", "Club", "Diamond"};

}  // namespace

TEST(ThemeContent, TheSameTreeGivesTheSameBytes) {
    const std::string first = testsupport::BuiltThemeContent();
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path second = fs::temp_directory_path() / ("vantile-theme-again-" + std::to_string(::getpid()));
    ThemeContentOptions o;
    o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
    const ThemeContentResult r = BuildThemeContent(second.string(), o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    // Each of the 6 themes has two backgrounds and a package, 18 files; the catalogue and the
    // thumbnail package make 20.
    EXPECT_EQ(r.files.size(), 6u * 3 + 2);
    for (const std::string& f : r.files) EXPECT_EQ(Read(second / f), Read(fs::path(first) / f)) << f;
    fs::remove_all(second);
}

TEST(ThemeContent, EveryThemeHasItsFilesAtTheHostsPaths) {
    const fs::path root = fs::path(testsupport::BuiltThemeContent()) / "Android/ssf";
    // The two reads are separate temporaries, and both live to the end of the full expression, so
    // the pointer is still good while the string copies the bytes.
    auto config = ThemeConfig::FromXml(
        ReverseText(std::string(reinterpret_cast<const char*>(Read(root / "themeconfig").data()),
                                Read(root / "themeconfig").size())));
    ASSERT_TRUE(config);
    ASSERT_GE(config->ThemeItemList.size(), 6u);
    auto thumbs = vt::AssetPackage::FromFile((root / "2021/thumb").string());
    ASSERT_TRUE(thumbs);
    std::set<std::string> topStrips;
    for (const ThemeItem& item : config->ThemeItemList) {
        SCOPED_TRACE(item.NameEN);
        EXPECT_TRUE(ThemeManager::SafeNames(item));
        EXPECT_GT(item.Price, 0);
        EXPECT_LE(item.Price, 1500) << "a few wins' coins";
        EXPECT_TRUE(thumbs->Has(item.Thumb + ".png"));
        for (const std::string& bg : {item.PortraitFile(), item.LandscapeFile()}) {
            const auto bytes = Read(root / "bg" / bg);
            EXPECT_EQ(vt::ImageCodec::Detect(bytes.data(), bytes.size()), vt::ImageFormat::Jpeg);
            auto picture = vt::ImageCodec::Decode(bytes);
            ASSERT_TRUE(picture);
            const bool landscape = bg == item.LandscapeFile();
            EXPECT_EQ(picture->width, landscape ? 1280 : 720);
            EXPECT_EQ(picture->height, landscape ? 720 : 1280);
        }
        auto package = vt::AssetPackage::FromFile((root / "2021/ab" / item.ABName).string());
        ASSERT_TRUE(package);
        for (const char* suit : kSuits)
            for (int n = 1; n <= 13; ++n) {
                const std::string entry = std::string(suit) + std::to_string(n) + ".png";
                auto bytes = package->LoadBytes(entry);
                ASSERT_TRUE(bytes) << entry;
                auto face = vt::ImageCodec::Decode(*bytes);
                ASSERT_TRUE(face);
                EXPECT_EQ(face->width, 192);
                EXPECT_EQ(face->height, 284);
            }
        // The strip a squeezed column shows differs from theme to theme.
        auto ace = vt::ImageCodec::Decode(*package->LoadBytes("Heart1.png"));
        // The first 40 rows of a face 192 pixels wide, at 4 bytes a pixel, are 30720 bytes from
        // the start of the buffer. The set drops equal strips, so two themes sharing one would
        // leave it smaller than the item list.
        topStrips.insert(std::string(ace->pixels.begin(), ace->pixels.begin() + 192 * 40 * 4));
    }
    EXPECT_EQ(topStrips.size(), config->ThemeItemList.size());
}
