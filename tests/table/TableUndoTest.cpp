// Undo: every kind of move taken back by the undo button, the cards flying back to where they
// were with the score each reversal gives back; the cool-down, the button's states, records that
// do not fit the table, a solved position coming back, and a game walked back to its deal.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/MoveScript.h"
#include "tests/table/TableMovesSupport.h"
#include "tests/table/TableSolver.h"

using namespace vantile;

namespace {

class TableUndoTest : public testsupport::MovesFixture {
protected:
    void PressUndo() { Tap(vt::UiSystem::LocalToScreen(table->View().btnPopStep->GetNode(), {})); }
    // What the player sees of every place, with every card's position.
    std::string Picture() const {
        std::string s;
        auto add = [&s](const PokerCard* card) {
            const vt::Vec3 p = card->ViewPosition();
            s += rules::ShortName(card->Value()) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                 std::to_string(static_cast<int>(p.y)) + (card->Masked() ? "g " : " ");
        };
        for (int c = 0; c < 8; ++c) {
            for (const PokerCard* card : table->DealCardsTotalList[c]) add(card);
            s += "|";
        }
        for (const PokerCard* card : table->TempAreaPokerCards)
            if (card) add(card);
        s += "|";
        for (const auto& foundation : table->CollectionCardsTotalList)
            for (const PokerCard* card : foundation) add(card);
        return s;
    }
};

struct UndoCase {
    const char* name;
    // The card pressed: a column and its row (-1 the exposed card), or a cell or a foundation.
    int from;
    int row;
    int to;
    int moveScore;  // what the move scored
};

TEST_F(TableUndoTest, EachKindOfMoveIsTakenBackWithItsScore) {
    // Column 0 ends in a run of three that fits the 9 of clubs and an empty column; the 3 of
    // hearts fits the hearts foundation, whose 2 fits the 3 of clubs, as does the free cell's 2
    // of diamonds; the cell's 2 of spades fits the spades; the ace of spades may move between
    // empty foundations.
    // clang-format off
    const UndoCase cases[] = {
        {"run between columns", 0, 1, 1, 0},
        {"column to foundation", 2, -1, 9, 10},
        {"foundation to column", 9, 0, 3, -10},
        {"column to free cell", 2, -1, 13, 0},
        {"free cell to column", 12, 0, 3, 0},
        {"free cell to foundation", 14, 0, 8, 10},
        {"foundation to free cell", 9, 0, 15, -10},
        {"free cell to free cell", 12, 0, 15, 0},
        {"foundation to foundation", 8, 0, 10, 0},
        {"run into an empty column", 0, 1, 7, 0},
    };
    // clang-format on
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lay({"KS 8D 7C 6H", "9C", "KD 3H", "3C", "QS", "QH", "KC", ""}, "2D - 2S -", "AS 2H - -");
        const std::string before = Picture();
        PokerCard* card = rules::IsColumnPlace(c.from) ? At(c.from, c.row)
                          : rules::IsTempCellPlace(c.from)
                              ? table->TempAreaPokerCards[c.from - 12]
                              : table->CollectionCardsTotalList[c.from - 8].back();
        Drag(card, PlacePoint(c.to));
        ASSERT_EQ(table->Model().Records().size(), 1u);
        ASSERT_EQ(table->Model().Records()[0].To, c.to);
        EXPECT_EQ(Score(), c.moveScore);
        Rest();
        Seconds(0.25f);
        PressUndo();
        EXPECT_EQ(Score(), -5);
        EXPECT_EQ(Steps(), 2);
        EXPECT_TRUE(table->Model().Records().empty());
        EXPECT_EQ(Played("undo"), 1);
        EXPECT_FALSE(GameData::Instance().NoPopAction);
        Rest();
        EXPECT_EQ(Picture(), before);
        ExpectSettled();
        EXPECT_FALSE(table->View().btnPopStep->Interactable());
    }
}

TEST_F(TableUndoTest, AMagicMovePutsTheCardBackAtItsDepth) {
    // The 2 of hearts was taken from under two cards of column 0 by the magic charge.
    Lay({"KS 8D 7C 6H", "9C", "QD", "3C", "QS", "QH", "KC", "JD"}, "- - - -", "- 2H - -");
    testsupport::AddRecord(*table, {0, 9, 1, true, 1});
    table->SetBtnPopStepEnable();
    Seconds(0.25f);
    PressUndo();
    EXPECT_EQ(ColumnText(0), "KS 2H 8D 7C 6H");
    EXPECT_EQ(FoundationsText(), "- AH - -");
    EXPECT_EQ(Score(), -15);
    Rest();
    const float spacing = table->DealAreaShowSpaceList[0];
    for (int row = 0; row < 5; ++row)
        EXPECT_FLOAT_EQ(At(0, row)->ViewPosition().y, table->dealCardsPosition.y - spacing * row);
    EXPECT_EQ(At(0, 1)->GetNode()->SiblingIndex(), 1);
    ExpectSettled();
}

TEST_F(TableUndoTest, UndosKeepTheirDistanceAndTheButtonFollowsTheHistory) {
    Lay({"KS 8D 7C 6H", "9C", "KD 2H", "3C", "QS", "QH", "KC", "JD"});
    EXPECT_FALSE(table->View().btnPopStep->Interactable());
    EXPECT_EQ(table->View().btnPopStepText->GetColor(),
              vt::Color::White() * table->View().btnPopStep->disabledTint);
    Drag(At(2), PlacePoint(3));
    Rest();
    Drag(At(0, 1), PlacePoint(1));
    EXPECT_TRUE(table->View().btnPopStep->Interactable());
    EXPECT_EQ(table->View().btnPopStepText->GetColor(), vt::Color::White());
    Rest();
    Seconds(0.25f);
    // Two presses 0.1 s apart take back one move.
    PressUndo();
    Seconds(0.1f);
    PressUndo();
    EXPECT_EQ(table->Model().Records().size(), 1u);
    EXPECT_EQ(Steps(), 3);
    EXPECT_TRUE(table->View().btnPopStep->Interactable());
    Seconds(0.25f);
    PressUndo();
    EXPECT_TRUE(table->Model().Records().empty());
    EXPECT_EQ(Steps(), 4);
    EXPECT_FALSE(table->View().btnPopStep->Interactable());
    EXPECT_EQ(table->View().btnPopStepText->GetColor(),
              vt::Color::White() * table->View().btnPopStep->disabledTint);
}

TEST_F(TableUndoTest, ARecordThatDoesNotFitTheTableIsLoggedAndDropped) {
    Lay({"KS 8D 7C 6H", "9C", "KD 2H", "3C", "QS", "QH", "KC", "JD"}, "5S - - -");
    const std::string before = Picture();
    // From a free cell that is not empty, and into a free cell that is.
    testsupport::AddRecord(*table, {12, 3, 1, false, -1});
    testsupport::AddRecord(*table, {0, 13, 1, false, -1});
    table->SetBtnPopStepEnable();
    vt::LogCapture log;
    Seconds(0.25f);
    PressUndo();
    EXPECT_TRUE(log.Contains("TempArea PokerCard is null. 0_13_1_False_-1", vt::LogLevel::Error));
    Seconds(0.25f);
    PressUndo();
    EXPECT_TRUE(log.Contains("Error, 12_3_1_False_-1", vt::LogLevel::Error));
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Score(), -10);
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Played("undo"), 2);
    EXPECT_TRUE(table->Model().Records().empty());
}

TEST_F(TableUndoTest, ACollectedCardTakenBackFromASolvedPositionGoesUpAgain) {
    Lay({"KS QS JS TS 9S 8S 7S", "6S 5S 4S 3S 2S", "KH QH JH TH 9H 8H 7H", "6H 5H 4H 3H 2H AH",
         "KC QC JC TC 9C 8C 7C", "6C 5C 4C 3C 2C AC", "KD QD JD TD 9D 8D 7D", "6D 5D 4D 3D 2D AD"},
        "AS - - -");
    // The ace of spades up: solved, the caption, and collect-all takes two cards...
    Drag(table->TempAreaPokerCards[0], PlacePoint(8));
    Seconds(0.5f + 0.25f);
    ASSERT_GE(table->Model().Records().size(), 2u);
    // ... and undo takes back one collected card at a time; the position is still solved, so it
    // goes up again once the caption has faded in.
    PressUndo();
    EXPECT_EQ(Played("undo"), 1);
    EXPECT_TRUE(table->AutoCompletePending());
    Seconds(6);
    EXPECT_TRUE(table->GameOver);
    for (const auto& foundation : table->CollectionCardsTotalList) EXPECT_EQ(foundation.size(), 13u);
    // Won: undo does nothing.
    const int steps = Steps();
    PressUndo();
    EXPECT_EQ(Steps(), steps);
}

TEST_F(TableUndoTest, AnUndoStopsTheSafeCardsGoingUp) {
    CommonSetting::Instance().QuickPlay = true;
    // After the 8 of spades goes into a cell, both aces and then the 2 of hearts would go up.
    Lay({"9D AS", "KS 2H", "QD AH", "KH", "QC", "QS", "KC", "JD 8S"});
    Drag(At(7), PlacePoint(15));
    Seconds(0.2f);
    ASSERT_EQ(table->Model().Records().size(), 2u);
    PressUndo();
    Seconds(1);
    // The ace of spades is back down and stays there; nothing else went up.
    EXPECT_EQ(ColumnText(0), "9D AS");
    EXPECT_EQ(FoundationsText(), "- - - -");
    EXPECT_EQ(table->Model().Records().size(), 1u);
    EXPECT_FALSE(table->View().maskForDealCard->ActiveSelf());
    ExpectSettled();
}

TEST_F(TableUndoTest, UndoWalksAGameBackToItsDeal) {
    auto line = testsupport::TableSolver().Solve(rules::DealPosition(1));
    ASSERT_TRUE(line.has_value());
    line->resize(40);
    table->StartChosenGame(1);
    Frame();
    for (int i = 0; i < 300 && GameData::Instance().state != GameState::Playing; ++i) Frame();
    Rest();
    const std::string deal = Picture();
    auto* script = vt::Node::Create("MoveScript")->AddComponent<MoveScript>();
    script->Play(*line, 1, false);
    for (int i = 0; i < 20000 && !script->Finished(); ++i) Frame();
    ASSERT_FALSE(script->Refused()) << script->Message();
    Rest();
    const int made = static_cast<int>(table->Model().Records().size());
    EXPECT_EQ(made, 40);
    for (int i = 0; i < made; ++i) {
        PressUndo();
        Seconds(0.25f);
    }
    Rest();
    EXPECT_TRUE(table->Model().Records().empty());
    EXPECT_EQ(Picture(), deal);
    EXPECT_EQ(Steps(), 2 * made);
    EXPECT_EQ(Score(), -5 * made);
    EXPECT_FALSE(table->View().btnPopStep->Interactable());
    ExpectSettled();
}

}  // namespace
