/*
 * Turns suits and cards into short text and back. The letter tables are indexed by suit value and
 * by card number less one, and both directions use the same tables, so they stay in step. Parsing
 * ignores letter case and reports failure as an empty optional, while writing marks a card that is
 * not valid with question marks.
 */
#include "rules/Cards.h"

#include "rules/TextFields.h"

namespace vantile::rules {
namespace {
constexpr const char* kSuitNames[kSuitCount] = {"Spade", "Heart", "Club", "Diamond"};
constexpr char kRankLetters[] = "A23456789TJQK";
// The order must follow the Suit values, as it must in the names above.
constexpr char kSuitLetters[kSuitCount] = {'S', 'H', 'C', 'D'};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}
}  // namespace

const char* SuitName(Suit suit) {
    int s = static_cast<int>(suit);
    return IsValidSuit(s) ? kSuitNames[s] : "?";
}

std::optional<Suit> ParseSuit(std::string_view textIn) {
    std::string_view trimmed = textIn;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.remove_suffix(1);
    for (int s = 0; s < kSuitCount; ++s)
        if (SameLetters(trimmed, kSuitNames[s])) return static_cast<Suit>(s);
    // Names are tried first, then the number: "2" gives Club, "4" gives nothing.
    if (auto n = text::ParseInt(trimmed); n && IsValidSuit(*n)) return static_cast<Suit>(*n);
    return std::nullopt;
}

// Writes exactly two characters and no terminator. The jack of diamonds has number 11, so it takes
// rank letter 10, 'J', then 'D'.
char* WriteShortName(Card card, char* out) {
    bool valid = card.Valid();
    *out++ = valid ? kRankLetters[card.CardNumber - 1] : '?';
    *out++ = valid ? kSuitLetters[static_cast<int>(card.CardSuit)] : '?';
    return out;
}

std::string ShortName(Card card) {
    char text[2];
    WriteShortName(card, text);
    return std::string(text, 2);
}

std::optional<Card> ParseShortName(std::string_view text) {
    // Three characters are let in for "10H" alone; with another two-character rank the number
    // stays 0 and the parse fails.
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    std::string_view rank = text.substr(0, text.size() - 1);
    int number = 0;
    if (rank == "10") {
        number = 10;
    } else if (rank.size() == 1) {
        // Stopping at kKing keeps the string's closing zero out of the comparison.
        for (int i = 0; i < kKing; ++i)
            if (kRankLetters[i] == Upper(rank[0])) number = i + 1;
    }
    if (number == 0) return std::nullopt;
    char suitLetter = Upper(text.back());
    for (int s = 0; s < kSuitCount; ++s)
        if (kSuitLetters[s] == suitLetter) return Card(static_cast<Suit>(s), number);
    return std::nullopt;
}

}  // namespace vantile::rules
