// Tap moves: a tapped card or run goes to its best place in a fixed order, or shakes where it is;
// with tap moves off the run stays held for a tap on a place's background; two taps on the
// table's background within the window send every card that may go up.
#include <gtest/gtest.h>

#include "tests/table/TableMovesSupport.h"

using namespace vantile;

namespace {

class TableTapTest : public testsupport::MovesFixture {};

struct TapCase {
    const char* name;
    std::vector<const char*> columns;
    const char* cells;
    const char* foundations;
    int column, row;  // the tapped card; column 12+ a free cell
    int to;           // where it goes; -1 when it shakes
};

TEST_F(TableTapTest, ATapSendsTheCardsToTheirBestPlace) {
    // clang-format off
    const TapCase cases[] = {
        // A card that fits a foundation and a column goes up.
        {"foundation first", {"9D 5H", "6S", "KC", "KD", "KS", "KH", "QC", "QD"}, "- - - -",
         "4H - - -", 0, -1, 8},
        // Then the leftmost built column that takes it (the 6 of hearts, its foundation at 4).
        {"leftmost built column", {"9D 6H", "KD", "7C", "KS", "QC", "7S", "KC", "QD"}, "- - - -",
         "4H - - -", 0, -1, 2},
        // A king with no queen up goes to the leftmost empty column.
        {"king to an empty column", {"9D KH", "QD", "", "KS", "", "QS", "KC", "JD"}, "- - - -",
         "- - - -", 0, -1, 2},
        // A card with no column goes to the first empty free cell.
        {"free cell", {"9D 8H", "QD", "KC", "KS", "QH", "QS", "KD", "JD"}, "2C - - -",
         "- - - -", 0, -1, 13},
        // A run goes onto a built column before an empty one, never into a cell.
        {"run to a built column", {"9D 7C 6H", "", "8D", "8H", "QH", "QS", "KD", "JD"},
         "- - - -", "- - - -", 0, 1, 2},
        // A free cell's card with no other place moves to the next empty cell.
        {"cell to cell", {"9D", "QD", "KC", "KS", "QH", "QS", "KD", "JD"}, "- 8H - -",
         "- - - -", 13, 0, 12},
    };
    // clang-format on
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& k = c.columns;
        Lay({k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]}, c.cells, c.foundations);
        PokerCard* card = c.column >= 12 ? table->TempAreaPokerCards[c.column - 12] : At(c.column, c.row);
        TapCard(card);
        EXPECT_EQ(card->CardColumn(), c.to);
        ASSERT_EQ(table->Model().Records().size(), 1u);
        EXPECT_EQ(table->Model().Records().back().From, c.column);
        EXPECT_EQ(table->Model().Records().back().To, c.to);
        EXPECT_EQ(Played("error"), 0);
        // The cards fly there; to a column and a cell they whoosh.
        EXPECT_TRUE(card->IsMoving());
        EXPECT_EQ(Played("flingcard1"), rules::IsFoundationPlace(c.to) ? 0 : 1);
        Rest();
        ExpectSettled();
    }
}

TEST_F(TableTapTest, ACardWithNowhereToGoShakesWhereItIs) {
    // A run of two, too long for the empty column (no empty cell), fits no built column.
    Lay({"9D 7C 6H", "", "KD", "KH", "QH", "QS", "KC", "JD"}, "2C 2D 2H 2S");
    PokerCard* seven = At(0, 1);
    const vt::Vec3 home = seven->ViewPosition();
    TapCard(seven);
    EXPECT_EQ(Played("error"), 1);
    EXPECT_TRUE(table->View().EmptyErrorText->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(ColumnText(0), "9D 7C 6H");
    EXPECT_TRUE(seven->shakeornot);
    EXPECT_EQ(seven->GetNode()->Parent(), table->View().DealAreaStorageTransforms[0]);
    Seconds(0.1f);
    EXPECT_FALSE(vt::Vec3::Near(seven->ViewPosition(), home));
    Seconds(0.2f);
    EXPECT_FALSE(seven->shakeornot);
    EXPECT_TRUE(vt::Vec3::Near(seven->ViewPosition(), home));
    EXPECT_TRUE(table->Model().Records().empty());
    ExpectSettled();
}

TEST_F(TableTapTest, ACardDraggedToItsPlaceAnswersATapThere) {
    Lay({"9D 5H", "6S", "KC", "KD", "KS", "KH", "QC", "QD"});
    Drag(At(0), PlacePoint(13));
    Rest();
    TapCard(table->TempAreaPokerCards[1]);
    EXPECT_EQ(ColumnText(1), "6S 5H");
    EXPECT_EQ(Played("error"), 0);
    EXPECT_EQ(table->Model().Records().size(), 2u);
}

TEST_F(TableTapTest, WithTapMovesOffTheRunWaitsForAPlace) {
    CommonSetting::Instance().TapToMove = false;
    Lay({"9D 7C 6H", "", "8D", "KH", "QH", "QS", "KC", "JD"});
    TapCard(At(0, 1));
    ASSERT_EQ(table->SelectedCardsList.size(), 2u);
    EXPECT_TRUE(table->Model().Records().empty());
    // A tap on another card puts the run back and takes that card.
    TapCard(At(3));
    ASSERT_EQ(table->SelectedCardsList.size(), 1u);
    EXPECT_EQ(ColumnText(0), "9D 7C 6H");
    table->CancelSelectCardList(true);
    // A tap on the empty column's background moves the held run there, flying.
    TapCard(At(0, 1));
    Tap(Pixel(table->View().dealcardbgground[1]->LocalPosition()));
    EXPECT_EQ(ColumnText(1), "7C 6H");
    EXPECT_TRUE(At(1)->IsMoving());
    EXPECT_TRUE(table->SelectedCardsList.empty());
    // A tap on a free cell's background takes a single held card.
    Rest();
    TapCard(At(1));
    Tap(Pixel(table->View().cardTempbgground[2]->LocalPosition()));
    EXPECT_EQ(CellsText(), "- - 6H -");
    EXPECT_EQ(table->Model().Records().size(), 2u);
    Rest();
    ExpectSettled();
    CommonSetting::Instance().TapToMove = true;
}

TEST_F(TableTapTest, TwoTapsOnTheBackgroundWithinTheWindowSendEveryCardUp) {
    Lay({"9D AS", "QD 2S", "KC AH", "KS", "QH", "QS", "KD", "JD"}, "- - - -");
    const vt::Vec2 background = Pixel({0, -200});
    struct Gap {
        float seconds;
        bool collects;
    };
    for (const Gap gap : {Gap{0.35f, false}, Gap{0.25f, true}}) {
        SCOPED_TRACE(gap.seconds);
        Tap(background);
        Seconds(gap.seconds - 2.f / 60);
        Tap(background);
        EXPECT_EQ(table->tagForCheckCollection, gap.collects);
        Seconds(1);
    }
    // One card every 0.08 s, each its own record: the ace of spades, its 2, the ace of hearts.
    EXPECT_EQ(FoundationsText(), "2S AH - -");
    EXPECT_EQ(table->Model().Records().size(), 3u);
    EXPECT_EQ(Score(), 30);
    EXPECT_FALSE(table->View().maskForDealCard->ActiveSelf());
    ExpectSettled();
}

}  // namespace
