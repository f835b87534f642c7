/*
 * Converts a game in progress to its stored texts and back, and decides whether a stored game fits
 * together. Writing goes from a position through MakeSnapshot to the list and free-cell texts.
 * Reading goes the other way in two stages: the parsers check only the form of the text, then
 * ValidateSnapshot checks ranges, places, duplicates, foundations and the undo history while it
 * builds the position. The separators are nested, "_" inside a card, "|" between cards and "&"
 * after a list, so a field must not contain one of them. The restart list has its own format, with
 * "|" inside an entry and "_" between entries.
 */
#include "rules/Snapshot.h"

#include <bitset>

#include "rules/TextFields.h"

namespace vantile::rules {
namespace {
// Columns come first, then foundations, so list 9 is foundation 1. The free cells are stored apart
// and have no list here.
constexpr int kSavedLists = kColumnCount + kFoundationCount;

// Here why must not be null, unlike the error pointers of the public readers. The integer parse
// after a failed ParseSuit only picks the message: a number that is no suit is out of range, other
// text is an unknown suit.
std::optional<Suit> ReadSuit(std::string_view field, std::string* why) {
    if (auto suit = ParseSuit(field)) return suit;
    if (auto n = text::ParseInt(field))
        *why = "suit " + std::to_string(*n) + " out of range";
    else
        *why = "unknown suit \"" + std::string(field) + "\"";
    return std::nullopt;
}

// "column 2, card 3" for messages about a saved card.
std::string Where(int list, int entry) {
    if (list < kColumnCount) return "column " + std::to_string(list) + ", card " + std::to_string(entry);
    if (list < kSavedLists)
        return "foundation " + std::to_string(list - kColumnCount) + ", card " + std::to_string(entry);
    return "list " + std::to_string(list) + ", card " + std::to_string(entry);
}

// Falls back to raw number and suit, such as "14/1", for a card that has no short name.
std::string CardName(const PokerCardOptions& o) {
    return o.ToCard().Valid()
               ? ShortName(o.ToCard())
               : std::to_string(o.CardNumber) + "/" + std::to_string(static_cast<int>(o.CardSuit));
}

// The range checks of one saved card that is listed under a place.
bool CheckCard(const PokerCardOptions& o, int place, const std::string& where, std::string* reason) {
    // The order matters: suit and number are checked before ShortName is used on the card, and the
    // place before PlaceName is used on it.
    int suit = static_cast<int>(o.CardSuit);
    if (!IsValidSuit(suit)) {
        *reason = where + ": suit " + std::to_string(suit) + " out of range";
        return false;
    }
    if (!IsValidNumber(o.CardNumber)) {
        *reason = where + ": number " + std::to_string(o.CardNumber) + " out of range";
        return false;
    }
    if (!IsTablePlace(o.CardColumn)) {
        *reason = where + ": place index " + std::to_string(o.CardColumn) + " out of range";
        return false;
    }
    // The place is stored twice, by the list and in the card itself, and the two must agree.
    if (o.CardColumn != place) {
        *reason = where + ": " + ShortName(o.ToCard()) + " is listed there but says it lies in " +
                  PlaceName(o.CardColumn);
        return false;
    }
    return true;
}
}  // namespace

std::string PokerCardOptions::ToString() const {
    return std::to_string(Id) + "_" + std::to_string(static_cast<int>(CardSuit)) + "_" +
           std::to_string(CardNumber) + "_" + std::to_string(CardColumn) + "_" + (Isback ? "True" : "False") +
           "_" + text::FormatFloat(CardPosition.x) + "_" + text::FormatFloat(CardPosition.y) + "_" +
           text::FormatFloat(CardPosition.z);
}

std::optional<PokerCardOptions> PokerCardOptions::StringToPokerCard(std::string_view textIn,
                                                                    std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PokerCardOptions> {
        if (error) *error = "card \"" + std::string(textIn) + "\": " + why;
        return std::nullopt;
    };
    // The eight fields are Id, suit, number, place, face-down flag, x, y and z. In
    // 3_1_7_2_False_-133_240_0 that is row 3, suit 1, number 7, column 2, face up.
    auto fields = text::Split(textIn, '_');
    if (fields.size() != 8) return fail("expected 8 fields");
    PokerCardOptions o;
    auto id = text::ParseInt(fields[0]);
    auto number = text::ParseInt(fields[2]);
    auto column = text::ParseInt(fields[3]);
    // Number and place only have to be integers here; their ranges are left to CheckCard, which
    // can say where on the table the card was listed.
    if (!id || !number || !column) return fail("not a number");
    std::string why;
    auto suit = ReadSuit(fields[1], &why);
    if (!suit) return fail(why);
    auto back = text::ParseBool(fields[4]);
    if (!back) return fail("the face-down flag is not True or False");
    auto x = text::ParseFloat(fields[5]);
    auto y = text::ParseFloat(fields[6]);
    auto z = text::ParseFloat(fields[7]);
    if (!x || !y || !z) return fail("the position is not three numbers");
    o.Id = *id;
    o.CardSuit = *suit;
    o.CardNumber = *number;
    o.CardColumn = *column;
    o.Isback = *back;
    o.CardPosition = {*x, *y, *z};
    return o;
}

std::string PokerCardsForRestartToString(Card card) {
    return std::to_string(card.CardNumber) + "|" + SuitName(card.CardSuit);
}

std::optional<Card> StringToPokerCardsForRestart(std::string_view textIn, std::string* error) {
    // Leaves error untouched, so a caller that has to tell "no entry" from a failure must test for
    // empty text itself, as the list reader does.
    if (textIn.empty()) return std::nullopt;
    auto fail = [&](const std::string& why) -> std::optional<Card> {
        if (error) *error = "restart entry \"" + std::string(textIn) + "\": " + why;
        return std::nullopt;
    };
    auto fields = text::Split(textIn, '|');
    if (fields.size() != 2) return fail("expected a number and a suit");
    auto number = text::ParseInt(fields[0]);
    if (!number) return fail("not a number");
    if (!IsValidNumber(*number)) return fail("number " + std::to_string(*number) + " out of range");
    std::string why;
    auto suit = ReadSuit(fields[1], &why);
    if (!suit) return fail(why);
    return Card(*suit, *number);
}

std::string PokerCardsForRestartListToString(std::span<const Card> cards) {
    std::string out;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) out += '_';
        out += PokerCardsForRestartToString(cards[i]);
    }
    return out;
}

std::optional<std::vector<Card>> StringToPokerCardsForRestartList(std::string_view textIn,
                                                                  std::string* error) {
    std::vector<Card> cards;
    // An empty text is an empty list, not a failure. Whether the list lays out a full deal is up
    // to IsValidRestartList.
    if (textIn.empty()) return cards;
    for (std::string_view part : text::Split(textIn, '_')) {
        // A doubled or trailing "_" is skipped. This also means that nullopt from the entry parser
        // below is a real failure.
        if (part.empty()) continue;
        auto card = StringToPokerCardsForRestart(part, error);
        if (!card) return std::nullopt;
        cards.push_back(*card);
    }
    return cards;
}

bool IsValidRestartList(std::span<const Card> cards, std::string* reason) {
    auto fail = [&](const std::string& why) {
        if (reason) *reason = "restart list: " + why;
        return false;
    };
    // With exactly 52 entries, the duplicate test below is enough to prove that no card is
    // missing.
    if (cards.size() != kDeckSize) return fail(std::to_string(cards.size()) + " cards instead of 52");
    std::bitset<kDeckSize> seen;
    for (Card card : cards) {
        // Must come before Index(), whose result is used as a position in the bitset.
        if (!card.Valid()) return fail("a card out of range");
        if (seen[card.Index()]) return fail(ShortName(card) + " appears twice");
        seen[card.Index()] = true;
    }
    return true;
}

std::string PokerCardOptionsListsToString(const PokerCardOptionsLists& lists) {
    std::string out;
    for (const auto& list : lists) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += '|';
            out += list[i].ToString();
        }
        // Written after empty lists too, because a list's position in the text is what tells its
        // place.
        out += '&';
    }
    return out;
}

std::optional<PokerCardOptionsLists> StringToPokerCardOptionsLists(std::string_view textIn,
                                                                   std::string* error) {
    PokerCardOptionsLists lists;
    for (std::string_view piece : text::Split(textIn, '&')) {
        // The list is added before the test for an empty piece, so empty columns keep their
        // number: "&&x&" puts x in list 2, with empty lists 0, 1 and 3.
        auto& list = lists.emplace_back();
        if (piece.empty()) continue;
        for (std::string_view part : text::Split(piece, '|')) {
            auto card = PokerCardOptions::StringToPokerCard(part, error);
            if (!card) return std::nullopt;
            list.push_back(*card);
        }
    }
    return lists;
}

std::string TempPokerCardListToString(const TempCellOptions& cells) {
    std::string out;
    for (int i = 0; i < kTempCellCount; ++i) {
        if (i > 0) out += '|';
        // An empty cell still gets its field, so cards in cells 0 and 2 are written as "a||b|".
        if (cells[i]) out += cells[i]->ToString();
    }
    return out;
}

std::optional<TempCellOptions> StringToTempPokerCardList(std::string_view textIn, std::string* error) {
    TempCellOptions cells;
    if (textIn.empty()) return cells;
    auto fields = text::Split(textIn, '|');
    // Fewer than four fields are accepted and leave the remaining cells empty; a fifth would have
    // no cell to go to.
    if (fields.size() > kTempCellCount) {
        if (error) *error = "free cells: " + std::to_string(fields.size()) + " fields for 4 cells";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        auto card = PokerCardOptions::StringToPokerCard(fields[i], error);
        if (!card) return std::nullopt;
        cells[i] = *card;
    }
    return cells;
}

// Ids follow the card's place: the row in a column, the height in a foundation, the cell number in
// a free cell. Cards are written face up. The history is stored as given and is not tested against
// the table here.
Snapshot MakeSnapshot(const Position& table, std::vector<StepAction> stepActions) {
    Snapshot s;
    s.Lists.resize(kSavedLists);
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& column = table.Columns[c];
        for (int row = 0; row < column.size(); ++row)
            s.Lists[c].push_back({row, column[row].CardSuit, column[row].CardNumber, c, false, {}});
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        Card top = table.Foundations[f];
        // The position knows only the top card, so the cards under it are written out again: a top
        // of 3 in foundation 1 gives numbers 1, 2 and 3 with Ids 0, 1 and 2, at place 9.
        for (int n = 1; n <= top.CardNumber; ++n)
            s.Lists[kColumnCount + f].push_back({n - 1, top.CardSuit, n, FoundationPlace(f), false, {}});
    }
    for (int cell = 0; cell < kTempCellCount; ++cell) {
        Card card = table.TempCells[cell];
        if (!card.Empty())
            s.TempCells[cell] =
                PokerCardOptions{cell, card.CardSuit, card.CardNumber, TempCellPlace(cell), false, {}};
    }
    s.StepActions = std::move(stepActions);
    return s;
}

// Stops at the first thing wrong. Id, face-down flag and card position are not looked at, as the
// resulting position does not hold them.
SnapshotCheck ValidateSnapshot(const Snapshot& snapshot) {
    SnapshotCheck check;
    auto refuse = [&](std::string why) {
        check.Ok = false;
        check.Reason = std::move(why);
        // The table is filled while the checks run, so a refusal clears it and the caller never
        // gets half a position.
        check.Table = Position();
        return check;
    };
    // Where each card was first seen, to name both places of a card listed twice.
    std::array<int, kDeckSize> placeOf;
    // Zero would not do as the mark for an unseen card, since 0 is the first column.
    placeOf.fill(kNoPlace);
    std::string reason;
    int total = 0;
    // Expects a card that has passed CheckCard, because its index goes straight into placeOf.
    auto note = [&](const PokerCardOptions& o, int place) {
        int index = o.ToCard().Index();
        if (placeOf[index] != kNoPlace) {
            reason = ShortName(o.ToCard()) + " lies in two places: " + PlaceName(placeOf[index]) + " and " +
                     PlaceName(place);
            return false;
        }
        placeOf[index] = place;
        ++total;
        return true;
    };

    // A reference into check, so the cards placed below are already in the result when it is
    // returned.
    Position& table = check.Table;
    for (int list = 0; list < static_cast<int>(snapshot.Lists.size()); ++list) {
        const auto& cards = snapshot.Lists[list];
        // Reading a saved text gives 13 lists, the last one empty after the final "&". Such extra
        // lists are fine as long as they hold nothing.
        if (list >= kSavedLists) {
            if (!cards.empty())
                return refuse("list " + std::to_string(list) + " holds cards but is no place of the table");
            continue;
        }
        int place = list < kColumnCount ? list : FoundationPlace(list - kColumnCount);
        for (int entry = 0; entry < static_cast<int>(cards.size()); ++entry) {
            const PokerCardOptions& o = cards[entry];
            // CheckCard runs first and || stops at its failure, so note never sees a suit or
            // number out of range.
            if (!CheckCard(o, place, Where(list, entry), &reason) || !note(o, place)) return refuse(reason);
            Card card = o.ToCard();
            // A column takes its cards in any order. As duplicates were refused just before, it
            // cannot outgrow its room for a full deck.
            if (IsColumnPlace(place)) {
                table.Columns[place].push_back(card);
            } else if (!PutCard(table, place, card)) {
                return refuse(PlaceName(place) + " is not built up from the ace in one suit (" + CardName(o) +
                              " at card " + std::to_string(entry) + ")");
            }
        }
    }
    for (int cell = 0; cell < kTempCellCount; ++cell) {
        if (!snapshot.TempCells[cell]) continue;
        const PokerCardOptions& o = *snapshot.TempCells[cell];
        int place = TempCellPlace(cell);
        if (!CheckCard(o, place, PlaceName(place), &reason) || !note(o, place)) return refuse(reason);
        table.TempCells[cell] = o.ToCard();
    }
    // No card was counted twice, so a total of 52 means that each is there. Lists missing from the
    // snapshot show up here as missing cards.
    if (total != kDeckSize) {
        std::string missing;
        for (int i = 0; i < kDeckSize; ++i)
            if (placeOf[i] == kNoPlace) {
                if (!missing.empty()) missing += ' ';
                missing += ShortName(CardFromIndex(i));
            }
        return refuse(std::to_string(total) + " cards instead of 52 (missing " + missing + ")");
    }

    // Undoing works on a copy, so the table handed back stays the saved one.
    Position replay = table;
    // From the last record to the first, as a record fits only the table that is left once the
    // later ones are taken back.
    for (int k = static_cast<int>(snapshot.StepActions.size()) - 1; k >= 0; --k) {
        const StepAction& action = snapshot.StepActions[k];
        if (!UserUndo(replay, action).Done)
            return refuse("undo record " + std::to_string(k) + " (" + action.ToString() +
                          ") does not fit the table");
    }
    check.Ok = true;
    return check;
}

// The parsers write their reason straight into failed, whose Ok stays false, so it can be returned
// as it is. The full check runs only once all three texts have been read.
SnapshotCheck ReadSnapshot(std::string_view cardsText, std::string_view tempCellsText,
                           std::string_view stepsText) {
    SnapshotCheck failed;
    Snapshot snapshot;
    auto lists = StringToPokerCardOptionsLists(cardsText, &failed.Reason);
    if (!lists) return failed;
    auto cells = StringToTempPokerCardList(tempCellsText, &failed.Reason);
    if (!cells) return failed;
    auto steps = StringToStepActionList(stepsText, &failed.Reason);
    if (!steps) return failed;
    snapshot.Lists = std::move(*lists);
    snapshot.TempCells = *cells;
    snapshot.StepActions = std::move(*steps);
    return ValidateSnapshot(snapshot);
}

}  // namespace vantile::rules
