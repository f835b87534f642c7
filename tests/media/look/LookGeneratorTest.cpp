#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/SpriteRegistry.h"
#include "media/look/LookGenerator.h"
#include "media/look/SpriteCatalogue.h"

namespace vantile::look {
namespace {

std::string FontsDir() { return std::string(VANTILE_TEST_ASSETS) + "/Fonts"; }

// The pictures the game looks up by name.
TEST(LookCatalogue, HoldsEveryPictureTheGameNames) {
    const std::vector<std::pair<std::string, std::string>> named = {
        {"GameScreen", "cardEffect"},
        {"GameScreen", "cardEffect_empty"},
        {"GameScreen", "btn_magic"},
        {"GameOver", "btn_blue"},
        {"Setting", "btn_on"},
        {"Setting", "btn_off"},
        {"Setting", "btn_left_blue"},
        {"Setting", "btn_left_white"},
        {"Setting", "btn_middle_blue"},
        {"Setting", "btn_middle_white"},
        {"Setting", "btn_right_blue"},
        {"Setting", "btn_right_white"},
        {"Setting", "coin0"},
        {"DailyChallenge", "cup0"},
        {"DailyChallenge", "cup1"},
        {"DailyChallenge", "cup2"},
        {"DailyChallenge", "cup3"},
        {"DailyChallenge", "bg_cup_red"},
        {"DailyChallenge", "bg_cup_grey"},
        {"DailyChallenge", "bg_month_green"},
        {"DailyChallenge", "bg_month_blue"},
        {"DailyChallenge", "crown"},
        {"DailyChallenge", "ruby"},
        {"Moregame", "icon_tiles"},
        {"Moregame", "icon_words"},
        {"Textures/GameScreen", "background_0"},
    };
    for (const auto& [dir, name] : named) EXPECT_NE(FindSprite(dir, name), nullptr) << dir << "/" << name;
    for (int n : kBackgroundPictures) {
        const std::string name = "background_" + std::to_string(n);
        const SpriteEntry* portrait = FindSprite(kBackgrounds, name);
        const SpriteEntry* landscape = FindSprite(kBackgrounds, name + "_h");
        ASSERT_NE(portrait, nullptr) << name;
        ASSERT_NE(landscape, nullptr) << name;
        EXPECT_EQ(portrait->width, 720);
        EXPECT_EQ(portrait->height, 1280);
        EXPECT_EQ(landscape->width, 1280);
        EXPECT_EQ(landscape->height, 720);
    }
    // The face rule: head, suit in lower case, number; five sets of 52.
    EXPECT_EQ(CardSpriteName(1, 1, 12), "bigcard_heart12");
    EXPECT_EQ(CardSpriteName(2, 3, 1), "standard_diamond1");
    for (int set = 0; set < kFaceSetCount; ++set) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int n = 1; n <= 13; ++n) {
                const SpriteEntry* e = FindSprite(kFaceSets[set].directory, CardSpriteName(set, suit, n));
                ASSERT_NE(e, nullptr) << CardSpriteName(set, suit, n);
                EXPECT_EQ(e->pixelsPerUnit, 2);
            }
        }
    }
    for (const PromotedGameArt& g : kPromotedGames) {
        EXPECT_NE(FindSprite(kMoregame, g.icon), nullptr);
        EXPECT_NE(FindSprite(kRecommendGame, g.picture), nullptr);
    }
    EXPECT_EQ(SplitResourcePath("Textures/GameScreen/background_6_h"),
              std::make_pair(std::string("Textures/GameScreen"), std::string("background_6_h")));
}

TEST(LookCatalogue, EntriesAreUniqueAndNineSlicesFit) {
    std::set<std::string> keys;
    for (const SpriteEntry& e : AllSprites()) {
        EXPECT_TRUE(keys.insert(e.Key()).second) << "twice: " << e.Key();
        EXPECT_NE(e.drawer, nullptr) << e.Key();
        EXPECT_GT(e.PixelWidth(), 0) << e.Key();
        EXPECT_GT(e.PixelHeight(), 0) << e.Key();
        EXPECT_GE(e.bands, 1) << e.Key();
        // Both borders plus a stretchable middle must fit.
        EXPECT_LT(2 * e.border, e.width) << e.Key();
        EXPECT_LT(2 * e.borderY, e.height) << e.Key();
    }
}

// One full build shared by the tests that look at the pictures.
class LookBuilt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vt::SpriteRegistry::Instance().Clear();
        LookGenerator::Options o;
        o.fontsDir = FontsDir();
        o.keepBitmaps = true;
        generator_ = new LookGenerator(std::move(o));
        generator_->BuildAll();
        for (const SpriteEntry& e : AllSprites())
            built_[e.Key()] = vt::SpriteRegistry::Instance().Get(e.directory, e.name);
    }
    static void TearDownTestSuite() {
        delete generator_;
        generator_ = nullptr;
        built_.clear();
        vt::SpriteRegistry::Instance().Clear();
    }
    // Each test starts from an empty registry: the one build's sprites go back in.
    void SetUp() override {
        for (const SpriteEntry& e : AllSprites())
            if (const vt::SpritePtr& s = built_[e.Key()])
                vt::SpriteRegistry::Instance().Add(e.directory, e.name, s);
    }
    static const vt::Bitmap& Picture(const std::string& dir, const std::string& name) {
        return generator_->Bitmaps().at(dir + "/" + name);
    }
    static LookGenerator* generator_;
    static inline std::map<std::string, vt::SpritePtr> built_;
};
LookGenerator* LookBuilt::generator_ = nullptr;

TEST_F(LookBuilt, EverySpriteIsRegisteredAtItsSizeAndDrawn) {
    const auto& registry = vt::SpriteRegistry::Instance();
    size_t bytes = 0;
    for (const SpriteEntry& e : AllSprites()) {
        const vt::SpritePtr s = registry.Get(e.directory, e.name);
        ASSERT_NE(s, nullptr) << e.Key();
        EXPECT_NEAR(s->Size().x, e.width, 0.5f / e.pixelsPerUnit) << e.Key();
        EXPECT_NEAR(s->Size().y, e.height, 0.5f / e.pixelsPerUnit) << e.Key();
        EXPECT_FLOAT_EQ(s->PixelsPerUnit(), e.pixelsPerUnit) << e.Key();
        EXPECT_FLOAT_EQ(s->Border().left, e.border * e.pixelsPerUnit) << e.Key();
        EXPECT_FLOAT_EQ(s->Border().top, e.borderY * e.pixelsPerUnit) << e.Key();
        const vt::Bitmap& b = generator_->Bitmaps().at(e.Key());
        bytes += b.pixels.size();
        int maxAlpha = 0;
        for (size_t i = 3; i < b.pixels.size(); i += 4) maxAlpha = std::max<int>(maxAlpha, b.pixels[i]);
        EXPECT_GT(maxAlpha, 64) << "nothing drawn: " << e.Key();
    }
    EXPECT_EQ(generator_->SpriteCount(), AllSprites().size());
    EXPECT_EQ(generator_->BitmapBytes(), bytes);
    EXPECT_TRUE(generator_->Done());
    EXPECT_FLOAT_EQ(generator_->Progress(), 1);
}

// The coin pictures of the shop and the video panels are whole: nothing drawn reaches the
// picture's edge, where it would be cut off.
TEST_F(LookBuilt, CoinPilesAreDrawnWhole) {
    for (const char* name : {"coin_pack1", "coin_pack2", "coin_pack3"}) {
        const vt::Bitmap& b = Picture("Setting", name);
        int edge = 0;
        for (int x = 0; x < b.width; ++x) edge += (b.At(x, 0)[3] > 32) + (b.At(x, b.height - 1)[3] > 32);
        for (int y = 0; y < b.height; ++y) edge += (b.At(0, y)[3] > 32) + (b.At(b.width - 1, y)[3] > 32);
        EXPECT_EQ(edge, 0) << name;
    }
}

// The win panels' card is rounded at its foot as at its head.
TEST_F(LookBuilt, TheWinCardRoundsAllFourCorners) {
    const vt::Bitmap& b = Picture("Setting", "panel_header");
    for (auto [x, y] : {std::pair{2, 2}, {b.width - 3, 2}, {2, b.height - 3}, {b.width - 3, b.height - 3}})
        EXPECT_LT(b.At(x, y)[3], 32) << x << " " << y;
    EXPECT_GT(b.At(b.width / 2, b.height - 3)[3], 200);
}

struct Counts {
    int red = 0, black = 0, green = 0, blue = 0, paper = 0;
};

// The count of the suit's own ink, and of the other inks: red and black, or in the four-colour
// deck black spades, red hearts, green clubs and blue diamonds.
int Ink(const Counts& c, int set, int suit) {
    if (set == kFourColourFaces)
        return suit == 0 ? c.black : suit == 1 ? c.red : suit == 2 ? c.green : c.blue;
    return suit == 1 || suit == 3 ? c.red : c.black;
}
int ForeignInk(const Counts& c, int set, int suit) {
    return c.red + c.black + (set == kFourColourFaces ? c.green + c.blue : 0) - Ink(c, set, suit);
}

// Pixels of a region given in design units, sorted by colour.
Counts CountColours(const vt::Bitmap& b, float x0, float y0, float x1, float y1) {
    Counts c;
    for (int y = static_cast<int>(y0 * 2); y < static_cast<int>(y1 * 2); ++y) {
        for (int x = static_cast<int>(x0 * 2); x < static_cast<int>(x1 * 2); ++x) {
            const uint8_t* p = b.At(x, y);
            if (p[3] < 250) continue;
            if (p[0] > 160 && p[1] < 90 && p[2] < 110) ++c.red;
            if (p[0] < 80 && p[1] < 80 && p[2] < 90) ++c.black;
            if (p[0] < 90 && p[1] > p[0] + 50 && p[1] > p[2] + 20) ++c.green;
            if (p[2] > 150 && p[2] > p[0] + 80 && p[2] > p[1] + 40) ++c.blue;
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++c.paper;
        }
    }
    return c;
}

// What identifies a card sits in its top strip (visible when cards overlap), in its suit's
// colour and no other.
TEST_F(LookBuilt, CardCornersShowTheSuitColour) {
    for (int set = 0; set < kFaceSetCount; ++set) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int n : {1, 7, 10, 12, 13}) {
                const std::string name = CardSpriteName(set, suit, n);
                const vt::Bitmap& b = Picture(kFaceSets[set].directory, name);
                // Modern faces: rank at the left, suit at the right; classic: the index column.
                const float right = set == 2 ? 22 : kCardWidth;
                const Counts top = CountColours(b, 0, 0, right, 36);
                EXPECT_GT(Ink(top, set, suit), 150) << name;
                EXPECT_EQ(ForeignInk(top, set, suit), 0) << name;
                EXPECT_GT(top.paper, Ink(top, set, suit) + ForeignInk(top, set, suit)) << name;
                if (set != 2) {
                    const Counts suitCorner = CountColours(b, kCardWidth / 2 + 10, 0, kCardWidth, 36);
                    EXPECT_GT(Ink(suitCorner, set, suit), 100) << name;
                }
                EXPECT_EQ(b.At(0, 0)[3], 0) << name << ": corners are rounded";
                EXPECT_EQ(b.At(b.width / 2, b.height / 2)[3], 255) << name;
            }
        }
    }
}

// The strip of a covered card each face's corner must fit: a column squeezed in landscape to 22
// units apart shows 22 units of each covered card, the next card's edge and shadow taking the
// last 1.5 of them. The large index needs a column 29 apart: every portrait column, and landscape
// columns of up to 16 cards at 720 high.
float ShownStrip(int set) { return set == kLargeIndexFaces ? kLargeIndexShown : 20.5f; }

// The height in units of a corner's rank: the rows of red or black ink in the card's left third
// above the strip's end.
float RankInkHeight(const vt::Bitmap& b, float shown) {
    constexpr int ppu = static_cast<int>(kCardPixelsPerUnit);
    int top = b.height, bottom = -1;
    for (int y = 0; y < static_cast<int>(shown * ppu); ++y)
        for (int x = 0; x < b.width / 3; ++x) {
            const uint8_t* p = b.At(x, y);
            const bool red = p[0] > 160 && p[1] < 90 && p[2] < 110;
            const bool black = p[0] < 80 && p[1] < 80 && p[2] < 90;
            if (p[3] < 250 || !(red || black)) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return bottom < top ? 0 : static_cast<float>(bottom - top + 1) / ppu;
}

// Every face's corner, rank and suit, lies whole in its strip, with nothing drawn across the
// line where the next card covers it, and is no smaller than a rank that still reads at a glance.
TEST_F(LookBuilt, CardCornersReadWholeInTheTightestColumn) {
    constexpr int ppu = static_cast<int>(kCardPixelsPerUnit);
    for (int set = 0; set < kFaceSetCount; ++set) {
        const float shown = ShownStrip(set), covered = shown + 2.5f;
        for (int suit = 0; suit < 4; ++suit) {
            for (int n = 1; n <= 13; ++n) {
                const std::string name = CardSpriteName(set, suit, n);
                const vt::Bitmap& b = Picture(kFaceSets[set].directory, name);
                int crossing = 0, top = b.height, bottom = -1;
                for (int y = 0; y < static_cast<int>(covered * ppu); ++y) {
                    for (int x = 3 * ppu; x < b.width - 3 * ppu; ++x) {
                        const uint8_t* p = b.At(x, y);
                        if (std::min({p[0], p[1], p[2]}) > 200) continue;
                        if (y >= static_cast<int>(shown * ppu)) {
                            ++crossing;
                        } else if (y >= ppu * 2) {  // under the card's top edge
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                        }
                    }
                }
                EXPECT_EQ(crossing, 0)
                    << name << ": ink between " << shown << " and " << covered << " units from the top";
                EXPECT_GE(bottom - top + 1, 13 * ppu) << name << ": the corner is too small to read";
                const Counts corner = CountColours(b, 0, 0, kCardWidth, shown);
                EXPECT_GT(Ink(corner, set, suit), 250) << name;
                // Rank at the left, suit beside it: both in the strip.
                const Counts right = CountColours(b, kCardWidth / 2, 0, kCardWidth, shown);
                const Counts left = CountColours(b, 0, 0, kCardWidth / 2, shown);
                EXPECT_GT(Ink(left, set, suit), 60) << name;
                if (set != 2) {
                    EXPECT_GT(Ink(right, set, suit), 60) << name;
                }
            }
        }
    }
}

// The large index is one a low-vision player calls large: its ranks stand half as tall again as
// the normal face's, the J and Q (fitted above their tails) nearly so.
TEST_F(LookBuilt, TheLargeIndexIsHalfAsTallAgain) {
    float normalSum = 0, largeSum = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 1; n <= 13; ++n) {
            const float normal =
                RankInkHeight(Picture(kFaceSets[0].directory, CardSpriteName(0, suit, n)), ShownStrip(0));
            const float large = RankInkHeight(
                Picture(kFaceSets[kLargeIndexFaces].directory, CardSpriteName(kLargeIndexFaces, suit, n)),
                ShownStrip(kLargeIndexFaces));
            EXPECT_GE(large, 1.4f * normal) << CardSpriteName(kLargeIndexFaces, suit, n);
            normalSum += normal;
            largeSum += large;
        }
    EXPECT_GE(largeSum, 1.5f * normalSum);
}

// The colour choices tint background_0, so it must be light and neutral.
TEST_F(LookBuilt, TheTintedBackgroundIsLightAndGrey) {
    const vt::Bitmap& b = Picture(kBackgrounds, "background_0");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{360, 640}, {100, 100}, {600, 1200}}) {
        const uint8_t* p = b.At(x, y);
        EXPECT_EQ(p[3], 255);
        EXPECT_GT(p[0], 150);
        EXPECT_LE(std::abs(p[0] - p[1]) + std::abs(p[1] - p[2]), 2);
    }
    EXPECT_GT(b.At(360, 640)[0], b.At(5, 5)[0]) << "lighter in the middle than in the corners";
}

TEST(LookGenerator, StepHonoursItsBudgetAndFinishes) {
    // Each clock read moves a fake clock on by a millisecond: a job (read before and after) takes
    // one, and two from one job's end to the next one's.
    double fake = 0;
    LookGenerator::Options o;
    o.fontsDir = FontsDir();
    o.registerSprites = false;
    o.clock = [&fake] { return fake += 0.001; };
    o.filter = [](const SpriteEntry& e) {
        return e.directory == kSetting || e.name.rfind("background_9", 0) == 0;
    };
    LookGenerator gen(std::move(o));
    ASSERT_GT(gen.JobCount(), 50u);
    EXPECT_GT(gen.JobCount(), gen.SpriteCount()) << "large pictures are split into several jobs";
    for (double budget : {0.0, 0.0045, 0.010, 0.0165}) {
        const size_t before = gen.JobsDone();
        const double start = fake;
        gen.Step(budget);
        const size_t ran = gen.JobsDone() - before;
        EXPECT_GE(ran, 1u) << budget;
        if (budget == 0) {
            EXPECT_EQ(ran, 1u);
        }
        // It uses the budget, and beyond the first job it overruns by at most one job.
        if (budget >= 0.01) {
            EXPECT_GE(ran, 2u) << budget;
        }
        if (ran > 1) {
            EXPECT_LE(fake - start, budget + 0.003) << budget;
        }
    }
    float progress = gen.Progress();
    int steps = 0;
    while (!gen.Step(0.008)) {
        EXPECT_GT(gen.Progress(), progress);
        progress = gen.Progress();
        ASSERT_LT(++steps, 1000);
    }
    EXPECT_TRUE(gen.Done());
    EXPECT_EQ(gen.JobsDone(), gen.JobCount());
    EXPECT_TRUE(gen.Step(0.008)) << "a finished generator stays finished";
    EXPECT_GE(gen.LongestJobSeconds(), 0.001);
    EXPECT_FALSE(gen.LongestJobName().empty());
}

TEST(LookGenerator, MissingFontsStillDrawEverythingAndSayWhy) {
    vt::SpriteRegistry::Instance().Clear();
    vt::LogCapture log;
    LookGenerator::Options o;
    o.fontsDir = "/nonexistent/fonts";
    o.filter = [](const SpriteEntry& e) {
        return e.name.rfind("card_heart", 0) == 0 || e.name == "place_foundation";
    };
    LookGenerator gen(std::move(o));
    gen.BuildAll();
    EXPECT_EQ(gen.SpriteCount(), 14u);
    EXPECT_TRUE(vt::SpriteRegistry::Instance().Has(kGameScreen, "card_heart12"));
    EXPECT_TRUE(vt::SpriteRegistry::Instance().Has(kGameScreen, "place_foundation"));
    int errors = 0;
    for (const auto& line : log.Lines()) {
        if (line.level == vt::LogLevel::Error && line.text.find("font") != std::string::npos) ++errors;
    }
    EXPECT_EQ(errors, 1) << "reported once, not once per picture";
    vt::SpriteRegistry::Instance().Clear();
}

TEST(LookGenerator, StartUpDrawsWhatIsInUseAndTheRestOnDemand) {
    struct Case {
        int face, background;
        std::string dir, name;
        bool kept;
    };
    const std::vector<Case> cases = {
        {1, 6, kGameScreen, "bigcard_heart3", true},     {1, 6, kGameScreen, "card_heart3", false},
        {1, 6, kStandardCard, "standard_heart3", false}, {2, 6, kStandardCard, "standard_club13", true},
        {1, 6, kBackgrounds, "background_6", true},      {1, 6, kBackgrounds, "background_6_h", true},
        {1, 6, kBackgrounds, "background_7", false},     {1, 6, kBackgrounds, "background_0", false},
        {0, 2, kBackgrounds, "background_0", true},      {0, 2, kBackgrounds, "background_5", false},
        {0, 2, kSetting, "thumb_background_9", true},    {0, 2, kSetting, "thumb_cardface_2", true},
        {0, 2, kGameScreen, "cardEffect", true},         {0, 2, kDailyChallenge, "cup3", true},
    };
    for (const Case& c : cases) {
        const SpriteEntry* e = FindSprite(c.dir, c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(LookGenerator::InUseFilter(c.face, c.background)(*e), c.kept)
            << c.face << " " << c.background << " " << c.name;
    }
    vt::SpriteRegistry::Instance().Clear();
    EXPECT_TRUE(LookGenerator::BuildOne(kBackgrounds, "background_7_h", FontsDir()));
    const vt::SpritePtr s = vt::SpriteRegistry::Instance().Get(kBackgrounds, "background_7_h");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Size().x, 1280);
    EXPECT_FALSE(LookGenerator::BuildOne(kSetting, "no_such_picture", FontsDir()));
    EXPECT_EQ(vt::SpriteRegistry::Instance().All().size(), 1u);
    vt::SpriteRegistry::Instance().Clear();
}

}  // namespace
}  // namespace vantile::look
