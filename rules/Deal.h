#pragma once
// The numbered deal: a deal number seeds a fixed linear congruential shuffle, so the same
// number lays out the same cards on every device.
#include <array>
#include <cstdint>
#include <span>

#include "rules/Cards.h"
#include "rules/Position.h"

namespace vantile::rules {

using Deck = std::array<Card, kDeckSize>;

// The new deck: number by number from the ace, within a number clubs, diamonds, hearts, spades.
// Index 0 is the ace of clubs, 3 the ace of spades, 51 the king of spades.
Deck InitialCards();

// The shuffle's draw: entry i is the index in the new deck of the card dealt at step i. The
// deal number is taken as its unsigned 32-bit pattern, so negative numbers are valid seeds.
std::array<std::uint8_t, kDeckSize> WashOrder(std::int32_t dealNumber);

// The shuffled deck, in the order kept as the restart list: entry k is the card dealt at
// step 51 - k (the deal takes cards from the end).
Deck WashCards(std::int32_t dealNumber);

// Lays a shuffled deck out: step i takes the deck's last remaining card to column i mod 8, so the
// first four columns get seven cards and the others six. Free cells and foundations are empty.
Position DealCards(std::span<const Card, kDeckSize> washed);

inline Position DealPosition(std::int32_t dealNumber) { return DealCards(WashCards(dealNumber)); }

// The deal as text: eight lines, column by column from the first card to the exposed card, cards
// as short names separated by single spaces. Writes kDealTextSize characters at out and returns
// the position after them.
inline constexpr int kDealTextSize = kDeckSize * 2 + (kDeckSize - kColumnCount) + kColumnCount;
char* WriteDealText(std::int32_t dealNumber, char* out);

}  // namespace vantile::rules
