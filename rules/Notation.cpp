/*
 * Converts moves between text and place indexes. ParseNotationMoves cuts the text into words and
 * hands each to ParseNotationMove, which checks the form only and never sees a table, so a parsed
 * move may still be impossible in play. The first bad word ends the whole parse: the moves read so
 * far are dropped and its reason is left in error.
 */
#include "rules/Notation.h"

#include <cctype>

#include "rules/TextFields.h"

namespace vantile::rules {
namespace {

char PlaceChar(int place) {
    // Text counts columns from 1 and places count from 0, so place 0 is written 1 and place 7 is
    // written 8.
    if (IsColumnPlace(place)) return static_cast<char>('1' + place);
    if (IsTempCellPlace(place)) return static_cast<char>('a' + place - kFirstTempCell);
    if (place == kAnyFoundation) return 'h';
    // A specific foundation, place 8-11, also ends here, since h stands only for kAnyFoundation.
    return '?';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char first.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

int NotationPlace(char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= '1' && c <= '8') return c - '1';
    if (c >= 'a' && c <= 'd') return TempCellPlace(c - 'a');
    if (c == 'h') return kAnyFoundation;
    return kNoPlace;
}

std::string NotationMove::ToString() const {
    std::string text{PlaceChar(From), PlaceChar(To)};
    if (Count > 0) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string digits;
        // Digits come off the low end and go in at the front: 20 yields 4, then 1, and is written
        // 14.
        for (int n = Count; n > 0; n /= 16) digits.insert(digits.begin(), kHex[n % 16]);
        text += "v" + digits;
    }
    return text;
}

std::optional<NotationMove> ParseNotationMove(std::string_view text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<NotationMove> {
        if (error) *error = "move \"" + text::Excerpt(text) + "\": " + why;
        return std::nullopt;
    };
    if (text.size() < 2) return fail("a move is a source and a destination, like 26 or 3a");
    NotationMove move;
    move.From = NotationPlace(text[0]);
    move.To = NotationPlace(text[1]);
    if (move.From == kNoPlace || move.From == kAnyFoundation)
        return fail("the source must be a column 1-8 or a free cell a-d");
    if (move.To == kNoPlace) return fail("the destination must be a column 1-8, a free cell a-d or h");
    if (move.From == move.To) return fail("the source and the destination are the same place");
    // Count stays 0 here, which means that no number was given, not that no cards move.
    if (text.size() == 2) return move;
    if (text[2] != 'v' && text[2] != 'V') return fail("only \"v\" and a card count may follow");
    if (!IsColumnPlace(move.From) || !IsColumnPlace(move.To))
        return fail("a card count is given only for a move between columns");
    if (text.size() == 3) return fail("\"v\" needs the number of cards in hexadecimal");
    int count = 0;
    for (char c : text.substr(3)) {
        const int digit = HexDigit(c);
        if (digit < 0) return fail("the card count is not a hexadecimal number");
        count = count * 16 + digit;
        // Checking after every digit stops a long number before count can overflow: v34 is 52 and
        // passes, v35 is refused.
        if (count > kDeckSize) return fail("the card count is larger than a column can hold");
    }
    if (count < 1) return fail("the card count must be at least 1");
    move.Count = count;
    return move;
}

std::optional<std::vector<NotationMove>> ParseNotationMoves(std::string_view text, std::string* error) {
    std::vector<NotationMove> moves;
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !separator(text[end])) ++end;
        // Separators were skipped above, so the word has at least one character, and i moves
        // forward on each round.
        auto move = ParseNotationMove(text.substr(i, end - i), error);
        if (!move) return std::nullopt;
        moves.push_back(*move);
        i = end;
    }
    return moves;
}

}  // namespace vantile::rules
