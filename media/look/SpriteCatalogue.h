/*
 * Describes sprites as data, so that one list can serve both drawing and lookup. A fixed picture
 * is a row of kFixedSprites; card faces have no rows, and their names and variants are computed
 * from kFaceSets and kSuitNames. AllSprites turns both sources into SpriteEntry values, and
 * FindSprite searches these by directory, slash and name. An entry holds no pixels, just a Drawer
 * and the variant number meant for it, so a new picture needs a row here and a drawer that knows
 * its variant. Rows are filled by position, so field order matters.
 */
#pragma once
// Every picture the game draws at start-up: the directory and name it is looked up by, its size
// in design units, its resolution and the function that draws it. The game's sprite directories
// are "GameScreen", "StandardCard", "Setting", "GameOver", "DailyChallenge", "Moregame",
// "QuitScreen" and "Ads"; table backgrounds live under "Textures/GameScreen" and the promoted games'
// pictures under "Textures/RecommendGame" (resource paths split at their last '/').
#include <string>
#include <vector>

#include "media/look/Drawers.h"
#include "media/look/Palette.h"
#include "media/look/Shapes.h"

namespace vantile::look {

using Drawer = void (*)(Canvas&, int variant);

// Holds four of the five face sets as well as the table's own rows, so a new row must not take a
// name that CardSpriteName can produce, such as "card_heart12".
inline constexpr const char* kGameScreen = "GameScreen";
// Used by face set 2 alone; no row of kFixedSprites names it, so its 52 entries come from the face
// loop.
inline constexpr const char* kStandardCard = "StandardCard";
// The directory is part of the key, so "Setting/row_bg" and "Moregame/row_bg" are separate entries
// with their own sizes, 72 x 96 and 80 x 110.
inline constexpr const char* kSetting = "Setting";
// btn_blue is listed here while the other button colours are under kSetting, so looking up
// "Setting/btn_blue" gives null.
inline constexpr const char* kGameOver = "GameOver";
// The month bar rows reuse DrawBar variants 0 and 2 from kSetting's bars, at 520 x 36 instead of
// 200 x 32.
inline constexpr const char* kDailyChallenge = "DailyChallenge";
// Keys compare case-sensitively, so the lower-case g matters in a lookup.
inline constexpr const char* kMoregame = "Moregame";
inline constexpr const char* kQuitScreen = "QuitScreen";
inline constexpr const char* kAds = "Ads";
// Contains a slash itself, which is why a path is split at its last one. It is not the same
// directory as kGameScreen, since keys compare as whole strings. Full-size pictures are listed for
// 0 and 5 to 9, while the thumbnails under kSetting run from 0 to 9.
inline constexpr const char* kBackgrounds = "Textures/GameScreen";
inline constexpr const char* kRecommendGame = "Textures/RecommendGame";

// Card faces: natural size (landscape); portrait shows them at 80 x 118. The portrait size keeps
// the same proportions, and the height leaves a gap between the landscape foundations, which
// sit 150 units apart.
inline constexpr float kCardWidth = 96;
// With foundations 150 apart this leaves 150 - 142 = 8 units between cards. The card back and the
// three place pictures use the same two constants and follow a change; card_shadow (106 x 152) and
// the two cardEffect pictures (138 x 180) have their sizes written out and must be adjusted by
// hand.
inline constexpr float kCardHeight = 142;
// Gives a face 192 x 284 pixels. The card back and place rows write their own 2, so changing this
// alone would leave them at a different resolution from the faces.
inline constexpr float kCardPixelsPerUnit = 2;

// The card-face sets by `CommonSetting.CardFace`: directory and name head.
struct FaceSet {
    // Sets may share a directory, as 0, 1, 3 and 4 do.
    const char* directory;
    // CardSpriteName puts this before the underscore. Sets in one directory need different heads,
    // or their keys would be equal and FindSprite would reach only the later set's faces.
    const char* head;
};
// 3 and 4 are for players who need them: a four-colour deck whose suits stay apart for the
// common colour-vision types, and a large index for small screens.
inline constexpr FaceSet kFaceSets[] = {{kGameScreen, "card"},
                                        {kGameScreen, "bigcard"},
                                        {kStandardCard, "standard"},
                                        {kGameScreen, "fourcolour"},
                                        {kGameScreen, "largeindex"}};
// Must equal the number of entries in kFaceSets: CardSpriteName checks its index against it and
// AllSprites loops up to it, making 5 x 4 x 13 = 260 entries. A further set also needs a thumbnail
// row like thumb_cardface_4, whose variant is the set's index.
inline constexpr int kFaceSetCount = 5;
// An index into kFaceSets, as is the setting's number. Add new sets at the end: moving a row would
// make the same number select another deck.
inline constexpr int kFourColourFaces = 3;
// The variants of this set run from 4 x 52 = 208 (spade 1) to 259 (diamond 13).
inline constexpr int kLargeIndexFaces = 4;
// The large index's corner ends this far from a card's top (the others' by 20.5 units): a
// covered card shows it whole where its column's cards lie 29 units apart or more, the next
// card's edge and shadow taking the last 1.5.
inline constexpr float kLargeIndexShown = 27.5f;
// Suit names in lower case by suit value (0 spade, 1 heart, 2 club, 3 diamond).
inline constexpr const char* kSuitNames[] = {"spade", "heart", "club", "diamond"};

// "card_heart12" for face set 0, suit 1, number 12.
std::string CardSpriteName(int faceSet, int suit, int number);

// The built-in promoted games (their icons in "Moregame", pictures in "Textures/RecommendGame").
struct PromotedGameArt {
    // Not a position: 20001 and 20003 are not consecutive, so an id cannot index kPromotedGames or
    // stand in for the drawers' variants, which are 0 and 1.
    int id;
    // A name without its directory. It must match a kMoregame row, otherwise FindSprite returns
    // null for it.
    const char* icon;
    // Must match a kRecommendGame row. A game's icon and picture have the same variant, 0 for
    // tiles and 1 for words, but different drawers.
    const char* picture;
};
// Adding a game takes an entry here and two rows in kFixedSprites, one for the icon and one for
// the picture. The compiler does not check that the names agree.
inline constexpr PromotedGameArt kPromotedGames[] = {{20001, "icon_tiles", "desc_tiles"},
                                                     {20003, "icon_words", "desc_words"}};

// Background pictures: 0 is the light one the table tints; 5-9 are pictures with a landscape
// variant named with "_h".
inline constexpr int kBackgroundPictures[] = {5, 6, 7, 8, 9};

// The common form of a picture, whichever source it came from. It owns its strings because face
// names are put together at run time. AllSprites fills it by position in two brace lists, so a
// moved or inserted field means changing both; swapping two floats such as width and height would
// still compile.
struct SpriteEntry {
    std::string directory;
    std::string name;
    float width = 0;  // design units
    float height = 0;
    // Changes sharpness, not layout size. The pixel count grows with its square: a picture at 2
    // has four times the pixels it has at 1.
    float pixelsPerUnit = 2;
    // Each entry made by AllSprites has one; null is just the value of a default-made entry.
    Drawer drawer = nullptr;
    // Its meaning belongs to the drawer, so equal numbers in different rows need not be related. A
    // face uses set * 52 + suit * 13 + number - 1: "card_heart12" has 0 + 13 + 11 = 24. A
    // landscape background adds 100 to its picture number, so background_5_h has 105.
    int variant = 0;
    // Twice this must stay below the width, or no middle is left to stretch: status_bg is 64 wide
    // with 28 at each side, leaving 8. In pixels it has to be scaled like the size, so 28 becomes
    // 56 at 2 pixels per unit.
    float border = 0;   // nine-slice border in design units, left and right (0: none)
    // The height need not divide evenly: background_5 has 1280 pixel rows in 6 bands, which is 213
    // each with 2 left over, so whatever splits it must also cover the remainder.
    int bands = 1;      // drawn in this many row bands, one job each
    // Already resolved when AllSprites builds the entry, so FixedSprite's negative marker does not
    // appear here: btn_green has 44 in both fields, bar_track has 16 and 12.
    float borderY = 0;  // top and bottom
    // The cast drops the fraction, so adding 0.5 first rounds to the nearest pixel: 25 units at
    // 1.25 is 31.25 and gives 31, while 30 units is 37.5 and gives 38. This relies on sizes not
    // being negative.
    int PixelWidth() const { return static_cast<int>(width * pixelsPerUnit + 0.5f); }
    // Rounds as PixelWidth does; keep the two alike. A guide_step picture is 300 units high at
    // 1.25, giving 375.
    int PixelHeight() const { return static_cast<int>(height * pixelsPerUnit + 0.5f); }
    // Must produce the same text that FindSprite joins from its two arguments, since the index is
    // filled with one and searched with the other. Builds a new string on each call.
    std::string Key() const { return directory + "/" + name; }
};

// A row of the compile-time table. Character pointers to literals, rather than std::string, let
// the whole array be constexpr. A row gives nine values in this order and a tenth when the top and
// bottom borders differ.
struct FixedSprite {
    const char* directory;
    // Must be unique within its directory: AllSprites would list a duplicate twice, but FindSprite
    // would return the later one.
    const char* name;
    // Two sizes in design units, then the resolution: 560, 130, 1.5 for win_ribbon makes 840 x 195
    // pixels.
    float width, height, pixelsPerUnit;
    // A plain function pointer carries no state of its own, so what tells two pictures of one
    // drawer apart goes into variant. The size is not an argument either, though DrawPlainIcon
    // serves rows of 40, 56 and 64 units.
    Drawer drawer;
    // A plain number, a hue, or the result of G or Tile, depending on the drawer. One drawer's
    // numbers can be spread over several directories: DrawPanel's 0 to 8 and 10 appear under four,
    // so look through the whole table before choosing a new one.
    int variant;
    // Applies to all four sides unless borderY is given. On a 120 x 96 button, 44 leaves a middle
    // of 32 x 8 units.
    float border;
    // More than 1 just for the spin wheel (3) and the table backgrounds (4 to 8), whose pixel
    // counts are large.
    int bands;
    // Negative means the same as border; 0 would mean no border at top and bottom. It is needed
    // where border would use up the height: bar_track is 32 high, so 16 at both ends would leave
    // nothing to stretch, while 12 leaves 8.
    float borderY = -1;  // top and bottom when they differ from the sides
};

// Glyph is an enum class and does not convert to int by itself, while the variant column is an
// int. Being constexpr lets the call stand in the compile-time table. Rows name the glyph rather
// than its number, so they follow when the enum is reordered.
constexpr int G(Glyph g) { return static_cast<int>(g); }
// Packs two values into one variant, the glyph in the last two decimal digits and the hue in the
// hundreds. Glyph::Star is 13, so with a hue of value 3 the result is 313; 313 % 100 and 313 / 100
// give the parts back. This works while glyph numbers stay below 100 (the last, Home, is 46): a
// glyph numbered 100 with hue 0 would equal Gear with hue 1.
constexpr int Tile(Glyph g, Hue h) { return static_cast<int>(g) + 100 * static_cast<int>(h); }

// Everything but the 156 card faces, which follow the face-set rule above.
inline constexpr FixedSprite kFixedSprites[] = {
    // The table.
    {kGameScreen, "card_back", kCardWidth, kCardHeight, 2, DrawCardBack, 0, 0, 1},
    {kGameScreen, "card_shadow", 106, 152, 2, DrawCardShadow, 0, 20, 1},
    {kGameScreen, "place_column", kCardWidth, kCardHeight, 2, DrawPlace, 0, 0, 1},
    {kGameScreen, "place_foundation", kCardWidth, kCardHeight, 2, DrawPlace, 1, 0, 1},
    {kGameScreen, "place_tempcell", kCardWidth, kCardHeight, 2, DrawPlace, 2, 0, 1},
    {kGameScreen, "cardEffect", 138, 180, 2, DrawHintGlow, 0, 0, 1},
    {kGameScreen, "cardEffect_empty", 138, 180, 2, DrawHintGlow, 1, 0, 1},
    {kGameScreen, "collect_glow", 150, 190, 1.5f, DrawCollectGlow, 0, 0, 1},
    {kGameScreen, "btn_magic", 120, 120, 2, DrawMagicButton, 0, 0, 1},
    {kGameScreen, "magic_wand", 132, 132, 2, DrawMagicWand, 0, 0, 1},
    {kGameScreen, "badge_count", 44, 44, 2, DrawCountBadge, 0, 0, 1},
    {kGameScreen, "bottom_bar", 96, 130, 2, DrawPanel, 10, 40, 1},
    {kGameScreen, "status_bg", 64, 56, 2, DrawCapsule, 0, 28, 1, 24},
    {kGameScreen, "toast_bg", 72, 72, 2, DrawCapsule, 1, 32, 1},
    {kGameScreen, "icon_setting", 72, 72, 2, DrawBarIcon, G(Glyph::Gear), 0, 1},
    {kGameScreen, "icon_theme", 72, 72, 2, DrawBarIcon, G(Glyph::Palette), 0, 1},
    {kGameScreen, "icon_daily", 72, 72, 2, DrawBarIcon, G(Glyph::Calendar), 0, 1},
    {kGameScreen, "icon_newgame", 72, 72, 2, DrawBarIcon, G(Glyph::NewGame), 0, 1},
    {kGameScreen, "icon_hint", 72, 72, 2, DrawBarIcon, G(Glyph::Bulb), 0, 1},
    {kGameScreen, "icon_undo", 72, 72, 2, DrawBarIcon, G(Glyph::Undo), 0, 1},
    {kGameScreen, "icon_moregame", 72, 72, 2, DrawBarIcon, G(Glyph::Grid), 0, 1},
    {kGameScreen, "icon_statistics", 72, 72, 2, DrawBarIcon, G(Glyph::Chart), 0, 1},
    {kGameScreen, "icon_time", 40, 40, 2, DrawPlainIcon, G(Glyph::Clock), 0, 1},
    {kGameScreen, "icon_moves", 40, 40, 2, DrawPlainIcon, G(Glyph::Moves), 0, 1},
    {kGameScreen, "icon_score", 40, 40, 2, DrawPlainIcon, G(Glyph::Star), 0, 1},
    {kGameScreen, "spark", 40, 40, 2, DrawSpark, 0, 0, 1},
    {kGameScreen, "dot_glow", 32, 32, 2, DrawSpark, 1, 0, 1},

    // Interface kit shared by the panels.
    {kSetting, "panel_bg", 128, 128, 2, DrawPanel, 0, 56, 1},
    {kSetting, "panel_header", 96, 100, 2, DrawPanel, 1, 40, 1},
    {kSetting, "panel_inset", 64, 64, 2, DrawPanel, 2, 26, 1},
    {kSetting, "row_bg", 72, 96, 2, DrawPanel, 3, 30, 1},
    {kSetting, "row_bg_alt", 72, 96, 2, DrawPanel, 4, 30, 1},
    {kSetting, "mask", 16, 16, 1, DrawPanel, 5, 0, 1},
    {kSetting, "btn_green", 120, 96, 2, DrawButton, kHueGreen, 44, 1},
    {kSetting, "btn_orange", 120, 96, 2, DrawButton, kHueOrange, 44, 1},
    {kSetting, "btn_red", 120, 96, 2, DrawButton, kHueRed, 44, 1},
    {kSetting, "btn_grey", 120, 96, 2, DrawButton, kHueGrey, 44, 1},
    {kSetting, "btn_purple", 120, 96, 2, DrawButton, kHuePurple, 44, 1},
    {kSetting, "btn_white", 120, 96, 2, DrawButton, 100, 44, 1},
    {kSetting, "btn_close", 84, 84, 2, DrawRoundButton, 0, 0, 1},
    {kSetting, "btn_back", 84, 84, 2, DrawRoundButton, 1, 0, 1},
    {kSetting, "btn_round", 84, 84, 2, DrawRoundButton, 2, 0, 1},
    {kSetting, "btn_help", 84, 84, 2, DrawRoundButton, 3, 0, 1},
    {kSetting, "btn_arrow_left", 84, 84, 2, DrawRoundButton, 4, 0, 1},
    {kSetting, "btn_arrow_right", 84, 84, 2, DrawRoundButton, 5, 0, 1},
    {kSetting, "btn_plus", 56, 56, 2, DrawRoundButton, 6, 0, 1},
    {kSetting, "btn_on", 120, 64, 2, DrawToggle, 1, 0, 1},
    {kSetting, "btn_off", 120, 64, 2, DrawToggle, 0, 0, 1},
    {kSetting, "btn_left_blue", 80, 72, 2, DrawSegment, 1, 34, 1},
    {kSetting, "btn_left_white", 80, 72, 2, DrawSegment, 0, 34, 1},
    {kSetting, "btn_middle_blue", 80, 72, 2, DrawSegment, 3, 34, 1},
    {kSetting, "btn_middle_white", 80, 72, 2, DrawSegment, 2, 34, 1},
    {kSetting, "btn_right_blue", 80, 72, 2, DrawSegment, 5, 34, 1},
    {kSetting, "btn_right_white", 80, 72, 2, DrawSegment, 4, 34, 1},
    {kSetting, "tab_bg", 80, 76, 2, DrawTab, 0, 30, 1},
    {kSetting, "input_bg", 80, 84, 2, DrawField, 0, 32, 1},
    {kSetting, "bar_track", 200, 32, 2, DrawBar, 0, 16, 1, 12},
    {kSetting, "bar_fill_green", 200, 32, 2, DrawBar, 1, 16, 1, 12},
    {kSetting, "bar_fill_gold", 200, 32, 2, DrawBar, 2, 16, 1, 12},
    {kSetting, "coin_bar", 80, 64, 2, DrawCapsule, 2, 32, 1, 28},
    {kSetting, "coin0", 64, 64, 2, DrawCoin, 0, 0, 1},
    {kSetting, "coin_pack1", 150, 120, 2, DrawCoinPack, 0, 0, 1},
    {kSetting, "coin_pack2", 150, 120, 2, DrawCoinPack, 1, 0, 1},
    {kSetting, "coin_pack3", 150, 120, 2, DrawCoinPack, 2, 0, 1},
    {kSetting, "red_point", 28, 28, 2, DrawRedPoint, 0, 0, 1},
    {kSetting, "loading", 96, 96, 2, DrawLoading, 0, 0, 1},
    {kSetting, "select_frame", 100, 100, 2, DrawSelectFrame, 0, 44, 1},
    {kSetting, "check_badge", 52, 52, 2, DrawCheckBadge, 0, 0, 1},
    {kSetting, "dot", 24, 24, 2, DrawDot, 0, 0, 1},
    {kSetting, "dot_selected", 24, 24, 2, DrawDot, 1, 0, 1},
    {kSetting, "icon_close", 64, 64, 2, DrawPlainIcon, G(Glyph::Close), 0, 1},
    {kSetting, "icon_back", 64, 64, 2, DrawPlainIcon, G(Glyph::Back), 0, 1},
    {kSetting, "icon_arrow_left", 64, 64, 2, DrawPlainIcon, G(Glyph::ArrowLeft), 0, 1},
    {kSetting, "icon_arrow_right", 64, 64, 2, DrawPlainIcon, G(Glyph::ArrowRight), 0, 1},
    {kSetting, "icon_lock", 64, 64, 2, DrawPlainIcon, G(Glyph::Lock), 0, 1},
    {kSetting, "icon_check", 64, 64, 2, DrawPlainIcon, G(Glyph::Check), 0, 1},
    {kSetting, "icon_star", 64, 64, 2, DrawPlainIcon, G(Glyph::Star), 0, 1},
    {kSetting, "icon_star_empty", 64, 64, 2, DrawOutlineStar, 0, 0, 1},
    {kSetting, "icon_sound_on", 64, 64, 2, DrawPlainIcon, G(Glyph::SoundOn), 0, 1},
    {kSetting, "icon_sound_off", 64, 64, 2, DrawPlainIcon, G(Glyph::SoundOff), 0, 1},
    {kSetting, "icon_play", 64, 64, 2, DrawPlainIcon, G(Glyph::Play), 0, 1},
    {kSetting, "icon_video", 64, 64, 2, DrawPlainIcon, G(Glyph::Video), 0, 1},
    {kSetting, "icon_plus", 64, 64, 2, DrawPlainIcon, G(Glyph::Plus), 0, 1},
    {kSetting, "icon_info", 64, 64, 2, DrawPlainIcon, G(Glyph::Info), 0, 1},
    {kSetting, "icon_question", 64, 64, 2, DrawPlainIcon, G(Glyph::Question), 0, 1},
    {kSetting, "icon_gift", 64, 64, 2, DrawPlainIcon, G(Glyph::Gift), 0, 1},
    {kSetting, "icon_home", 64, 64, 2, DrawPlainIcon, G(Glyph::Home), 0, 1},
    {kSetting, "icon_trash", 64, 64, 2, DrawPlainIcon, G(Glyph::Trash), 0, 1},
    {kSetting, "icon_hash", 64, 64, 2, DrawPlainIcon, G(Glyph::Hash), 0, 1},
    {kSetting, "icon_trophy", 64, 64, 2, DrawPlainIcon, G(Glyph::Trophy), 0, 1},
    {kSetting, "icon_clock", 64, 64, 2, DrawPlainIcon, G(Glyph::Clock), 0, 1},
    {kSetting, "icon_mail", 64, 64, 2, DrawPlainIcon, G(Glyph::Mail), 0, 1},
    {kSetting, "icon_replay", 64, 64, 2, DrawPlainIcon, G(Glyph::Replay), 0, 1},
    {kSetting, "icon_magic", 64, 64, 2, DrawPlainIcon, G(Glyph::Wand), 0, 1},
    {kSetting, "icon_portrait", 56, 56, 2, DrawPlainIcon, G(Glyph::Portrait), 0, 1},
    {kSetting, "icon_landscape", 56, 56, 2, DrawPlainIcon, G(Glyph::Landscape), 0, 1},
    {kSetting, "icon_auto_rotate", 56, 56, 2, DrawPlainIcon, G(Glyph::Rotate), 0, 1},
    {kSetting, "row_sound", 72, 72, 2, DrawRowIcon, Tile(Glyph::SoundOn, kHueBlue), 0, 1},
    {kSetting, "row_win_animation", 72, 72, 2, DrawRowIcon, Tile(Glyph::Sparkles, kHuePurple), 0, 1},
    {kSetting, "row_quick_play", 72, 72, 2, DrawRowIcon, Tile(Glyph::Lightning, kHueOrange), 0, 1},
    {kSetting, "row_tap_move", 72, 72, 2, DrawRowIcon, Tile(Glyph::Touch, kHueTeal), 0, 1},
    {kSetting, "row_left_hand", 72, 72, 2, DrawRowIcon, Tile(Glyph::LeftHand, kHuePink), 0, 1},
    {kSetting, "row_orientation", 72, 72, 2, DrawRowIcon, Tile(Glyph::Rotate, kHueNavy), 0, 1},
    {kSetting, "row_language", 72, 72, 2, DrawRowIcon, Tile(Glyph::Globe, kHueGreen), 0, 1},
    {kSetting, "row_rules", 72, 72, 2, DrawRowIcon, Tile(Glyph::Book, kHueOrange), 0, 1},
    {kSetting, "row_rate", 72, 72, 2, DrawRowIcon, Tile(Glyph::Star, kHueGold), 0, 1},
    {kSetting, "row_privacy", 72, 72, 2, DrawRowIcon, Tile(Glyph::Shield, kHueTeal), 0, 1},
    {kSetting, "row_statistics", 72, 72, 2, DrawRowIcon, Tile(Glyph::Chart, kHuePurple), 0, 1},
    {kSetting, "row_more_games", 72, 72, 2, DrawRowIcon, Tile(Glyph::Grid, kHueRed), 0, 1},
    {kSetting, "row_feedback", 72, 72, 2, DrawRowIcon, Tile(Glyph::Mail, kHueBlue), 0, 1},
    {kSetting, "row_background", 72, 72, 2, DrawRowIcon, Tile(Glyph::Picture, kHueTeal), 0, 1},
    {kSetting, "row_card_face", 72, 72, 2, DrawRowIcon, Tile(Glyph::Cards, kHueRed), 0, 1},
    {kSetting, "row_theme", 72, 72, 2, DrawRowIcon, Tile(Glyph::Palette, kHuePink), 0, 1},
    {kSetting, "row_deal_number", 72, 72, 2, DrawRowIcon, Tile(Glyph::Hash, kHueNavy), 0, 1},
    {kSetting, "row_reset", 72, 72, 2, DrawRowIcon, Tile(Glyph::Trash, kHueGrey), 0, 1},
    {kSetting, "thumb_cardface_0", 220, 150, 2, DrawCardFacePreview, 0, 0, 1},
    {kSetting, "thumb_cardface_1", 220, 150, 2, DrawCardFacePreview, 1, 0, 1},
    {kSetting, "thumb_cardface_2", 220, 150, 2, DrawCardFacePreview, 2, 0, 1},
    {kSetting, "thumb_cardface_3", 220, 150, 2, DrawCardFacePreview, 3, 0, 1},
    {kSetting, "thumb_cardface_4", 220, 150, 2, DrawCardFacePreview, 4, 0, 1},
    {kSetting, "thumb_background_0", 144, 256, 1, DrawBackgroundPreview, 0, 0, 1},
    {kSetting, "thumb_background_1", 144, 256, 1, DrawBackgroundPreview, 1, 0, 1},
    {kSetting, "thumb_background_2", 144, 256, 1, DrawBackgroundPreview, 2, 0, 1},
    {kSetting, "thumb_background_3", 144, 256, 1, DrawBackgroundPreview, 3, 0, 1},
    {kSetting, "thumb_background_4", 144, 256, 1, DrawBackgroundPreview, 4, 0, 1},
    {kSetting, "thumb_background_5", 144, 256, 1, DrawBackgroundPreview, 5, 0, 1},
    {kSetting, "thumb_background_6", 144, 256, 1, DrawBackgroundPreview, 6, 0, 1},
    {kSetting, "thumb_background_7", 144, 256, 1, DrawBackgroundPreview, 7, 0, 1},
    {kSetting, "thumb_background_8", 144, 256, 1, DrawBackgroundPreview, 8, 0, 1},
    {kSetting, "thumb_background_9", 144, 256, 1, DrawBackgroundPreview, 9, 0, 1},
    {kSetting, "spin_wheel", 520, 520, 1.25f, DrawSpinWheel, 0, 0, 3},
    {kSetting, "spin_pointer", 80, 110, 2, DrawSpinPointer, 0, 0, 1},
    {kSetting, "spin_hub", 150, 150, 2, DrawSpinHub, 0, 0, 1},
    {kSetting, "chest_closed", 170, 150, 2, DrawChest, 0, 0, 1},
    {kSetting, "chest_open", 170, 150, 2, DrawChest, 1, 0, 1},
    {kSetting, "guide_step1", 440, 300, 1.25f, DrawGuideStep, 1, 0, 1},
    {kSetting, "guide_step2", 440, 300, 1.25f, DrawGuideStep, 2, 0, 1},
    {kSetting, "guide_step3", 440, 300, 1.25f, DrawGuideStep, 3, 0, 1},
    {kSetting, "guide_step4", 440, 300, 1.25f, DrawGuideStep, 4, 0, 1},
    {kSetting, "guide_step5", 440, 300, 1.25f, DrawGuideStep, 5, 0, 1},
    {kSetting, "guide_step6", 440, 300, 1.25f, DrawGuideStep, 6, 0, 1},

    // Win and game-over panels.
    {kGameOver, "btn_blue", 120, 96, 2, DrawButton, kHueBlue, 44, 1},
    {kGameOver, "win_ribbon", 560, 130, 1.5f, DrawRibbon, 0, 0, 1},
    {kGameOver, "win_stars", 360, 140, 2, DrawWinStars, 0, 0, 1},
    {kGameOver, "win_trophy", 220, 220, 2, DrawTrophy, 0, 0, 1},
    {kGameOver, "win_rays", 400, 400, 1, DrawRays, 0, 0, 1},
    {kGameOver, "gameover_badge", 220, 200, 2, DrawGameOverBadge, 0, 0, 1},
    {kGameOver, "replay_ring", 120, 120, 2, DrawRing, 0, 0, 1},
    {kGameOver, "stat_row", 80, 72, 2, DrawPanel, 6, 30, 1},
    {kGameOver, "stat_score", 56, 56, 2, DrawStatIcon, 0, 0, 1},
    {kGameOver, "stat_time", 56, 56, 2, DrawStatIcon, 1, 0, 1},
    {kGameOver, "stat_moves", 56, 56, 2, DrawStatIcon, 2, 0, 1},
    {kGameOver, "record_badge", 96, 96, 2, DrawNewBadge, 1, 0, 1},
    {kGameOver, "coin_label", 80, 64, 2, DrawCapsule, 3, 31, 1, 24},
    {kGameOver, "firework_spark", 48, 48, 2, DrawSpark, 2, 0, 1},
    {kGameOver, "confetti", 24, 36, 2, DrawSpark, 3, 0, 1},

    // Daily challenge calendar and trophies.
    {kDailyChallenge, "cup0", 150, 170, 2, DrawCup, 0, 0, 1},
    {kDailyChallenge, "cup1", 150, 170, 2, DrawCup, 1, 0, 1},
    {kDailyChallenge, "cup2", 150, 170, 2, DrawCup, 2, 0, 1},
    {kDailyChallenge, "cup3", 150, 170, 2, DrawCup, 3, 0, 1},
    {kDailyChallenge, "bg_cup_red", 130, 130, 2, DrawCupPlate, 1, 0, 1},
    {kDailyChallenge, "bg_cup_grey", 130, 130, 2, DrawCupPlate, 0, 0, 1},
    {kDailyChallenge, "bg_month_green", 100, 100, 2, DrawMonthTile, 1, 40, 1},
    {kDailyChallenge, "bg_month_blue", 100, 100, 2, DrawMonthTile, 0, 40, 1},
    {kDailyChallenge, "crown", 280, 224, 2, DrawCrown, 0, 0, 1},
    {kDailyChallenge, "ruby", 90, 90, 2, DrawRuby, 0, 0, 1},
    {kDailyChallenge, "day_cell", 86, 64, 2, DrawDayCell, 0, 22, 1},
    {kDailyChallenge, "day_complete", 60, 48, 2, DrawDayMark, 0, 0, 1},
    {kDailyChallenge, "day_complete_late", 52, 52, 2, DrawDayMark, 1, 0, 1},
    {kDailyChallenge, "day_select", 94, 72, 2, DrawDaySelect, 0, 26, 1},
    {kDailyChallenge, "month_bar_bg", 520, 36, 2, DrawBar, 0, 18, 1, 14},
    {kDailyChallenge, "month_bar_fill", 520, 36, 2, DrawBar, 2, 18, 1, 14},
    {kDailyChallenge, "icon_calendar", 64, 64, 2, DrawPlainIcon, G(Glyph::Calendar), 0, 1},
    {kDailyChallenge, "cup_rays", 300, 300, 1, DrawRays, 1, 0, 1},

    // Cross-promotion.
    {kMoregame, "icon_tiles", 120, 120, 2, DrawGameIcon, 0, 0, 1},
    {kMoregame, "icon_words", 120, 120, 2, DrawGameIcon, 1, 0, 1},
    {kMoregame, "badge_new", 64, 64, 2, DrawNewBadge, 0, 0, 1},
    {kMoregame, "row_bg", 80, 110, 2, DrawPanel, 7, 32, 1},
    {kMoregame, "strip_bg", 140, 140, 2, DrawPanel, 8, 60, 1},
    {kRecommendGame, "desc_tiles", 600, 340, 1, DrawGamePicture, 0, 0, 1},
    {kRecommendGame, "desc_words", 600, 340, 1, DrawGamePicture, 1, 0, 1},

    // Quit dialog.
    {kQuitScreen, "prize_frame", 160, 160, 2, DrawPrizeFrame, 0, 70, 1},
    {kQuitScreen, "quit_icon", 120, 120, 2, DrawQuitIcon, 0, 0, 1},
    {kQuitScreen, "quit_ribbon", 480, 110, 1.5f, DrawRibbon, 1, 0, 1},

    // The simulated ad network's placeholders.
    {kAds, "ad_picture", 600, 360, 1.5f, DrawAdPicture, 0, 0, 1},
    {kAds, "ad_video", 600, 360, 1.5f, DrawAdPicture, 1, 0, 1},
    {kAds, "ad_badge", 64, 40, 2, DrawAdBadge, 0, 0, 1},
    {kAds, "ad_strip", 64, 64, 1, DrawAdStrip, 0, 8, 1},

    // Table backgrounds: large, smooth pictures drawn at one pixel per unit in bands.
    {kBackgrounds, "background_0", 720, 1280, 1, DrawBackground, 0, 0, 4},
    {kBackgrounds, "background_5", 720, 1280, 1, DrawBackground, 5, 0, 6},
    {kBackgrounds, "background_5_h", 1280, 720, 1, DrawBackground, 105, 0, 6},
    {kBackgrounds, "background_6", 720, 1280, 1, DrawBackground, 6, 0, 8},
    {kBackgrounds, "background_6_h", 1280, 720, 1, DrawBackground, 106, 0, 8},
    {kBackgrounds, "background_7", 720, 1280, 1, DrawBackground, 7, 0, 6},
    {kBackgrounds, "background_7_h", 1280, 720, 1, DrawBackground, 107, 0, 6},
    {kBackgrounds, "background_8", 720, 1280, 1, DrawBackground, 8, 0, 6},
    {kBackgrounds, "background_8_h", 1280, 720, 1, DrawBackground, 108, 0, 6},
    {kBackgrounds, "background_9", 720, 1280, 1, DrawBackground, 9, 0, 6},
    {kBackgrounds, "background_9_h", 1280, 720, 1, DrawBackground, 109, 0, 6},
};

// The whole list: card faces first (all three sets), then the table above.
const std::vector<SpriteEntry>& AllSprites();
// The entry of directory/name, or null.
const SpriteEntry* FindSprite(const std::string& directory, const std::string& name);
// Splits a resource path ("Textures/GameScreen/background_0") into directory and name.
std::pair<std::string, std::string> SplitResourcePath(const std::string& path);

}  // namespace vantile::look
