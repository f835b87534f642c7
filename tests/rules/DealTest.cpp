/*
 * Checks that a deal number gives the same layout by every route: the dealt table, the written
 * text, the raw shuffle order and the saved restart list. The shuffle is compared with a second
 * implementation kept in this test, and known deals pin down the final card positions. Cards are
 * dealt across the columns, so step s lands in column s mod 8 at row s / 8.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <climits>
#include <cstdint>

#include "rules/Deal.h"
#include "rules/Snapshot.h"
#include "tests/rules/RulesTestUtil.h"

namespace vantile::rules {
namespace {

std::string Row(const Position& table, int row) {
    std::string s;
    for (int c = 0; c < kColumnCount; ++c) {
        // Columns differ in length, so the last row of a deal has cards in the first four columns
        // only.
        if (row >= table.Columns[c].size()) continue;
        if (!s.empty()) s += ' ';
        s += ShortName(table.Columns[c][row]);
    }
    return s;
}

TEST(DealTest, KnownDealsLayOutTheirCards) {
    Position deal1 = DealPosition(1);
    const char* rows[] = {"JD 2D 9H JC 5D 7H 7C 5H",
                          "KD KC 9S 5S AD QC KH 3H",
                          "2S KS 9D QD JS AS AH 3C",
                          "4C 5C TS QH 4H AC 4D 7S",
                          "3S TD 4S TH 8H 2C JH 7D",
                          "6D 8S 8D QS 6C 3D 8C TC",
                          "6S 9C 2H 6H"};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(Row(deal1, r), rows[r]) << "row " << r;
    EXPECT_EQ(Row(DealPosition(617), 0), "7D AD 5C 3S 5S 8C 2D AH");
    EXPECT_EQ(Row(DealPosition(0), 0), "TH 5H KS TC 6S AC TS 6C");
}

// The shuffle written out with 64-bit arithmetic and an explicit modulus, independent of how the
// library keeps its 32-bit state.
std::array<int, 52> ReferenceOrder(std::uint32_t seed) {
    std::array<int, 52> pool, out;
    for (int i = 0; i < 52; ++i) pool[i] = i;
    std::uint64_t state = seed;
    for (int i = 0; i < 52; ++i) {
        // The state stays below 2^32, so the product fits easily in 64 bits. For seed 1 the first
        // state is 2745024; divided by 65536 that is 41, and entry 41 of the new deck is the JD,
        // the first card of deal 1.
        state = (state * 214013 + 2531011) % 4294967296ull;
        int j = static_cast<int>(((state / 65536) % 32768) % static_cast<std::uint64_t>(52 - i));
        out[i] = pool[j];
        // The last entry still in the pool fills the gap, so the live entries stay in front and
        // the next step draws from one fewer.
        pool[j] = pool[51 - i];
    }
    return out;
}

TEST(DealTest, TextListsEachColumnFromItsFirstCard) {
    char buffer[kDealTextSize];
    std::string text(buffer, WriteDealText(1, buffer));
    EXPECT_EQ(text.size(), static_cast<std::size_t>(kDealTextSize));
    EXPECT_EQ(text.substr(0, text.find('\n')), "JD KD 2S 4C 3S 6D 6S");
    // The search starts before the final newline, otherwise it would find that one and return an
    // empty last line.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), "5H 3H 3C 7S 7D TC\n");
}

TEST(DealTest, NegativeNumbersAreTheir32BitPattern) {
    struct Case {
        std::int32_t number;
        std::uint32_t pattern;
    };
    for (Case c : {Case{-1, 4294967295u}, Case{INT_MIN, 2147483648u}, Case{-617, 4294966679u},
                   Case{INT_MAX, 2147483647u}, Case{1000000, 1000000u}}) {
        auto order = WashOrder(c.number);
        auto expected = ReferenceOrder(c.pattern);
        for (int i = 0; i < 52; ++i) ASSERT_EQ(order[i], expected[i]) << c.number << " step " << i;
    }
    EXPECT_NE(DealPosition(-1), DealPosition(1));
}

TEST(DealTest, EveryDealHoldsTheDeckInSevensAndSixes) {
    for (std::int32_t n : {0, 1, 2, 617, 11982, 999999, -1, INT_MIN, INT_MAX}) {
        Position table = DealPosition(n);
        std::bitset<52> seen;
        for (int c = 0; c < kColumnCount; ++c) {
            EXPECT_EQ(table.Columns[c].size(), c < 4 ? 7 : 6) << "deal " << n << " column " << c;
            for (Card card : table.Columns[c]) {
                // The check must stop the test here, since an invalid card has no index that could
                // be used in the bitset.
                ASSERT_TRUE(card.Valid());
                seen[card.Index()] = true;
            }
        }
        // The column sizes add up to 4 * 7 + 4 * 6 = 52, so with every bit set no card can appear
        // twice.
        EXPECT_TRUE(seen.all()) << "deal " << n;
        EXPECT_EQ(table.EmptyTempCells(), 4);
        EXPECT_EQ(table.Foundations, (std::array<Card, 4>{}));
    }
}

TEST(DealTest, NewDeckRunsByNumberThenClubsDiamondsHeartsSpades) {
    Deck deck = InitialCards();
    EXPECT_EQ(deck[0], Card(Suit::Club, 1));
    EXPECT_EQ(deck[1], Card(Suit::Diamond, 1));
    EXPECT_EQ(deck[3], Card(Suit::Spade, 1));
    EXPECT_EQ(deck[4], Card(Suit::Club, 2));
    EXPECT_EQ(deck[51], Card(Suit::Spade, 13));
}

TEST(DealTest, RestartListLaysOutTheSameDeal) {
    for (std::int32_t n : {1, 617, -5, 123456}) {
        Deck washed = WashCards(n);
        Position dealt = DealPosition(n);
        // Entry k is the card dealt at step 51 - k, which lands in column (51 - k) mod 8.
        for (int k = 0; k < 52; ++k) {
            // The washed list runs backwards: entry 51 is dealt first, to the top of column 0, and
            // entry 0 last, to column 3, row 6.
            int step = 51 - k;
            EXPECT_EQ(washed[k], dealt.Columns[step % 8][step / 8]) << "deal " << n << " entry " << k;
        }
        std::string text = PokerCardsForRestartListToString(washed);
        auto restored = StringToPokerCardsForRestartList(text);
        ASSERT_TRUE(restored);
        // This has to hold before the copy below, which writes into an array of exactly 52 cards.
        ASSERT_TRUE(IsValidRestartList(*restored));
        std::array<Card, 52> deck;
        std::copy(restored->begin(), restored->end(), deck.begin());
        EXPECT_EQ(DealCards(deck), dealt) << "deal " << n;
    }
}

}  // namespace
}  // namespace vantile::rules
