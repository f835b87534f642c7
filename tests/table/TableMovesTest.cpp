// Picking up and dropping runs with the pointer: the move limits, the places a run may go, the
// drop tolerance in both layouts and mirrored, the three kinds of move with their records,
// score, sounds and effects, the return of a refused run, and the too-long-run message.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/ParticleBurst.h"
#include "tests/support/PanelProbe.h"
#include "tests/table/TableMovesSupport.h"

using namespace vantile;

namespace {

class TableMovesTest : public testsupport::MovesFixture {};

// ---- Limits and allowed places ----------------------------------------------------------------

struct LimitCase {
    const char* name;
    const char* cells;  // full cells take cards; "-" leaves one empty
    int emptyColumns;
    int maxMove, maxToEmpty;
};

TEST_F(TableMovesTest, TheRunThatCanBePickedUpFollowsTheMoveLimits) {
    // Column 0 ends in a run of seven: a press on its first card picks it only when the limit
    // allows seven, otherwise nothing; its last card can always be picked.
    // clang-format off
    const LimitCase cases[] = {
        {"no empty place", "2C 2D 2H 3C", 0, 1, 0},
        {"two cells, one column", "2C 2D - -", 1, 6, 3},
        {"four cells, two columns", "- - - -", 2, 20, 10},
        {"one cell, no column", "2C 2D 2H -", 0, 2, 0},
    };
    // clang-format on
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char*> columns = {
            "4S KH QC JD TC 9D 8S 7H", "KD", "KC", "KS", "QD", "QS", "JH", "JC"};
        for (int k = 0; k < c.emptyColumns; ++k) columns[7 - k] = "";
        Lay({columns[0], columns[1], columns[2], columns[3], columns[4], columns[5], columns[6], columns[7]},
            c.cells);
        EXPECT_EQ(table->MaxMoveNumber(), c.maxMove);
        EXPECT_EQ(table->MaxNumberToEmpty(), c.maxToEmpty);
        const int runStart = 8 - std::min(7, c.maxMove);
        EXPECT_EQ(table->CardListAbleToMoveNumber[0], runStart);
        EXPECT_EQ(At(0, runStart - 1)->Masked(), true);
        EXPECT_FALSE(At(0, runStart)->Masked());
        PressCard(At(0, 1));
        EXPECT_EQ(table->SelectedCardsList.size(), c.maxMove >= 7 ? 7u : 0u);
        Release(Pixel(ShowPoint(At(0, 1))));
        Frame();
        Rest();
    }
}

struct AllowedCase {
    const char* name;
    std::vector<const char*> columns;
    const char* cells;
    const char* foundations;
    int pressColumn, pressRow;  // row -1: the exposed card; column 12+: a free cell
    std::vector<int> allowed;
};

TEST_F(TableMovesTest, APickUpWorksOutEveryPlaceTheRunMayGo) {
    // clang-format off
    const AllowedCase cases[] = {
        // The 5 of hearts fits the black 6s, the empty cells, and no foundation (hearts at 3).
        {"single card", {"9D 5H", "6S", "6C", "6D", "KS", "KH", "KC", "KD"}, "- 2C - -",
         "3H - - -", 0, -1, {1, 2, 12, 14, 15}},
        // A run of two: no free cell; its last card (the 4 of clubs) fits the clubs foundation.
        {"run of two", {"9D 5H 4C", "6S", "6C", "6D", "KS", "KH", "KC", "KD"}, "- - - -",
         "3H 3C - -", 0, 1, {1, 2, 9}},
        // Picking up a whole column empties it: the run may go into the other empty column
        // (two empty columns, four cells: up to ten), and its last card, an ace, up.
        {"whole column", {"2S AH", "", "3C", "6D", "KS", "KH", "KC", "KD"}, "- - - -",
         "- - - -", 0, 0, {1, 8, 9, 10, 11}},
        {"ace", {"2S AH", "", "3C", "6D", "KS", "KH", "KC", "KD"}, "- - - -", "- - - -", 0, -1,
         {1, 8, 9, 10, 11, 12, 13, 14, 15}},
        // A card from a free cell never goes back to its own cell.
        {"free cell card", {"9D", "6S", "6C", "6D", "KS", "KH", "KC", "KD"}, "5H - - -",
         "- - - -", 12, 0, {1, 2, 13, 14, 15}},
        // The top of a foundation may come down onto a column, not onto its own foundation.
        {"foundation card", {"9D", "6S", "6C", "6D", "KS", "KH", "KC", "KD"}, "- - - -",
         "5H - - -", 8, 0, {1, 2, 12, 13, 14, 15}},
    };
    // clang-format on
    for (const AllowedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char*> cols = c.columns;
        Lay({cols[0], cols[1], cols[2], cols[3], cols[4], cols[5], cols[6], cols[7]}, c.cells, c.foundations);
        const PokerCard* card = c.pressColumn >= 12 ? table->TempAreaPokerCards[c.pressColumn - 12]
                                : c.pressColumn >= 8
                                    ? table->CollectionCardsTotalList[c.pressColumn - 8].back()
                                    : At(c.pressColumn, c.pressRow);
        PressCard(card);
        ASSERT_FALSE(table->SelectedCardsList.empty());
        std::vector<int> allowed;
        for (int p = 0; p < 16; ++p)
            if (table->DealCardsMoveInAllowState[p]) allowed.push_back(p);
        EXPECT_EQ(allowed, c.allowed);
        Release(Pixel(ShowPoint(card)));
        Frame();
        table->CancelSelectCardList(true);
        Rest();
    }
}

// ---- Drop tolerance ---------------------------------------------------------------------------

struct ToleranceCase {
    const char* name;
    int width, height;
    bool leftHand;
    int place;        // where the 5 of hearts may go
    vt::Vec2 offset;  // from that place's drop point
    bool accepted;
};

void PrintTo(const ToleranceCase& c, std::ostream* os) { *os << c.name; }

class TableToleranceTest : public testsupport::MovesFixture,
                           public ::testing::WithParamInterface<ToleranceCase> {
protected:
    TableToleranceTest() : MovesFixture(GetParam().width, GetParam().height, GetParam().leftHand) {}
    // The point the tolerance is measured from: in portrait the place's slot on the columns'
    // grid (the top row's places stand a little off it), in landscape the place itself.
    vt::Vec2 AimPoint(int place) const {
        vt::Vec2 p = PlacePoint(place);
        if (GetParam().width > GetParam().height) return p;
        int slot = place;
        const bool left = GetParam().leftHand;
        if (rules::IsFoundationPlace(place)) slot = left ? 3 - (place - 8) : 4 + (place - 8);
        if (rules::IsTempCellPlace(place)) slot = left ? 7 - (place - 12) : place - 12;
        p.x = table->dealCardsPosition.x + table->dealcardAreaIntervalX * static_cast<float>(slot);
        return p;
    }
};

TEST_P(TableToleranceTest, ADropIsTakenWithinTheToleranceOfThePlace) {
    const ToleranceCase& c = GetParam();
    // Only one place takes the 5 of hearts: the 6 of spades in column 3, the first free cell
    // (all others full) or the hearts foundation (at 4).
    const bool cell = rules::IsTempCellPlace(c.place);
    Lay({"9D 5H", "KD", "KC", "8S 6S", "KS", "KH", "QC", "QD"}, cell ? "- 2C 2D 3C" : "2S 2C 2D 3C",
        c.place == 9 ? "AS 4H - -" : "- - - -");
    if (c.place != 3) {
        // The 6 of spades is not there to take it.
        table->DealCardsTotalList[3].back()->GetNode()->SetActive(false);
        vt::Node::Destroy(table->DealCardsTotalList[3].back()->GetNode());
        table->DealCardsTotalList[3].pop_back();
        table->RefreshAllColumnMask();
        Frame();
    }
    PokerCard* five = At(0);
    const vt::Vec3 home = five->ViewPosition();
    Drag(five, AimPoint(c.place) + c.offset);
    if (c.accepted) {
        EXPECT_EQ(five->CardColumn(), c.place);
        ASSERT_EQ(table->Model().Records().size(), 1u);
        EXPECT_EQ(table->Model().Records().back().To, c.place);
        EXPECT_EQ(Played("error"), 0);
    } else {
        EXPECT_EQ(five->CardColumn(), 0);
        EXPECT_EQ(At(0), five);
        EXPECT_TRUE(table->Model().Records().empty());
        EXPECT_EQ(Played("error"), 1);
        Rest();
        EXPECT_TRUE(vt::Vec3::Near(five->ViewPosition(), home));
    }
    Rest();
    ExpectSettled();
}

// Portrait judges x only (the top row above the line between the rows); landscape judges x in
// the columns and y in the side stacks.
INSTANTIATE_TEST_SUITE_P(
    Tolerance, TableToleranceTest,
    ::testing::Values(ToleranceCase{"portrait_column_60", 720, 1280, false, 3, {60, -30}, true},
                      ToleranceCase{"portrait_column_minus_60", 720, 1280, false, 3, {-60, 10}, true},
                      ToleranceCase{"portrait_column_61", 720, 1280, false, 3, {61, 0}, false},
                      ToleranceCase{"portrait_cell_60", 720, 1280, false, 12, {60, 0}, true},
                      ToleranceCase{"portrait_cell_61", 720, 1280, false, 12, {61, 0}, false},
                      ToleranceCase{"portrait_foundation_minus_60", 720, 1280, false, 9, {-60, -40}, true},
                      ToleranceCase{"portrait_foundation_minus_61", 720, 1280, false, 9, {-61, 0}, false},
                      ToleranceCase{"portrait_left_cell_60", 720, 1280, true, 12, {60, 0}, true},
                      ToleranceCase{"portrait_left_cell_61", 720, 1280, true, 12, {-61, 0}, false},
                      ToleranceCase{"portrait_left_foundation_60", 720, 1280, true, 9, {60, 0}, true},
                      ToleranceCase{"landscape_column_80", 1280, 720, false, 3, {80, -100}, true},
                      ToleranceCase{"landscape_column_81", 1280, 720, false, 3, {-81, 0}, false},
                      ToleranceCase{"landscape_foundation_80", 1280, 720, false, 9, {0, 80}, true},
                      ToleranceCase{"landscape_foundation_81", 1280, 720, false, 9, {0, -81}, false},
                      ToleranceCase{"landscape_cell_80", 1280, 720, false, 12, {30, -80}, true},
                      ToleranceCase{"landscape_cell_81", 1280, 720, false, 12, {0, 81}, false},
                      ToleranceCase{"landscape_left_foundation_80", 1280, 720, true, 9, {0, -80}, true},
                      ToleranceCase{"landscape_left_cell_81", 1280, 720, true, 12, {0, -81}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The three moves --------------------------------------------------------------------------

TEST_F(TableMovesTest, EachKindOfMoveIsRecordedCountedScoredAndHeard) {
    // A run of two onto a column: laid below the 7 of hearts at once, "put".
    Lay({"9D 6C 5H", "KS 7H", "KC", "KD", "QS", "KH", "QC", "QD"}, "- - - -", "4H - - -");
    Drag(At(0, 1), PlacePoint(1));
    EXPECT_EQ(ColumnText(0), "9D");
    EXPECT_EQ(ColumnText(1), "KS 7H 6C 5H");
    EXPECT_EQ(table->Model().Records().back(), (rules::StepAction{0, 1, 2, false, -1}));
    EXPECT_EQ(Played("put"), 1);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Score(), 0);
    // Its last card to the foundation: +10, the first arrival sound and the hearts effect.
    Drag(At(1), PlacePoint(8));
    Rest();
    EXPECT_EQ(FoundationsText(), "5H - - -");
    EXPECT_EQ(Score(), 10);
    EXPECT_EQ(Played("put"), 1);
    EXPECT_EQ(vt::Audio::Instance().LastPlayed(), "score1");
    EXPECT_TRUE(table->View().CollectEffectList[0]->IsPlaying());
    // The 6 of clubs into a free cell: "flingcard1", then "put".
    Drag(At(1), PlacePoint(14));
    EXPECT_EQ(CellsText(), "- - 6C -");
    EXPECT_EQ(Played("flingcard1"), 1);
    EXPECT_EQ(vt::Audio::Instance().LastPlayed(), "put");
    // The 5 of hearts back down from the foundation costs 10; the foundation shows the 4 again
    // and only that card can be pressed.
    Rest();
    PokerCard* five = table->CollectionCardsTotalList[0].back();
    Drag(five, PlacePoint(14));
    EXPECT_EQ(CellsText(), "- - 6C -");
    // While it flies home it cannot be taken.
    PressCard(five);
    EXPECT_TRUE(table->SelectedCardsList.empty());
    DropAt(PlacePoint(13));
    Rest();
    Drag(five, PlacePoint(13));
    EXPECT_EQ(CellsText(), "- 5H 6C -");
    EXPECT_EQ(Score(), 0);
    Rest();
    const auto& hearts = table->CollectionCardsTotalList[0];
    for (size_t i = 0; i < hearts.size(); ++i) EXPECT_EQ(hearts[i]->CardBgBtn->IsEnable, i == 3);
    EXPECT_EQ(Steps(), 4);
    EXPECT_EQ(table->Model().Records().size(), 4u);
    ExpectSettled();
    EXPECT_TRUE(table->View().btnPopStep->Interactable());
}

TEST_F(TableMovesTest, ARunDroppedOnAFoundationSendsOnlyItsLastCardUp) {
    Lay({"9D 6C 5H 4C", "KS", "KC", "KD", "QS", "KH", "QC", "QD"}, "- - - -", "- 3C - -");
    const vt::Vec3 sixHome = At(0, 1)->ViewPosition();
    Drag(At(0, 1), PlacePoint(9));
    EXPECT_EQ(FoundationsText(), "- 4C - -");
    EXPECT_EQ(table->Model().Records(), (std::vector<rules::StepAction>{{0, 9, 1, false, -1}}));
    EXPECT_EQ(Score(), 10);
    EXPECT_EQ(Steps(), 1);
    Rest();
    EXPECT_EQ(ColumnText(0), "9D 6C 5H");
    EXPECT_TRUE(vt::Vec3::Near(At(0, 1)->ViewPosition(), sixHome));
    ExpectSettled();
}

TEST_F(TableMovesTest, TheArrivalSoundsClimbAndRunOnIntoTheNextGame) {
    Lay({"KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS", "KD", "KC", "KH", "QD", "QH", "QC", "JD"});
    // Tapping sends each exposed spade up in turn; the spades' sparks stay with the foundation
    // their ace went to.
    for (int n = 1; n <= 12; ++n) {
        TapCard(At(0));
        Rest();
    }
    EXPECT_EQ(table->View().CollectEffectList[2]->GetNode()->Parent(),
              table->View().cardCollectionbgground[0]);
    std::vector<std::string> sounds;
    for (const std::string& s : vt::Audio::Instance().Played())
        if (s.rfind("score", 0) == 0) sounds.push_back(s);
    const std::vector<std::string> expected = {"score1", "score2", "score3", "score4",  "score5", "score6",
                                               "score7", "score8", "score9", "score10", "score1", "score2"};
    EXPECT_EQ(sounds, expected);
    Lay({"2S AS", "KD", "KC", "KH", "QD", "QH", "QC", "JD"});
    TapCard(At(0));
    Rest();
    EXPECT_EQ(vt::Audio::Instance().LastPlayed(), "score3");
}

// ---- Refusals ---------------------------------------------------------------------------------

TEST_F(TableMovesTest, ARefusedDropFliesBackWithAnErrorAndCostsNothing) {
    Lay({"9D 5H", "6D", "KC", "KD", "QS", "KH", "QC", "QD"}, "2S 2C 2D 3C");
    PokerCard* five = At(0);
    const vt::Vec3 home = five->ViewPosition();
    // Onto the 6 of diamonds (same colour): no place takes it there.
    Drag(five, PlacePoint(1));
    EXPECT_EQ(Played("error"), 1);
    EXPECT_TRUE(table->SelectedCardsList.empty());
    EXPECT_EQ(At(0), five);
    EXPECT_TRUE(five->IsMoving());
    EXPECT_FALSE(vt::Vec3::Near(five->ViewPosition(), home));
    Rest();
    EXPECT_TRUE(vt::Vec3::Near(five->ViewPosition(), home));
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(table->Model().Records().empty());
    EXPECT_FALSE(table->View().btnPopStep->Interactable());
    ExpectSettled();
    // A grey card cannot be picked, and its release does nothing.
    PressCard(At(0, 0));
    EXPECT_TRUE(table->SelectedCardsList.empty());
    DropAt(PlacePoint(2));
    EXPECT_EQ(Played("error"), 1);
}

TEST_F(TableMovesTest, ARunTooLongForTheEmptyColumnItIsDroppedOnShowsTheMessage) {
    // Four cards, one empty column and no empty cell: at most one may go into it.
    // Two cards may be picked (one empty column, no empty cell), one may go into the column.
    Lay({"9D 8S 7H 6C 5D", "", "KC", "KD", "QS", "KH", "QC", "QD"}, "2S 2C 2D 3C");
    EXPECT_EQ(table->MaxMoveNumber(), 2);
    EXPECT_EQ(table->MaxNumberToEmpty(), 1);
    const vt::Node* message = table->View().EmptyErrorText->GetNode();
    Drag(At(0, 3), PlacePoint(1));
    EXPECT_EQ(ColumnText(0), "9D 8S 7H 6C 5D");
    EXPECT_EQ(Played("error"), 1);
    EXPECT_TRUE(message->ActiveInHierarchy());
    EXPECT_TRUE(table->emptyErrorTextStatus);
    Seconds(1.9f);
    EXPECT_TRUE(message->ActiveInHierarchy());
    Seconds(0.2f);
    EXPECT_FALSE(message->ActiveInHierarchy());
    EXPECT_FALSE(table->emptyErrorTextStatus);
    // Dropped over a built column instead, the message is not due.
    Drag(At(0, 3), PlacePoint(2));
    EXPECT_EQ(Played("error"), 2);
    EXPECT_FALSE(message->ActiveInHierarchy());
    Rest();
    // A single card may go into the empty column; it is set there at once.
    Drag(At(0), PlacePoint(1));
    EXPECT_EQ(ColumnText(1), "5D");
    EXPECT_TRUE(vt::Vec3::Near(At(1)->ViewPosition(), table->View().dealcardbgground[1]->LocalPosition()));
    EXPECT_FALSE(At(1)->IsMoving());
    ExpectSettled();
}

TEST_F(TableMovesTest, WithNoMoveLeftAfterADragTheGameIsLost) {
    // The 2 of clubs to the last free cell leaves nothing to move: no cell, no column, no fit.
    testsupport::PanelProbe panels{Panels::GameOver};
    Lay({"9D 2C", "6D", "KC", "KD", "KS", "KH", "4D", "8H"}, "2S 2H 3D -");
    Drag(At(0), PlacePoint(15));
    EXPECT_EQ(CellsText(), "2S 2H 3D 2C");
    EXPECT_FALSE(table->haveCanMoveCards);
    EXPECT_EQ(panels.Shown(Panels::GameOver), 1);
}

}  // namespace

namespace {

class TableTurnedMovesTest : public testsupport::MovesFixture {
protected:
    TableTurnedMovesTest() : MovesFixture(1280, 720) {}
};

TEST_F(TableTurnedMovesTest, AfterTurningToPortraitTheTopRowTakesDropsAgain) {
    Lay({"9D 5H", "6S", "KC", "KD", "KS", "KH", "QC", "QD"}, "- - - -", "4H - - -");
    // Turning is allowed again a little after the deal.
    Seconds(0.6f);
    engine->SetScreenSize(720, 1280);
    Frame(2);
    ASSERT_EQ(PlayerData::Instance().GameOrientation, 1);
    Drag(At(1), PlacePoint(13));
    EXPECT_EQ(CellsText(), "- 6S - -");
    Rest();
    Drag(At(0), PlacePoint(8));
    EXPECT_EQ(FoundationsText(), "5H - - -");
    Rest();
    ExpectSettled();
}

}  // namespace
