/*
 * Builds a starting table from a deal number in three stages: the ordered deck, a draw order
 * computed from the number alone, and the layout into columns. WashCards stores the draw order
 * backwards and DealCards reads its deck from the end, so the two reversals cancel out.
 * WriteDealText skips the deck and the table, so its step-to-column rule must stay equal to the
 * one in DealCards.
 */
#include "rules/Deal.h"

namespace vantile::rules {
namespace {
// The new deck's suit order within one number.
constexpr Suit kDeckSuits[kSuitCount] = {Suit::Club, Suit::Diamond, Suit::Heart, Suit::Spade};
}  // namespace

Deck InitialCards() {
    Deck deck;
    for (int k = 0; k < kDeckSize; ++k) deck[k] = Card(kDeckSuits[k % 4], k / 4 + 1);
    return deck;
}

std::array<std::uint8_t, kDeckSize> WashOrder(std::int32_t dealNumber) {
    std::array<std::uint8_t, kDeckSize> pool;
    for (int i = 0; i < kDeckSize; ++i) pool[i] = static_cast<std::uint8_t>(i);
    std::array<std::uint8_t, kDeckSize> out;
    std::uint32_t state = static_cast<std::uint32_t>(dealNumber);
    for (int i = 0; i < kDeckSize; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, as the generator needs. For deal 1 the first
        // state is 2745024, so r is 41 and step 0 draws pool[41], the jack of diamonds.
        state = state * 214013u + 2531011u;
        std::uint32_t r = (state >> 16) & 0x7FFFu;
        std::uint32_t j = r % static_cast<std::uint32_t>(kDeckSize - i);
        out[i] = pool[j];
        // The last undrawn entry fills the hole, so no card can be drawn twice.
        pool[j] = pool[kDeckSize - 1 - i];
    }
    return out;
}

Deck WashCards(std::int32_t dealNumber) {
    static const Deck initial = InitialCards();
    auto out = WashOrder(dealNumber);
    Deck washed;
    for (int k = 0; k < kDeckSize; ++k) washed[k] = initial[out[kDeckSize - 1 - k]];
    return washed;
}

char* WriteDealText(std::int32_t dealNumber, char* out) {
    static const Deck initial = InitialCards();
    auto order = WashOrder(dealNumber);
    // Step i of the deal lands in column i mod 8, so column c holds steps c, c + 8, ...
    for (int c = 0; c < kColumnCount; ++c) {
        for (int i = c; i < kDeckSize; i += kColumnCount) {
            if (i != c) *out++ = ' ';
            out = WriteShortName(initial[order[i]], out);
        }
        *out++ = '\n';
    }
    return out;
}

Position DealCards(std::span<const Card, kDeckSize> washed) {
    Position table;
    for (int i = 0; i < kDeckSize; ++i) table.Columns[i % kColumnCount].push_back(washed[kDeckSize - 1 - i]);
    return table;
}

}  // namespace vantile::rules
