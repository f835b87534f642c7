// Moves as the player sees them, drawn with the game's pictures in both layouts: a run held in
// the middle of a drag, a refused run on its way back, the too-long-run message, the solved
// game's caption and the sparks of a card arriving on its foundation. VANTILE_LOOK_OUT keeps the
// pictures.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/UiSystem.h"
#include "media/look/LookGenerator.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableMovesSupport.h"

using namespace vantile;

namespace {

// Runs one parameterised test over pairs of a moment and a window setup. The fixture builds the
// table at the size and hand the parameter gives, then the test body lays a fixed position, plays
// it with the simulated finger and stops at an instant when the effect is still showing. State is
// asserted first and the picture taken last, so the screenshot shows the frame those checks
// described. Time only advances through the fixture's frames, which is why the short waits decide
// what is caught.
enum class Moment { HeldRun, RefusedReturn, TooLongRun, SolvedCaption, Arrival };

struct Shot {
    const char* file;
    int width, height;
    bool leftHand;
    Moment moment;
};

// Lets GoogleTest print a parameter as its file name in failure messages instead of dumping its
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Shot& s) { return os << s.file; }

class TableMovesLookTest : public testsupport::MovesFixture, public ::testing::WithParamInterface<Shot> {
protected:
    // The final false stops the base constructor from building the table, so the art is uploaded
    // before BuildAndSettle creates it here.
    TableMovesLookTest() : MovesFixture(GetParam().width, GetParam().height, GetParam().leftHand, false) {
        testsupport::UploadTableArt();
        BuildAndSettle();
    }
    ~TableMovesLookTest() override { testsupport::ForgetTableArt(); }
    vt::Rect Screen() const {
        return {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }
    // Checking two opposite corners is enough, since both rectangles are axis-aligned. The node's
    // name is printed on failure.
    void ExpectOnScreen(const vt::Node* n) const {
        const vt::Rect r = testsupport::ScreenRect(n);
        EXPECT_TRUE(Screen().Contains(r.Min()) && Screen().Contains(r.Max())) << n->Name();
    }
    // Reads the saved file back to prove it is a decodable picture of the expected width. An
    // ASSERT here leaves only this helper, not the calling test.
    void Shoot() {
        const std::string path = (testsupport::LookOutDir() / GetParam().file).string();
        ASSERT_TRUE(engine->Screenshot(path));
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, GetParam().width);
        SDL_FreeSurface(s);
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
    }
};

TEST_P(TableMovesLookTest, TheMomentShowsAsItShould) {
    const Shot& shot = GetParam();
    switch (shot.moment) {
        case Moment::HeldRun: {
            // A run of four carried across the table, above every other card.
            Lay({"KS QD JC TD 9S", "KH", "QC JH", "KD QS JD TS 9H 8C 7H", "QH", "KC", "JS", "9D"});
            // Row 1 is the queen of diamonds, so the press picks up QD JC TD 9S, four cards.
            PressCard(At(0, 1));
            ASSERT_EQ(table->SelectedCardsList.size(), 4u);
            // Passing false keeps the finger down; Drag would release it and end the hold. The
            // offset puts the queen 30 units left of and 60 above its landing point on column 4.
            DropAt(PlacePoint(4) + vt::Vec2{-30, 60}, false);
            for (PokerCard* card : table->SelectedCardsList) {
                EXPECT_EQ(card->GetNode()->Parent(), table->View().SelectListStorageTransform);
                ExpectOnScreen(card->GetNode());
            }
            Shoot();
            break;
        }
        case Moment::RefusedReturn: {
            Lay({"KS QD JC TD 9S", "KH", "QC JH", "KD QS JD TS 9H 8C 7H", "QH", "KC", "JS", "9D"});
            // Lifts 9H 8C 7H towards the jack of spades, which takes only a red ten, so the run
            // must fly back.
            Drag(At(3, 4), PlacePoint(6) + vt::Vec2{10, -20});
            Seconds(0.05f);
            EXPECT_TRUE(At(3, 4)->IsMoving());
            Shoot();
            break;
        }
        case Moment::TooLongRun: {
            Lay({"KS QD JC TD 9S", "", "QC JH", "KD QS JD TS 9H 8C 7H", "QH", "KC", "JS", "9D"},
                "2S 2C 2D 3C");
            // With all four cells full and column 1 the only empty one, just one card may move
            // there; 8C 7H is two.
            Drag(At(3, 5), PlacePoint(1));
            Seconds(0.05f);
            const vt::Node* message = table->View().EmptyErrorText->GetNode();
            ASSERT_TRUE(message->ActiveInHierarchy());
            ExpectOnScreen(message);
            Shoot();
            break;
        }
        case Moment::SolvedCaption: {
            Lay({"KS QS JS TS 9S 8S 7S", "6S 5S 4S 3S 2S AS", "KH QH JH TH 9H 8H 7H", "6H 5H 4H 3H 2H AH",
                 "KC QC JC TC 9C 8C 7C", "6C 5C 4C 3C 2C AC", "KD QD JD TD 9D 8D 7D", "6D 5D 4D 3D 2D"},
                "AD - - -");
            // Every column descends, so no card covers a lower one of its suit, and sending the
            // ace up empties the last cell.
            Drag(table->TempAreaPokerCards[0], PlacePoint(8));
            Seconds(0.9f);
            ASSERT_FLOAT_EQ(table->View().AutoCompleteGroup->Alpha(), 1);
            // The outer loop runs once and merely names the group's node; its direct children are
            // what get checked.
            for (const vt::Node* n = table->View().AutoCompleteGroup->GetNode(); n; n = nullptr)
                for (size_t i = 0; i < n->ChildCount(); ++i) ExpectOnScreen(n->Child(static_cast<int>(i)));
            Shoot();
            break;
        }
        case Moment::Arrival: {
            Lay({"KS QD JC TD 9S", "KH", "QC JH", "KD QS JD TS 9H 8C 7H", "QH", "KC", "JS", "9D AS"});
            Drag(At(7), PlacePoint(8));
            // Long enough for the ace to land, short enough that the burst is still playing.
            Seconds(0.2f);
            EXPECT_TRUE(table->View().CollectEffectList[2]->IsPlaying());
            ExpectOnScreen(table->View().CollectEffectList[2]->GetNode());
            Shoot();
            break;
        }
    }
}

// Each moment appears in both orientations, with the left-hand layout used once in each. File
// names must stay distinct, because all shots go to the same folder.
INSTANTIATE_TEST_SUITE_P(
    Shots, TableMovesLookTest,
    ::testing::Values(Shot{"moves_held_portrait.png", 720, 1280, false, Moment::HeldRun},
                      Shot{"moves_held_landscape.png", 1280, 720, false, Moment::HeldRun},
                      Shot{"moves_refused_portrait.png", 720, 1280, false, Moment::RefusedReturn},
                      Shot{"moves_refused_landscape.png", 1280, 720, true, Moment::RefusedReturn},
                      Shot{"moves_too_long_portrait.png", 720, 1280, false, Moment::TooLongRun},
                      Shot{"moves_too_long_landscape.png", 1280, 720, false, Moment::TooLongRun},
                      Shot{"moves_caption_portrait.png", 720, 1280, true, Moment::SolvedCaption},
                      Shot{"moves_caption_landscape.png", 1280, 720, false, Moment::SolvedCaption},
                      Shot{"moves_arrival_portrait.png", 720, 1280, false, Moment::Arrival},
                      Shot{"moves_arrival_landscape.png", 1280, 720, false, Moment::Arrival}));

}  // namespace
