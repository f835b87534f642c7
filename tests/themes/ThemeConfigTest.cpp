// The catalogue's wire form: records' XML with the whole text reversed.
#include <gtest/gtest.h>

#include "themes/ThemeConfig.h"
#include "themes/ThemeContent.h"

using namespace vantile;

// Catalogues are written to XML, reversed and read back field by field here, then unreadable ones
// are tried. `ReverseText` undoes itself, so the same call makes the wire text and restores it;
// `FromXml` takes the restored text and gives no value when it cannot read it.
TEST(ThemeConfig, ReadsBackWhatItWritesThroughTheReversedText) {
    const ThemeConfig config = ThemeCatalogue(7);
    const std::string wire = ReverseText(config.ToXml());
    // `find` gives 0 when the text ends with the end tag and 1 when one more character, such as a
    // newline, follows it; a missing tag gives `npos`, which fails the bound too.
    EXPECT_LE(wire.find(">gifnoCemehT/<"), 1u) << "the end tag comes first";
    auto back = ThemeConfig::FromXml(ReverseText(wire));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ThemeBgVersion, 7);
    EXPECT_EQ(back->ThemeBgName, "2021/thumb");
    ASSERT_EQ(back->ThemeItemList.size(), config.ThemeItemList.size());
    for (size_t i = 0; i < config.ThemeItemList.size(); ++i) {
        const ThemeItem &a = config.ThemeItemList[i], &b = back->ThemeItemList[i];
        EXPECT_EQ(b.Id, a.Id);
        EXPECT_EQ(b.NameEN, a.NameEN);
        EXPECT_EQ(b.NameCN, a.NameCN);
        EXPECT_EQ(b.BgIndex, a.BgIndex);
        EXPECT_EQ(b.Thumb, a.Thumb);
        EXPECT_EQ(b.Price, a.Price);
        EXPECT_EQ(b.ABName, a.ABName);
    }
}

TEST(ThemeConfig, ReversalKeepsEachCharacterWhole) {
    EXPECT_EQ(ReverseText("ab装饰c"), "c饰装ba");
    EXPECT_EQ(ReverseText(ReverseText("<a>草地</a>")), "<a>草地</a>");
    EXPECT_EQ(ReverseText(""), "");
    // Broken sequences move byte by byte and come back as they were.
    const std::string broken = "a\xE8\xa3z\xff";
    EXPECT_EQ(ReverseText(ReverseText(broken)), broken);
}

TEST(ThemeConfig, RefusesWhatIsNotACatalogue) {
    // Numbers are read whole: `9x` is refused, not taken as 9.
    for (const char* text :
         {"", "<ThemeConfig>", "<Other/>", "<ThemeConfig><ThemeBgVersion>two</ThemeBgVersion></ThemeConfig>",
          "<ThemeConfig><ThemeItemList><ThemeItem><Price>9x</Price></ThemeItem></ThemeItemList></"
          "ThemeConfig>"})
        EXPECT_FALSE(ThemeConfig::FromXml(text)) << text;
    auto plain = ThemeConfig::FromXml("<ThemeConfig><ThemeBgVersion>3</ThemeBgVersion></ThemeConfig>");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->ThemeItemList.empty());
}
