// Deal 1 as the player sees it, drawn with the game's pictures: portrait, landscape, left-handed
// portrait, and a column squeezed to 20 cards in landscape. Every card lies on the screen and
// clear of the bars' counters and buttons. VANTILE_LOOK_OUT keeps the pictures.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "media/look/LookGenerator.h"
#include "table/NewGamePanel.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

struct Shot {
    const char* file;
    int width, height;
    bool leftHand;
    int squeezeTo;  // cards in column 0, 0 to leave the deal as it is
    int panel = 0;  // 1: the new-game menu open over the table, 2: the number panel
    // 1: a ghost card gliding to its place, 2: a marker on an empty free cell, 3: the ghosts of
    // a two-card run gliding
    int hint = 0;
    int faceSet = -1;  // another face set than the table's own
};

std::ostream& operator<<(std::ostream& os, const Shot& s) { return os << s.file; }

bool Overlap(const vt::Rect& a, const vt::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class TableLookTest : public testsupport::TableFixture, public ::testing::WithParamInterface<Shot> {
protected:
    TableLookTest() : TableFixture(GetParam().width, GetParam().height, true, false) {
        testsupport::UploadTableArt();
        if (GetParam().faceSet >= 0) {
            testsupport::UploadFaceSet(GetParam().faceSet);
            CommonSetting::Instance().CardFace = GetParam().faceSet;
        }
        CommonSetting::Instance().LeftHand = GetParam().leftHand;
        Build();
    }
    ~TableLookTest() override {
        testsupport::ForgetTableArt();
        if (GetParam().faceSet >= 0) {
            testsupport::ForgetFaceSet(GetParam().faceSet);
            CommonSetting::Instance().CardFace = 1;  // the default set
        }
    }

    // Moves a column's exposed card into a free cell.
    void ToTempCell(int column, int cell) {
        PokerCard* card = table->DealCardsTotalList[column].back();
        table->DealCardsTotalList[column].pop_back();
        card->SetCardColumn(rules::TempCellPlace(cell));
        card->SetParent(table->View().TempAreaStorageTransforms[cell]);
        const vt::Vec2 place = table->View().cardTempbgground[cell]->LocalPosition();
        card->SetPosition({place.x, place.y, 0});
        table->TempAreaPokerCards[cell] = card;
    }
    // Moves the exposed cards of the other columns into column 0 until it holds n cards.
    void Squeeze(int n) {
        for (int from = 7; static_cast<int>(table->DealCardsTotalList[0].size()) < n;
             from = from == 1 ? 7 : from - 1) {
            auto& source = table->DealCardsTotalList[from];
            if (source.empty()) continue;
            PokerCard* card = source.back();
            source.pop_back();
            card->SetCardColumn(0);
            card->SetParent(table->View().DealAreaStorageTransforms[0]);
            card->GetNode()->SetAsLastSibling();
            table->DealCardsTotalList[0].push_back(card);
        }
        for (int c = 0; c < 8; ++c) {
            table->CalcColumnSpaceAvg(c);
            table->RefreshColumnSite(c, true, 99, true, 0);
        }
        table->RefreshAllColumnMask();
    }
};

TEST_P(TableLookTest, DealOneIsOnScreenAndClearOfTheBars) {
    const Shot& shot = GetParam();
    SettleStart();
    DealAndWait(1);
    if (shot.squeezeTo) {
        Squeeze(shot.squeezeTo);
        // 22 at 720 high; more where the play area has more room.
        EXPECT_GE(table->DealAreaShowSpaceList[0], 22);
    }
    if (shot.hint == 1 || shot.hint == 3) {
        // The 8C to a free cell, so that the TC can go onto the JH: the hint shows that move.
        ToTempCell(6, 0);
        if (shot.hint == 3) {
            // The TC onto the JH and the 6H to a free cell: the JH-TC run can go onto the QS.
            PokerCard* ten = table->DealCardsTotalList[7].back();
            table->DealCardsTotalList[7].pop_back();
            ten->SetCardColumn(6);
            ten->SetParent(table->View().DealAreaStorageTransforms[6]);
            table->DealCardsTotalList[6].push_back(ten);
            ToTempCell(3, 1);
            for (int c : {3, 6, 7}) {
                table->CalcColumnSpaceAvg(c);
                table->RefreshColumnSite(c, true, 99, true, 0);
            }
        }
        table->RefreshAllColumnMask();
    }
    if (shot.hint) {
        if (shot.hint == 3) {
            // Other moves come first; this one is shown by itself.
            table->ShowHint({6, 3, 4});
        } else {
            table->Hint();
            ASSERT_EQ(table->HintObjList.size(), 1u);
        }
        // Mid-glide: 0.3 s of waiting and half of the 0.5 s glide.
        Frame(shot.hint == 2 ? 10 : 33);
        ASSERT_EQ(table->View().CheckStorageTransform->ChildCount(), 1u);
        // Its glow may reach past the screen's edge beside an edge place, its middle not.
        const vt::Vec2 middle =
            testsupport::ScreenRect(table->View().CheckStorageTransform->Child(0)).Center();
        EXPECT_TRUE((vt::Rect{0, 0, static_cast<float>(shot.width), static_cast<float>(shot.height)})
                        .Contains(middle));
        if (shot.hint == 2) {
            const vt::Vec2 place = testsupport::ScreenRect(table->View().cardTempbgground[0]).Center();
            EXPECT_LT(std::abs(middle.x - place.x) + std::abs(middle.y - place.y), 1);
        }
    }
    if (shot.panel == 1) NewGamePanel::Instance()->Show();
    if (shot.panel == 2) NewGamePanel::Instance()->OnClick(3);
    if (!shot.hint) Frame(shot.panel ? 40 : 2);
    const std::string path = (testsupport::LookOutDir() / shot.file).string();
    ASSERT_TRUE(engine->Screenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, shot.width);
    SDL_FreeSurface(s);
    if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);

    std::vector<vt::Rect> bars;
    for (vt::Text* t :
         {table->View().stepCountsNumber, table->View().scoreValueNumber, table->View().clockValueNumber,
          table->View().currentTimeText, table->View().DealNumberText})
        bars.push_back(testsupport::ScreenRect(t->GetNode()));
    for (vt::Button* b : {table->View().btnSetting, table->View().btnMoreGame, table->View().btnDaily,
                          table->View().btnStartGame, table->View().btnHint, table->View().btnPopStep}) {
        bars.push_back(testsupport::ScreenRect(b->GetNode()->Find("Icon")));
        bars.push_back(testsupport::ScreenRect(b->GetNode()->Find("Text")));
    }
    const vt::Rect screen{0, 0, static_cast<float>(shot.width), static_cast<float>(shot.height)};
    int cards = 0;
    for (const auto& column : table->DealCardsTotalList) {
        for (PokerCard* card : column) {
            ++cards;
            const vt::Rect r = testsupport::ScreenRect(card->GetNode());
            EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max())) << card->GetNode()->Name();
            for (const vt::Rect& bar : bars) EXPECT_FALSE(Overlap(r, bar)) << card->GetNode()->Name();
        }
    }
    for (const PokerCard* card : table->TempAreaPokerCards) cards += card != nullptr;
    EXPECT_EQ(cards, 52);
    // The hint's caption, when one shows, is on the screen and clear of the bars.
    if (!table->View().HintDescText->GetText().empty()) {
        const vt::Rect r = testsupport::ScreenRect(table->View().HintDescText->GetNode());
        EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max()));
        for (const vt::Rect& bar : bars) EXPECT_FALSE(Overlap(r, bar));
    }
    // The places too: the top row and the columns' backgrounds.
    for (const auto* places : {&table->View().cardCollectionbgground, &table->View().cardTempbgground})
        for (vt::Node* n : *places) {
            const vt::Rect r = testsupport::ScreenRect(n);
            EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max())) << n->Name();
            for (const vt::Rect& bar : bars) EXPECT_FALSE(Overlap(r, bar)) << n->Name();
        }
}

// The pixels of a shot of the screen.
struct Pixels {
    explicit Pixels(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Pixels() { SDL_FreeSurface(s); }
    const uint8_t* At(int x, int y) const {
        return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
    }
    SDL_Surface* s = nullptr;
};

// The sparks of cards arriving on the foundations, as at the end of a won game, fly under the
// top bar's counters: every pixel of the clock's white digits stays white while they fly.
class TableSparksTest : public testsupport::TableFixture {
protected:
    TableSparksTest() : TableFixture(720, 1280, true, false) {
        testsupport::UploadTableArt();
        Build();
    }
    ~TableSparksTest() override { testsupport::ForgetTableArt(); }
};

TEST_F(TableSparksTest, FoundationSparksStayUnderTheCounters) {
    SettleStart();
    DealAndWait(1);
    table->ClearLists();
    for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    table->UpdateCollectSite();
    Frame(2);
    const std::string path = (testsupport::LookOutDir() / "table_sparks.png").string();
    ASSERT_TRUE(engine->Screenshot(path));
    const vt::Rect clock = testsupport::ScreenRect(table->View().clockValueNumber->GetNode());
    std::vector<std::pair<int, int>> digits;
    {
        Pixels before(path);
        ASSERT_NE(before.s, nullptr);
        for (int y = static_cast<int>(clock.y); y < static_cast<int>(clock.y + clock.h); ++y)
            for (int x = static_cast<int>(clock.x); x < static_cast<int>(clock.x + clock.w); ++x) {
                const uint8_t* p = before.At(x, y);
                if (p[0] > 250 && p[1] > 250 && p[2] > 250) digits.push_back({x, y});
            }
    }
    ASSERT_GT(digits.size(), 20u);
    int covered = 0;
    for (int burst = 0; burst < 3; ++burst) {
        for (int f = 0; f < 4; ++f) table->PlayCollectionEffect(f, false);
        for (int frame = 0; frame < 24; frame += 4) {
            Frame(4);
            ASSERT_TRUE(engine->Screenshot(path));
            Pixels now(path);
            for (auto [x, y] : digits) {
                const uint8_t* p = now.At(x, y);
                // A spark over a digit tints it; one under it shows at most at its rim.
                covered += p[0] < 230 || p[1] < 230 || p[2] < 230;
            }
        }
    }
    if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
    EXPECT_EQ(covered, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, TableLookTest,
    ::testing::Values(
        Shot{"table_portrait.png", 720, 1280, false, 0}, Shot{"table_landscape.png", 1280, 720, false, 0},
        Shot{"table_left_hand.png", 720, 1280, true, 0}, Shot{"table_squeezed.png", 1280, 720, false, 20},
        Shot{"table_squeezed_modern.png", 1280, 720, false, 20, 0, 0, 0},
        Shot{"table_squeezed_classic.png", 1280, 720, false, 20, 0, 0, 2},
        Shot{"table_squeezed_large.png", 1280, 720, false, 20, 0, 0, 4},
        Shot{"table_squeezed_large_19.png", 1280, 720, false, 19, 0, 0, 4},
        Shot{"table_portrait_large.png", 720, 1280, false, 20, 0, 0, 4},
        Shot{"table_tablet.png", 1536, 2048, false, 0}, Shot{"table_long_phone.png", 1080, 2340, false, 0},
        Shot{"table_tablet_landscape.png", 2048, 1536, false, 0},
        Shot{"table_long_landscape.png", 2340, 1080, false, 20},
        Shot{"table_tablet_squeezed.png", 1536, 2048, false, 20},
        Shot{"table_tablet_landscape_squeezed.png", 2048, 1536, true, 20},
        Shot{"table_wide_landscape.png", 1280, 800, false, 0},
        Shot{"table_wide_phone.png", 1200, 1920, true, 0},
        Shot{"table_tall_phone.png", 1080, 2400, false, 20}, Shot{"table_menu.png", 720, 1280, false, 0, 1},
        Shot{"table_number_landscape.png", 1280, 720, true, 0, 2},
        Shot{"table_hint_ghost.png", 720, 1280, false, 0, 0, 1},
        Shot{"table_hint_ghost_landscape.png", 1280, 720, false, 0, 0, 1},
        Shot{"table_hint_run.png", 720, 1280, false, 0, 0, 3},
        Shot{"table_hint_marker.png", 720, 1280, false, 0, 0, 2},
        Shot{"table_hint_marker_landscape.png", 1280, 720, true, 0, 0, 2}));

}  // namespace
