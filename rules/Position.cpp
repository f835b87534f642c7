/*
 * Reads and changes the table through one place index that covers columns, foundations and free
 * cells. A foundation stores just its top card, so counting and taking rely on the lower numbers
 * of that suit lying beneath it. MoveCards makes its checks before it changes anything, so a
 * refused move leaves the table as it was.
 */
#include "rules/Position.h"

namespace vantile::rules {

// Numbers start at 0 within each kind of place, unlike the move notation, where the first column
// is 1.
std::string PlaceName(int place) {
    if (IsColumnPlace(place)) return "column " + std::to_string(place);
    if (IsFoundationPlace(place)) return "foundation " + std::to_string(place - kFirstFoundation);
    if (IsTempCellPlace(place)) return "free cell " + std::to_string(place - kFirstTempCell);
    if (place == kDeckPlace) return "the deck";
    return "place " + std::to_string(place);
}

int Position::EmptyTempCells() const {
    int n = 0;
    for (Card c : TempCells) n += c.Empty() ? 1 : 0;
    return n;
}

int Position::EmptyColumns() const {
    int n = 0;
    for (const Column& c : Columns) n += c.empty() ? 1 : 0;
    return n;
}

int Position::CountAt(int place) const {
    if (IsColumnPlace(place)) return Columns[place].size();
    // The top number is also the count, as a foundation grows from the ace: a 5 on top means five
    // cards.
    if (IsFoundationPlace(place)) return Foundations[place - kFirstFoundation].CardNumber;
    if (IsTempCellPlace(place)) return TempCells[place - kFirstTempCell].Empty() ? 0 : 1;
    return 0;
}

Card Position::Top(int place) const {
    if (IsColumnPlace(place)) return Columns[place].empty() ? Card() : Columns[place].back();
    if (IsFoundationPlace(place)) return Foundations[place - kFirstFoundation];
    if (IsTempCellPlace(place)) return TempCells[place - kFirstTempCell];
    return Card();
}

int Position::CardCount() const {
    int n = 0;
    for (int p = 0; p < kPlaceCount; ++p) n += CountAt(p);
    return n;
}

bool CanPutCard(const Position& table, int place, Card card) {
    if (!card.Valid()) return false;
    // Room is the only condition for a column; whether colour and number fit is left to the
    // caller.
    if (IsColumnPlace(place)) return !table.Columns[place].full();
    if (IsFoundationPlace(place)) return FitsOnFoundation(card, table.Foundations[place - kFirstFoundation]);
    if (IsTempCellPlace(place)) return table.TempCells[place - kFirstTempCell].Empty();
    return false;
}

bool PutCard(Position& table, int place, Card card) {
    if (!CanPutCard(table, place, card)) return false;
    if (IsColumnPlace(place))
        table.Columns[place].push_back(card);
    else if (IsFoundationPlace(place))
        table.Foundations[place - kFirstFoundation] = card;
    else
        table.TempCells[place - kFirstTempCell] = card;
    return true;
}

Card TakeTopCard(Position& table, int place) {
    Card top = table.Top(place);
    if (top.Empty()) return top;
    if (IsColumnPlace(place)) {
        table.Columns[place].pop_back();
    } else if (IsFoundationPlace(place)) {
        Card& f = table.Foundations[place - kFirstFoundation];
        // The card beneath is rebuilt from the top one: taking a 5 leaves the 4 of the same suit,
        // and taking the ace leaves the foundation empty.
        f = top.CardNumber == kAce ? Card() : Card(top.CardSuit, top.CardNumber - 1);
    } else {
        table.TempCells[place - kFirstTempCell] = Card();
    }
    return top;
}

bool MoveCards(Position& table, int from, int to, int count) {
    if (!IsTablePlace(from) || !IsTablePlace(to) || from == to || count < 1) return false;
    if (count > 1 && !(IsColumnPlace(from) && IsColumnPlace(to))) return false;
    if (table.CountAt(from) < count) return false;
    if (count == 1) {
        // This has to come before the card is taken, or a refused card would be lost. It also lets
        // the result of PutCard below go unchecked.
        if (!CanPutCard(table, to, table.Top(from))) return false;
        PutCard(table, to, TakeTopCard(table, from));
        return true;
    }
    Column& source = table.Columns[from];
    Column& target = table.Columns[to];
    if (target.size() + count > static_cast<int>(Column::capacity())) return false;
    // Appending from the run's first card keeps its order. The loop rereads source.size(), so it
    // depends on the two columns being different, which the from == to test ensures.
    for (int i = source.size() - count; i < source.size(); ++i) target.push_back(source[i]);
    source.resize_down(source.size() - count);
    return true;
}

}  // namespace vantile::rules
