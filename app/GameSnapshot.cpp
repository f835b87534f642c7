/*
 * Turns cards, restart entries and moves into short texts and back. Each writer joins its fields
 * in a fixed order, and its reader splits on the same separator, parses field by field and builds
 * the struct only once the required parts are good, so a caller gets a whole value or nothing.
 * There is no shared state, but a change to a writer's field order needs the same change in its
 * reader.
 */
#include "app/GameSnapshot.h"

#include "app/TextForm.h"

namespace vantile {
namespace {
constexpr const char* kSuitNames[] = {"Spade", "Heart", "Club", "Diamond"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

// The range check keeps the index inside the table; a number outside 0-3 is written as "Spade".
const char* SnapshotSuitName(int suit) {
    return suit >= 0 && suit < 4 ? kSuitNames[suit] : "Spade";
}

// A number is tried first, and one out of range is refused at once: "2" gives 2, "4" gives nothing
// and is never compared with the names.
std::optional<int> ParseSnapshotSuit(std::string_view text) {
    if (auto n = textform::ParseInt(text)) {
        if (*n >= 0 && *n < 4) return n;
        return std::nullopt;
    }
    // Outer spaces are dropped before the names are compared, so " heart " gives 1.
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    for (int i = 0; i < 4; ++i)
        if (EqualsIgnoreCase(s, kSuitNames[i])) return i;
    return std::nullopt;
}

// The suit goes out as a number here, unlike the restart entries, which write its name;
// ParseSnapshotSuit reads both forms.
std::string PokerCardOptions::ToString() const {
    using textform::FormatFloat;
    return std::to_string(Id) + "_" + std::to_string(CardSuit) + "_" + std::to_string(CardNumber) +
           "_" + std::to_string(CardColumn) + "_" + textform::BoolText(Isback) + "_" +
           FormatFloat(CardPosition.x) + "_" + FormatFloat(CardPosition.y) + "_" +
           FormatFloat(CardPosition.z);
}

std::optional<PokerCardOptions> PokerCardOptions::StringToPokerCard(std::string_view text) {
    const auto f = textform::Split(text, '_');
    if (f.size() != 8) return std::nullopt;
    auto id = textform::ParseInt(f[0]);
    auto suit = ParseSnapshotSuit(f[1]);
    auto number = textform::ParseInt(f[2]);
    auto column = textform::ParseInt(f[3]);
    auto back = textform::ParseBool(f[4]);
    auto x = textform::ParseFloat(f[5]);
    auto y = textform::ParseFloat(f[6]);
    auto z = textform::ParseFloat(f[7]);
    // One bad field refuses the whole card. The dereferences below rely on this check.
    if (!id || !suit || !number || !column || !back || !x || !y || !z) return std::nullopt;
    PokerCardOptions o;
    o.Id = *id;
    o.CardSuit = *suit;
    o.CardNumber = *number;
    o.CardColumn = *column;
    o.Isback = *back;
    o.CardPosition = {*x, *y, *z};
    return o;
}

std::string PokerCardsForRestart::ToString() const {
    return std::to_string(CardNumber) + "|" + SnapshotSuitName(CardSuit);
}

std::optional<PokerCardsForRestart> PokerCardsForRestart::StringToPokerCardsForRestart(
    std::string_view text, bool* malformed) {
    // Cleared before the first return, so an empty text reports false even when the caller's flag
    // was true.
    if (malformed) *malformed = false;
    if (text.empty()) return std::nullopt;
    const auto f = textform::Split(text, '|');
    // The size test guards both indexes: "12" has one field, so number and suit stay empty and the
    // text counts as malformed.
    auto number = f.size() == 2 ? textform::ParseInt(f[0]) : std::nullopt;
    auto suit = f.size() == 2 ? ParseSnapshotSuit(f[1]) : std::nullopt;
    if (!number || !suit) {
        if (malformed) *malformed = true;
        return std::nullopt;
    }
    return PokerCardsForRestart{*number, *suit};
}

std::string StepAction::ToString() const {
    return std::to_string(From) + "_" + std::to_string(To) + "_" + std::to_string(CardCount) + "_" +
           textform::BoolText(UseMagic) + "_" + std::to_string(MagicIndex);
}

std::optional<StepAction> StepAction::StringToStepAction(std::string_view text) {
    const auto f = textform::Split(text, '_');
    if (f.size() != 3 && f.size() != 5) return std::nullopt;
    auto from = textform::ParseInt(f[0]);
    auto to = textform::ParseInt(f[1]);
    auto count = textform::ParseInt(f[2]);
    if (!from || !to || !count) return std::nullopt;
    StepAction a;
    a.From = *from;
    a.To = *to;
    a.CardCount = *count;
    // A three-field move keeps the defaults, so "3_8_1" equals "3_8_1_False_-1".
    if (f.size() == 5) {
        auto magic = textform::ParseBool(f[3]);
        auto index = textform::ParseInt(f[4]);
        if (!magic || !index) return std::nullopt;
        a.UseMagic = *magic;
        a.MagicIndex = *index;
    }
    return a;
}

}  // namespace vantile
