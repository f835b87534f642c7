// The numbered deal laid out by the table: the cards, their places and containers, the restart
// list and the deal's timing.
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "table/CardInput.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class TableDealTest : public testsupport::TableFixture {};

// The first row of a deal: the first card of each column.
std::vector<rules::Card> FirstRow(const NewGamePage& t) {
    std::vector<rules::Card> row;
    for (const auto& column : t.DealCardsTotalList) {
        row.push_back(column.empty() ? rules::Card() : column[0]->Value());
    }
    return row;
}

TEST_F(TableDealTest, DealsLayOutTheNumberedCardsColumnByColumn) {
    SettleStart();
    struct Case {
        int deal;
        std::vector<rules::Card> firstRow;
    };
    const std::vector<Case> cases = {
        {1, Cards({"JD", "2D", "9H", "JC", "5D", "7H", "7C", "5H"})},
        {617, Cards({"7D", "AD", "5C", "3S", "5S", "8C", "2D", "AH"})},
        {0, Cards({"TH", "5H", "KS", "TC", "6S", "AC", "TS", "6C"})},
        // A negative number is its 32-bit pattern: the same cards as the rules' own deal.
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("deal " + std::to_string(c.deal));
        DealAndWait(c.deal);
        if (!c.firstRow.empty()) {
            EXPECT_EQ(FirstRow(*table), c.firstRow);
        }
        const rules::Position expected = rules::DealPosition(c.deal);
        for (int col = 0; col < rules::kColumnCount; ++col) {
            const auto& cards = table->DealCardsTotalList[col];
            ASSERT_EQ(cards.size(), col < 4 ? 7u : 6u);
            EXPECT_EQ(ColumnValues(col),
                      std::vector<rules::Card>(expected.Columns[col].begin(), expected.Columns[col].end()));
            for (size_t row = 0; row < cards.size(); ++row) {
                PokerCard* card = cards[row];
                EXPECT_EQ(card->CardColumn(), col);
                EXPECT_EQ(card->GetNode()->Parent(), table->View().DealAreaStorageTransforms[col]);
                const vt::Vec3 slot{-311.f + 89.f * col, 360.f - 40.f * row, 0};
                EXPECT_TRUE(vt::Vec3::Near(card->ViewPosition(), slot)) << col << "/" << row;
                EXPECT_TRUE(vt::Vec3::Near(card->TargetPosition, slot));
            }
        }
        EXPECT_TRUE(table->washedCardsList.empty());
        EXPECT_TRUE(table->initialCardsList.empty());
        EXPECT_TRUE(table->View().WashCardsStorageTransform->ChildCount() == 0);
        EXPECT_EQ(table->View().DealCardsStorageTransform->ChildCount(), 0u);
    }
    // Deal 1 in full, row by row (T = ten).
    const std::vector<std::vector<rules::Card>> deal1Rows = {
        Cards({"JD", "2D", "9H", "JC", "5D", "7H", "7C", "5H"}),
        Cards({"KD", "KC", "9S", "5S", "AD", "QC", "KH", "3H"}),
        Cards({"2S", "KS", "9D", "QD", "JS", "AS", "AH", "3C"}),
        Cards({"4C", "5C", "TS", "QH", "4H", "AC", "4D", "7S"}),
        Cards({"3S", "TD", "4S", "TH", "8H", "2C", "JH", "7D"}),
        Cards({"6D", "8S", "8D", "QS", "6C", "3D", "8C", "TC"}),
        Cards({"6S", "9C", "2H", "6H"}),
    };
    DealAndWait(1);
    for (size_t row = 0; row < deal1Rows.size(); ++row)
        for (size_t col = 0; col < deal1Rows[row].size(); ++col)
            EXPECT_EQ(table->DealCardsTotalList[col][row]->Value(), deal1Rows[row][col]) << row << "/" << col;
}

TEST_F(TableDealTest, TheRestartListHoldsTheDealBackwardsAndLaysOutTheSameDeal) {
    SettleStart();
    DealAndWait(617);
    // Step i of the deal went to column i mod 8, row i / 8.
    const auto& restart = GameData::Instance().PokerCardsListForRestart;
    ASSERT_EQ(restart.size(), 52u);
    for (int k = 0; k < 52; ++k) {
        const int step = 51 - k;
        EXPECT_EQ(restart[k], table->DealCardsTotalList[step % 8][step / 8]->Value()) << k;
    }
    std::vector<std::vector<rules::Card>> before;
    for (int c = 0; c < 8; ++c) before.push_back(ColumnValues(c));

    // Restarting uses the list, not the number: a changed number still replays the same deal.
    GameData::Instance().RandomNumber = 5;
    table->StartRestartGame();
    EXPECT_EQ(table->washedCardsList.size(), 52u);
    for (int i = 0; i < 200 && GameData::Instance().state != GameState::Playing; ++i) Frame();
    for (int c = 0; c < 8; ++c) EXPECT_EQ(ColumnValues(c), before[c]) << c;
    EXPECT_EQ(GameData::Instance().steps, 0);

    // A damaged list is refused with a warning, and the deal number is shuffled again.
    GameData::Instance().PokerCardsListForRestart.assign(52, rules::Card(rules::Suit::Heart, 1));
    GameData::Instance().RandomNumber = 617;
    vt::LogCapture log;
    table->StartRestartGame();
    for (int i = 0; i < 200 && GameData::Instance().state != GameState::Playing; ++i) Frame();
    EXPECT_TRUE(log.Contains("restart list", vt::LogLevel::Warning));
    for (int c = 0; c < 8; ++c) EXPECT_EQ(ColumnValues(c), before[c]) << c;
}

TEST_F(TableDealTest, TheLastCardLandsAt156SecondsAndTheTableIsPlayableTheFrameAfter) {
    SettleStart();
    table->StartChosenGame(1);
    EXPECT_TRUE(table->View().maskForDealCard->ActiveSelf());
    EXPECT_EQ(table->washedCardsList.size(), 52u);
    for (PokerCard* card : table->washedCardsList) EXPECT_EQ(card->CardColumn(), rules::kDeckPlace);

    Frame();  // the deal starts: every card gets its flight at once
    ASSERT_EQ(GameData::Instance().state, GameState::Start);
    EXPECT_TRUE(table->washedCardsList.empty());
    EXPECT_NEAR(table->dealCardTime, 1.56f - 1 / 60.f, 1e-4f);
    // The 52nd card goes to column 3, row 6; its drag reporter is off during the deal.
    PokerCard* last = table->DealCardsTotalList[3].back();
    EXPECT_FALSE(last->DragController->IsEnable);
    auto landed = [&] { return last->GetNode()->Parent() == table->View().DealAreaStorageTransforms[3]; };

    // 93 frames after the start are 1.55 s: still flying. The 94th ends at 1.567 s.
    Frame(92);
    EXPECT_FALSE(landed());
    EXPECT_TRUE(table->DealCardsTotalList[3][5]->GetNode()->Parent() ==
                table->View().DealAreaStorageTransforms[3]);
    Frame();
    EXPECT_TRUE(landed());
    EXPECT_EQ(GameData::Instance().state, GameState::Start);
    EXPECT_TRUE(table->View().maskForDealCard->ActiveSelf());
    Frame();
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_FALSE(table->View().maskForDealCard->ActiveSelf());
    // The masks were refreshed by the last card: the exposed cards are untinted, deal 1's JD
    // at the top of column 0 is grey.
    EXPECT_FALSE(table->DealCardsTotalList[0].back()->Masked());
    EXPECT_TRUE(table->DealCardsTotalList[0].front()->Masked());
    // Rotation comes back half a second later.
    EXPECT_FALSE(vt::Screen::Instance().autorotateToLandscapeLeft);
    Seconds(0.6f);
    EXPECT_TRUE(vt::Screen::Instance().autorotateToLandscapeLeft);
}

TEST_F(TableDealTest, ShufflingAndDealingNeedTheWholeDeck) {
    SettleStart();
    // Fewer than 52 cards: the shuffle and the deal do nothing.
    table->InitialCards();
    PokerCard* extra = table->initialCardsList.back();
    table->initialCardsList.pop_back();
    vt::Node::Destroy(extra->GetNode());
    table->WashCards();
    EXPECT_TRUE(table->washedCardsList.empty());
    EXPECT_EQ(table->initialCardsList.size(), 51u);
    table->washedCardsList = table->initialCardsList;
    table->initialCardsList.clear();
    table->DealCards();
    for (const auto& column : table->DealCardsTotalList) EXPECT_TRUE(column.empty());
    EXPECT_EQ(table->washedCardsList.size(), 51u);
    // Two starts in one frame leave one deck, which deals.
    table->StartChosenGame(3);
    table->StartChosenGame(4);
    EXPECT_EQ(table->washedCardsList.size(), 52u);
    Frame(120);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    const rules::Position four = rules::DealPosition(4);
    EXPECT_EQ(ColumnValues(0), std::vector<rules::Card>(four.Columns[0].begin(), four.Columns[0].end()));
}

TEST_F(TableDealTest, CardMovesShakesAndNudges) {
    SettleStart();
    DealAndWait(1);
    PokerCard* card = table->DealCardsTotalList[0].back();
    const vt::Vec3 home = card->ViewPosition();

    // A second shake while one runs does nothing: the first ends after its four legs of 0.05 s
    // with the card exactly where it was (a restarted shake would still be running).
    card->ShakeCard();
    Frame(3);
    EXPECT_NE(card->ViewPosition(), home);
    card->ShakeCard();
    Frame(10);
    EXPECT_FALSE(card->shakeornot);
    EXPECT_EQ(card->ViewPosition(), home);

    // A move completes the running one first; the press reporter is off while flying and the
    // card joins its place's container on arrival, drawn at the index asked for.
    const vt::Vec3 a{0, 0, 0}, b{100, -100, 0};
    card->MoveTo(a, 0, 0.2f, 0, false);
    Frame(2);
    EXPECT_FALSE(card->CardBgBtn->IsEnable);
    card->SetCardColumn(5);
    card->MoveTo(b, 0, 0.15f, 0, true, 0);
    EXPECT_EQ(card->CurrentPosition(), a);  // the first move was completed
    Seconds(0.2f);
    EXPECT_EQ(card->CurrentPosition(), b);
    EXPECT_TRUE(card->CardBgBtn->IsEnable);
    EXPECT_EQ(card->GetNode()->Parent(), table->View().DealAreaStorageTransforms[5]);
    EXPECT_EQ(card->GetNode()->SiblingIndex(), 0);
    // After arriving it was drawn 1% larger for one frame, then at its scale again.
    EXPECT_EQ(card->GetNode()->LocalScale(), vt::Vec2(1, 1));
    card->MoveTo(a, 0, 0.05f, 0, false);
    int nudged = 0;
    for (int i = 0; i < 8; ++i) {
        Frame();
        if (card->GetNode()->LocalScale().x > 1.005f) ++nudged;
    }
    EXPECT_EQ(nudged, 1);
    EXPECT_EQ(card->GetNode()->LocalScale(), vt::Vec2(1, 1));
}

TEST_F(TableDealTest, CardFacesFollowTheChosenSetAndSizesTheOrientation) {
    SettleStart();
    PokerCard* card = table->MakeCard(table->View().WashCardsStorageTransform, rules::Suit::Heart, 12);
    EXPECT_EQ(card->GetNode()->Name(), "Heart12");
    EXPECT_EQ(card->SuitColor, rules::SuitColor::Red);
    EXPECT_EQ(card->CardColumn(), rules::kDeckPlace);
    EXPECT_FALSE(card->IsBack);
    EXPECT_EQ(card->CardBgTransform->Size(), PokerCard::SmallFaceSize);
    card->SetCardSize(true);
    EXPECT_EQ(card->CardShadowSprite->GetNode()->Size(), PokerCard::BigShadowSize);
    EXPECT_FALSE(card->CardShadowSprite->GetNode()->ActiveSelf());
    card->ShowShadow(true);
    EXPECT_FALSE(card->CardShadowSprite->GetNode()->ActiveSelf());
    card->ShowMask(true);
    EXPECT_EQ(card->CardBgSprite->GetColor(), PokerCard::CardGray);
    // A theme's face wins over the face set when a theme is chosen.
    int asked = 0;
    std::string name;
    TableServices::Get().themeCardFace = [&](const std::string& n) {
        ++asked;
        name = n;
        return vt::SpritePtr();
    };
    CommonSetting::Instance().ThemeIndex = 2;
    card->RefreshCardFace();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(name, "Heart12");
    CommonSetting::Instance().ThemeIndex = -1;
}

}  // namespace
