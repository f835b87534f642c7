#pragma once
// The drawing functions behind the sprite table. Each draws one picture onto a canvas whose
// units are the sprite's design units; `variant` picks the flavour (a colour, a glyph, a card).
namespace vantile::look {

class Canvas;

// Cards (Cards.cpp). Card variant = faceSet * 52 + suit * 13 + (number - 1).
void DrawCardFace(Canvas& c, int variant);
void DrawCardBack(Canvas& c, int variant);
void DrawCardShadow(Canvas& c, int variant);
void DrawPlace(Canvas& c, int variant);     // 0 column, 1 foundation, 2 free cell
void DrawHintGlow(Canvas& c, int variant);  // 0 with a fill, 1 outline only
void DrawCollectGlow(Canvas& c, int variant);
void DrawCardFacePreview(Canvas& c, int faceSet);
void DrawAppIcon(Canvas& c, int variant);

// Table backgrounds (Backgrounds.cpp): variant = picture number, + 100 for the landscape one.
void DrawBackground(Canvas& c, int variant);
void DrawBackgroundPreview(Canvas& c, int background);

// Interface kit (Interface.cpp).
void DrawPanel(Canvas& c, int variant);
void DrawButton(Canvas& c, int variant);
void DrawRoundButton(Canvas& c, int variant);
void DrawBarIcon(Canvas& c, int glyph);
void DrawPlainIcon(Canvas& c, int glyph);
void DrawOutlineStar(Canvas& c, int variant);
void DrawRowIcon(Canvas& c, int variant);  // glyph + 100 * colour
void DrawToggle(Canvas& c, int on);
void DrawSegment(Canvas& c, int variant);  // position (0 left, 1 middle, 2 right) * 2 + selected
void DrawCoin(Canvas& c, int variant);
void DrawCoinPack(Canvas& c, int variant);
void DrawMagicButton(Canvas& c, int variant);
void DrawMagicWand(Canvas& c, int variant);
void DrawCountBadge(Canvas& c, int variant);
void DrawRedPoint(Canvas& c, int variant);
void DrawLoading(Canvas& c, int variant);
void DrawSelectFrame(Canvas& c, int variant);
void DrawCheckBadge(Canvas& c, int variant);
void DrawDot(Canvas& c, int selected);
void DrawField(Canvas& c, int variant);
void DrawTab(Canvas& c, int variant);
void DrawBar(Canvas& c, int variant);      // 0 track, 1 green fill, 2 gold fill
void DrawCapsule(Canvas& c, int variant);  // translucent dark capsules for counters and toasts
void DrawSpark(Canvas& c, int variant);
void DrawSpinWheel(Canvas& c, int variant);
void DrawSpinPointer(Canvas& c, int variant);
void DrawSpinHub(Canvas& c, int variant);
void DrawChest(Canvas& c, int open);
void DrawGuideStep(Canvas& c, int step);

// Trophies, daily challenge and results (Trophies.cpp).
void DrawCup(Canvas& c, int level);
void DrawCupPlate(Canvas& c, int red);
void DrawMonthTile(Canvas& c, int green);
void DrawCrown(Canvas& c, int variant);
void DrawRuby(Canvas& c, int variant);
void DrawDayCell(Canvas& c, int variant);
void DrawDayMark(Canvas& c, int late);
void DrawDaySelect(Canvas& c, int variant);
void DrawRays(Canvas& c, int variant);
void DrawRibbon(Canvas& c, int variant);
void DrawWinStars(Canvas& c, int variant);
void DrawTrophy(Canvas& c, int variant);
void DrawGameOverBadge(Canvas& c, int variant);
void DrawRing(Canvas& c, int variant);
void DrawStatIcon(Canvas& c, int variant);  // 0 score, 1 time, 2 moves
void DrawGameIcon(Canvas& c, int game);
void DrawGamePicture(Canvas& c, int game);
void DrawNewBadge(Canvas& c, int variant);
void DrawPrizeFrame(Canvas& c, int variant);
void DrawQuitIcon(Canvas& c, int variant);

// The simulated ad network's placeholders (Ads.cpp).
void DrawAdPicture(Canvas& c, int variant);  // 0 a product picture, 1 a video frame
void DrawAdBadge(Canvas& c, int variant);
void DrawAdStrip(Canvas& c, int variant);

}  // namespace vantile::look
