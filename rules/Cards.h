#pragma once
// Card values: suit, colour and number, with their names and short text form ("JD", "TS").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantile::rules {

// Stored as integers in saved games: the values are fixed.
enum class Suit : std::uint8_t { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };
enum class SuitColor : std::uint8_t { Black = 0, Red = 1 };

inline constexpr int kSuitCount = 4;
inline constexpr int kAce = 1;
inline constexpr int kJack = 11;
inline constexpr int kQueen = 12;
inline constexpr int kKing = 13;
inline constexpr int kDeckSize = 52;

// Red exactly when the suit value with bit 1 cleared is non-zero (hearts, diamonds).
constexpr SuitColor ColorOf(Suit suit) {
    return (static_cast<int>(suit) & ~2) != 0 ? SuitColor::Red : SuitColor::Black;
}
constexpr bool IsValidSuit(int suit) { return suit >= 0 && suit < kSuitCount; }
constexpr bool IsValidNumber(int number) { return number >= kAce && number <= kKing; }

// One card value. CardNumber 0 means "no card" (an empty free cell or foundation).
struct Card {
    Suit CardSuit = Suit::Spade;
    std::int8_t CardNumber = 0;

    constexpr Card() = default;
    constexpr Card(Suit suit, int number) : CardSuit(suit), CardNumber(static_cast<std::int8_t>(number)) {}

    constexpr bool Empty() const { return CardNumber == 0; }
    constexpr bool Valid() const {
        return IsValidSuit(static_cast<int>(CardSuit)) && IsValidNumber(CardNumber);
    }
    constexpr SuitColor Color() const { return ColorOf(CardSuit); }
    // 0-51, one per card of the deck, for sets of cards.
    constexpr int Index() const { return static_cast<int>(CardSuit) * kKing + CardNumber - 1; }

    friend constexpr bool operator==(const Card&, const Card&) = default;
};

constexpr Card CardFromIndex(int index) { return Card(static_cast<Suit>(index / kKing), index % kKing + 1); }

// "Spade", "Heart", "Club", "Diamond": the names used in saved text and card view names.
const char* SuitName(Suit suit);
// A suit by name (any letter case) or by its number 0-3.
std::optional<Suit> ParseSuit(std::string_view text);

// Rank letter and suit letter: A 2-9 T J Q K and C D H S, for example "JD" or "TS".
std::string ShortName(Card card);
// Writes the two letters at out and returns the position after them.
char* WriteShortName(Card card, char* out);
// The reverse of ShortName; also takes "10" for the ten and lower-case letters.
std::optional<Card> ParseShortName(std::string_view text);

}  // namespace vantile::rules
