/*
 * Generates the content of the more-games promotion in code: icons, pictures, texts in nine
 * languages and the catalogue that lists the games. BuildPromotionContent checks for fonts, writes
 * the package of pictures and texts, then writes the catalogue. The tables at the top drive all of
 * it, and a game's index in kServed ties together its colours, texts, emblem and Id. Catalogue and
 * package meet only through names, so the strings built in PromotionCatalogue and PromotionPackage
 * have to agree.
 */
#include "app/PromotionContent.h"

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/packages/PackageBuilder.h"
#include "media/look/Canvas.h"
#include "media/look/Palette.h"
#include "media/look/Shapes.h"
#include "media/look/Text.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using namespace look;
using namespace look::palette;

// Sizes in the units that DrawIcon and DrawPicture draw in; kScale is handed to DrawContent
// separately, so the drawing code does not deal with it.
constexpr float kIconSize = 120;
constexpr float kPictureW = 600, kPictureH = 340;
constexpr float kScale = 2;

// The served games: names made up for this game's maker.
struct ServedGame {
    // Also the stem of the picture names and the text keys, so it must be unique among the games.
    const char* name;
    // Becomes the catalogue entry's LinkAndroid.
    const char* package;
    // The two ends of the gradient behind the icon and the picture, as 0xRRGGBB.
    uint32_t light, dark;
    int probability;
    bool hot;
};
// The order counts: the index selects the row of kTexts and the branch in Emblem, and the
// catalogue Id is the index plus 2. The four probabilities add up to 100.
constexpr ServedGame kServed[] = {
    {"Glimmerbay", "app.vantile.glimmerbay", 0x5FD0FF, 0x1B5FB8, 40, true},
    {"Hoptrail", "app.vantile.hoptrail", 0xFFD35C, 0xE0742A, 30, false},
    {"Knotwise", "app.vantile.knotwise", 0xFF8FB1, 0xB8336A, 20, false},
    {"Orbitoss", "app.vantile.orbitoss", 0x8C7CFF, 0x24166E, 10, true},
};
// Kept by hand. Another game needs this raised, a row in kTexts and a branch in Emblem, where any
// index above 2 draws the planet.
constexpr int kServedCount = 4;

// Texts: name, short name, short description, description; per language in the order of
// kLanguages.
constexpr const char* kLanguages[] = {"English", "Chinese", "Traditional", "French", "German",
                                      "Spanish", "Italian", "Portuguese",  "Russian"};
// The four texts of one game in one language. PromotionPackage files them under the game's name
// alone and with "Short", "ShortDesc" and "Desc" added.
struct GameTexts {
    const char* name;
    const char* shortName;
    const char* shortDesc;
    const char* desc;
};
// Indexed by game, then by language: kTexts[1][3] is Hoptrail in French. A row with fewer than
// nine entries would still compile but leave null pointers, which cannot become JSON text, so each
// language must be filled in.
const GameTexts kTexts[kServedCount][9] = {
    {
        {"Glimmerbay", "Glimmer", "Match gems by the sea",
         "Swap shining gems, clear the tide pools and light up a seaside town, one level at a time."},
        {"闪光湾", "闪光湾", "海边宝石消除", "交换闪亮的宝石，清理潮池，一关一关点亮海边小镇。"},
        {"閃光灣", "閃光灣", "海邊寶石消除", "交換閃亮的寶石，清理潮池，一關一關點亮海邊小鎮。"},
        {"Glimmerbay", "Glimmer", "Des gemmes au bord de la mer",
         "Échangez des gemmes scintillantes, videz les bassins et illuminez une ville côtière, niveau après "
         "niveau."},
        {"Glimmerbay", "Glimmer", "Edelsteine am Meer",
         "Tausche funkelnde Edelsteine, leere die Gezeitenbecken und bringe eine Küstenstadt Level für Level "
         "zum Leuchten."},
        {"Glimmerbay", "Glimmer", "Gemas junto al mar",
         "Intercambia gemas brillantes, vacía las pozas y ilumina un pueblo costero nivel a nivel."},
        {"Glimmerbay", "Glimmer", "Gemme in riva al mare",
         "Scambia gemme scintillanti, svuota le pozze di marea e illumina un paese sul mare, un livello alla "
         "volta."},
        {"Glimmerbay", "Glimmer", "Gemas à beira-mar",
         "Troque gemas brilhantes, esvazie as poças de maré e ilumine uma cidade litorânea, fase após fase."},
        {"Глиммербей", "Глиммер", "Самоцветы у моря",
         "Меняйте сверкающие камни местами, очищайте заводи и зажигайте огни приморского городка уровень за "
         "уровнем."},
    },
    {
        {"Hoptrail", "Hoptrail", "Help the frog hop home",
         "Plan each jump across lily pads and logs so the little frog gets home before sunset."},
        {"跳跳小径", "跳跳径", "帮小青蛙跳回家", "规划每一次跳跃，跨过荷叶和木头，让小青蛙在日落前回到家。"},
        {"跳跳小徑", "跳跳徑", "幫小青蛙跳回家", "規劃每一次跳躍，跨過荷葉和木頭，讓小青蛙在日落前回到家。"},
        {"Hoptrail", "Hoptrail", "Ramenez la grenouille",
         "Préparez chaque saut entre nénuphars et rondins pour que la petite grenouille rentre avant la "
         "nuit."},
        {"Hoptrail", "Hoptrail", "Bring den Frosch heim",
         "Plane jeden Sprung über Seerosen und Baumstämme, damit der kleine Frosch vor Sonnenuntergang "
         "heimkommt."},
        {"Hoptrail", "Hoptrail", "Lleva la rana a casa",
         "Planea cada salto entre nenúfares y troncos para que la ranita llegue a casa antes del atardecer."},
        {"Hoptrail", "Hoptrail", "Riporta a casa la rana",
         "Pianifica ogni salto tra ninfee e tronchi perché la ranocchia torni a casa prima del tramonto."},
        {"Hoptrail", "Hoptrail", "Leve o sapinho para casa",
         "Planeje cada pulo entre vitórias-régias e troncos para o sapinho chegar em casa antes do pôr do "
         "sol."},
        {"Хоптрейл", "Хоптрейл", "Помогите лягушке",
         "Продумайте каждый прыжок по кувшинкам и брёвнам, чтобы лягушонок успел домой до заката."},
    },
    {
        {"Knotwise", "Knotwise", "Untangle the ropes",
         "Slide and turn the pegs until every rope runs free. Calm puzzles with a satisfying pull."},
        {"解结达人", "解结", "解开缠绕的绳子",
         "滑动和旋转钉子，直到每根绳子都松开。轻松的解谜，拉开那一刻最畅快。"},
        {"解結達人", "解結", "解開纏繞的繩子",
         "滑動和旋轉釘子，直到每根繩子都鬆開。輕鬆的解謎，拉開那一刻最暢快。"},
        {"Knotwise", "Knotwise", "Démêlez les cordes",
         "Glissez et tournez les chevilles jusqu'à libérer chaque corde. Des énigmes apaisantes."},
        {"Knotwise", "Knotwise", "Entwirre die Seile",
         "Verschiebe und drehe die Stifte, bis jedes Seil frei läuft. Ruhige Rätsel mit befriedigendem Zug."},
        {"Knotwise", "Knotwise", "Desenreda las cuerdas",
         "Desliza y gira las clavijas hasta soltar cada cuerda. Puzles tranquilos y satisfactorios."},
        {"Knotwise", "Knotwise", "Sciogli le corde",
         "Sposta e ruota i pioli finché ogni corda è libera. Rompicapi rilassanti e appaganti."},
        {"Knotwise", "Knotwise", "Desate as cordas",
         "Deslize e gire os pinos até soltar cada corda. Quebra-cabeças tranquilos e satisfatórios."},
        {"Нотвайз", "Нотвайз", "Распутайте верёвки",
         "Двигайте и вращайте колышки, пока каждая верёвка не освободится. Спокойные головоломки."},
    },
    {
        {"Orbitoss", "Orbitoss", "Sling moons into orbit",
         "Aim, pull and let go: send little moons around planets and collect stardust across the galaxy."},
        {"星轨弹弹", "星轨", "把月亮弹入轨道", "瞄准、拉动、松手：让小月亮绕着行星飞行，在银河中收集星尘。"},
        {"星軌彈彈", "星軌", "把月亮彈入軌道", "瞄準、拉動、鬆手：讓小月亮繞著行星飛行，在銀河中收集星塵。"},
        {"Orbitoss", "Orbitoss", "Lancez des lunes en orbite",
         "Visez, tirez et lâchez : envoyez de petites lunes autour des planètes et ramassez la poussière "
         "d'étoiles."},
        {"Orbitoss", "Orbitoss", "Monde in die Umlaufbahn",
         "Zielen, ziehen, loslassen: Schicke kleine Monde um Planeten und sammle Sternenstaub in der "
         "Galaxis."},
        {"Orbitoss", "Orbitoss", "Lanza lunas en órbita",
         "Apunta, tira y suelta: envía pequeñas lunas alrededor de planetas y recoge polvo de estrellas."},
        {"Orbitoss", "Orbitoss", "Lancia lune in orbita",
         "Mira, tira e lascia: manda piccole lune intorno ai pianeti e raccogli polvere di stelle."},
        {"Orbitoss", "Orbitoss", "Lance luas em órbita",
         "Mire, puxe e solte: mande pequenas luas ao redor dos planetas e colete poeira estelar."},
        {"Орбитосс", "Орбитосс", "Запускайте луны",
         "Целься, тяни и отпускай: отправляй маленькие луны вокруг планет и собирай звёздную пыль."},
    },
};

// Each game's emblem on its tile: gems, a frog's lily pad trail, a knot, a planet with a moon.
void Emblem(Canvas& c, int game, float cx, float cy, float s) {
    // Positions and sizes below are fractions of s around (cx, cy), so one drawing serves the icon
    // at 74 and the picture's corners at 90 and 70.
    const Color white = Color::White();
    if (game == 0) {
        const Color gems[] = {Hex(0xFF5C8A), Hex(0x43E0B0), Hex(0xFFD35C)};
        for (int i = 0; i < 3; ++i) {
            // The centres lie 0.55 s apart, about 41 units at s = 74, with the middle gem raised
            // above its neighbours.
            const float x = cx + (static_cast<float>(i) - 1) * s * 0.55f,
                        y = cy + (i == 1 ? -s * 0.18f : s * 0.12f);
            Path gem;
            gem.Polygon({{x, y - s * 0.3f},
                         {x + s * 0.26f, y - s * 0.08f},
                         {x, y + s * 0.32f},
                         {x - s * 0.26f, y - s * 0.08f}});
            c.Fill(gem, gems[i]);
            Path shine;
            // Covers only the upper right facet, from the gem's top to its right corner and in
            // towards the middle.
            shine.Polygon({{x, y - s * 0.3f}, {x + s * 0.26f, y - s * 0.08f}, {x, y - s * 0.02f}});
            c.Fill(shine, WithAlpha(white, 0.45f));
        }
    } else if (game == 1) {
        for (int i = 0; i < 3; ++i) {
            // The pads climb a little from left to right. They are drawn before the head, which
            // overlaps the middle one.
            const float x = cx - s * 0.5f + static_cast<float>(i) * s * 0.5f,
                        y = cy + s * 0.35f - static_cast<float>(i) * s * 0.05f;
            c.Fill(Path().Ellipse(x, y, s * 0.22f, s * 0.1f), Hex(0x2F9E5A));
        }
        c.Fill(Disc(cx, cy - s * 0.05f, s * 0.32f), Hex(0x49C46B));
        // The dark pupil shares the centre of the white disc and must be drawn after it.
        for (float dx : {-0.14f, 0.14f}) {
            c.Fill(Disc(cx + dx * s, cy - s * 0.3f, s * 0.11f), white);
            c.Fill(Disc(cx + dx * s, cy - s * 0.3f, s * 0.05f), Hex(0x1B2130));
        }
        c.Stroke(Path()
                     .MoveTo(cx - s * 0.15f, cy + s * 0.02f)
                     .QuadTo(cx, cy + s * 0.14f, cx + s * 0.15f, cy + s * 0.02f),
                 s * 0.04f, Hex(0x1B5E33));
    } else if (game == 2) {
        Path rope;
        rope.MoveTo(cx - s * 0.55f, cy + s * 0.3f)
            .CubicTo(cx - s * 0.1f, cy - s * 0.7f, cx + s * 0.4f, cy + s * 0.5f, cx + s * 0.05f,
                     cy - s * 0.05f)
            .CubicTo(cx - s * 0.3f, cy - s * 0.5f, cx + s * 0.2f, cy - s * 0.6f, cx + s * 0.55f,
                     cy - s * 0.3f);
        // The same path is stroked twice. The wide dark stroke shows past the narrower light one
        // by 0.025 s on each side, which outlines the rope.
        c.Stroke(rope, s * 0.14f, Hex(0x7A2448));
        c.Stroke(rope, s * 0.09f, Hex(0xFFE3B0));
        // These discs sit on the path's first and last points and cover the ends of the strokes.
        c.Fill(Disc(cx - s * 0.55f, cy + s * 0.3f, s * 0.1f), white);
        c.Fill(Disc(cx + s * 0.55f, cy - s * 0.3f, s * 0.1f), white);
    } else {
        c.Fill(Disc(cx, cy, s * 0.34f),
               c.Linear({cx - s * 0.3f, cy - s * 0.3f}, {cx + s * 0.3f, cy + s * 0.3f},
                        {{0, Hex(0xFFB36B)}, {1, Hex(0xE0542A)}}));
        Path ring;
        ring.Ellipse(cx, cy, s * 0.62f, s * 0.2f);
        ring.Ellipse(cx, cy, s * 0.52f, s * 0.13f, true);
        // Drawn after the planet, so the ring lies across it and lets a little of it show through.
        c.Fill(ring, WithAlpha(white, 0.85f));
        c.Fill(Disc(cx + s * 0.5f, cy - s * 0.42f, s * 0.1f), Hex(0xF2F4FF));
    }
}

void DrawIcon(Canvas& c, int game) {
    const ServedGame& g = kServed[game];
    const float w = kIconSize;
    // Inset by 4 on each side, which leaves a tile 112 wide. DrawPicture repeats this rectangle
    // for its shadow, so change both together.
    c.Fill(RR(4, 4, w - 8, w - 8, 28), c.Linear({0, 0}, {w, w}, {{0, Hex(g.light)}, {1, Hex(g.dark)}}));
    c.Fill(RR(12, 8, w - 24, 30, 15), WithAlpha(Color::White(), 0.14f));
    // The emblem is centred 4 units below the tile's middle, at (60, 64).
    Emblem(c, game, w / 2, w / 2 + 4, 74);
}

void DrawPicture(Canvas& c, int game) {
    const ServedGame& g = kServed[game];
    const float w = kPictureW, h = kPictureH;
    c.Fill(RR(0, 0, w, h, 26),
           c.Linear({0, 0}, {w, h}, {{0, Lighten(Hex(g.light), 0.1f)}, {1, Hex(g.dark)}}));
    // The bubbles are scattered by arithmetic and not by random numbers, so a game's picture comes
    // out the same on every run. For game 0 and i = 1 the centre is (155, 97) and the radius 10.
    // Centres stay within 24 to 583 across and 24 to 323 down, and radii are 5, 10, 15 or 20.
    for (int i = 0; i < 16; ++i) {
        const float x = 24 + static_cast<float>((i * 131 + game * 47) % 560);
        const float y = 24 + static_cast<float>((i * 73 + game * 29) % 300);
        c.Fill(Disc(x, y, 5 + static_cast<float>((i + game) % 4) * 5), WithAlpha(Color::White(), 0.1f));
    }
    c.Save();
    // The icon is 120 wide and doubled to 240, so half of that, 120, is taken off the picture's
    // centre. The move comes before the scaling so that the offset is not doubled as well.
    c.Translate(w / 2 - 120, h / 2 - 120);
    c.Scale(2.f);
    // Same shape as the tile in DrawIcon, and drawn first so that the tile covers it.
    c.Shadow(RR(4, 4, 112, 112, 28), kShadow, 5, 0, 4);
    DrawIcon(c, game);
    c.Restore();
    // After Restore the coordinates are the picture's own again: one emblem at the lower left, a
    // smaller one at the upper right.
    Emblem(c, game, 100, 250, 90);
    Emblem(c, game, 500, 95, 70);
}

}  // namespace

// Lists this game first, with Id 1, then the served games with Ids 2 to 5 in table order. The
// version is only passed through.
MoreGameConfig PromotionCatalogue(int version) {
    MoreGameConfig config;
    config.Version = version;
    config.Kind1LunchCount = 3;
    config.Kind0DayCount = 2;
    MoreGameItem own;
    own.Id = 1;
    own.Name = "Vantile";
    own.Icon = "icon_vantile";
    own.DescIcon = "desc_vantile";
    own.LinkAndroid = "app.vantile.cards";
    own.Probability = 100;
    config.MoreGameList.push_back(own);
    for (int i = 0; i < kServedCount; ++i) {
        const ServedGame& g = kServed[i];
        MoreGameItem item;
        item.Id = 2 + i;
        item.Name = g.name;
        // Must match the file names made in PromotionPackage: "icon_Knotwise" here is
        // "icons/icon_Knotwise.png" there, and the description picture follows the same pattern.
        item.Icon = std::string("icon_") + g.name;
        item.DescIcon = std::string("desc_") + g.name;
        item.LinkAndroid = g.package;
        item.Probability = g.probability;
        item.IsHot = g.hot;
        config.MoreGameList.push_back(item);
    }
    return config;
}

// Builds the package in memory, pictures first and then one text file per language. Passing
// "Hoptrail" as leaveOutIcon drops only that game's icon; its description picture and texts stay
// in. A name that matches no served game drops nothing.
std::vector<uint8_t> PromotionPackage(const std::string& fontsDir, const std::string& leaveOutIcon) {
    TextRenderer text(fontsDir);
    vt::PackageBuilder package;
    for (int i = 0; i < kServedCount; ++i) {
        const std::string name = kServed[i].name;
        if (name != leaveOutIcon)
            package.AddPicture(
                "icons/icon_" + name + ".png",
                DrawContent(kIconSize, kIconSize, kScale, text, [i](Canvas& c) { DrawIcon(c, i); }));
        package.AddPicture(
            "pictures/desc_" + name + ".png",
            DrawContent(kPictureW, kPictureH, kScale, text, [i](Canvas& c) { DrawPicture(c, i); }));
    }
    // Nine is the length of kLanguages and of each row in kTexts; a new language has to extend
    // both and this bound.
    for (int l = 0; l < 9; ++l) {
        // The ordered kind keeps keys as they are inserted, so each file lists the games in table
        // order; the plain json type would sort them by key.
        nlohmann::ordered_json texts = nlohmann::ordered_json::object();
        for (int i = 0; i < kServedCount; ++i) {
            const std::string name = kServed[i].name;
            const GameTexts& t = kTexts[i][l];
            texts[name] = t.name;
            // For Knotwise the four keys are "Knotwise", "KnotwiseShort", "KnotwiseShortDesc" and
            // "KnotwiseDesc".
            texts[name + "Short"] = t.shortName;
            texts[name + "ShortDesc"] = t.shortDesc;
            texts[name + "Desc"] = t.desc;
        }
        package.AddText(std::string(kLanguages[l]) + ".json", texts.dump(2));
    }
    return package.Finish();
}

PromotionContentResult BuildPromotionContent(const std::string& dirText,
                                             const PromotionContentOptions& options) {
    PromotionContentResult result;
    const fs::path dir(dirText);
    {
        // Looks for fonts before anything is written, so a wrong font folder gives an error and
        // leaves the output untouched. The probe ends with its block; PromotionPackage makes its
        // own renderer.
        TextRenderer probe(options.fontsDir);
        if (!probe.Available()) {
            result.error = "no fonts in " + options.fontsDir;
            return result;
        }
    }
    // The catalogue is written only after the package succeeded, so a failure here does not leave
    // a new catalogue beside an old package.
    if (!WriteContentFile(dir, "Android/mg/moregamedata", PromotionPackage(options.fontsDir), result))
        return result;
    // The XML is stored back to front, so a reader has to reverse the file's text before parsing
    // it.
    const std::string reversed = ReverseText(PromotionCatalogue(options.version).ToXml());
    // The outcome needs no check here, since the same result is returned either way.
    WriteContentFile(dir, "Android/mg/moregameconfig", std::vector<uint8_t>(reversed.begin(), reversed.end()),
                     result);
    return result;
}

}  // namespace vantile
