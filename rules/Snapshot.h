#pragma once
// The saved forms of a game in progress and of the restart list, and the check a stored snapshot
// passes before the table is rebuilt from it.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Cards.h"
#include "rules/Position.h"
#include "rules/StepAction.h"

namespace vantile::rules {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

// The saved form of one card.
struct PokerCardOptions {
    int Id = 0;  // row in its column, position in its foundation (0 = bottom) or free-cell number
    Suit CardSuit = Suit::Spade;
    int CardNumber = 0;
    int CardColumn = kDeckPlace;  // place index
    bool Isback = false;
    Vector3 CardPosition;

    // "Id_Suit_Number_Column_Isback_x_y_z" with the suit as its number, for example
    // 3_1_7_2_False_-133_240_0.
    std::string ToString() const;
    // The suit as a number or a name, the flag in any letter case.
    static std::optional<PokerCardOptions> StringToPokerCard(std::string_view text,
                                                             std::string* error = nullptr);

    Card ToCard() const { return Card(CardSuit, CardNumber); }
    friend bool operator==(const PokerCardOptions&, const PokerCardOptions&) = default;
};

// One restart entry as text: the number, "|" and the suit's name, for example 12|Heart. Parsing
// takes the suit by name or number; an empty text is no entry (nullopt without error).
std::string PokerCardsForRestartToString(Card card);
std::optional<Card> StringToPokerCardsForRestart(std::string_view text, std::string* error = nullptr);

// The restart list: entries joined by "_".
std::string PokerCardsForRestartListToString(std::span<const Card> cards);
std::optional<std::vector<Card>> StringToPokerCardsForRestartList(std::string_view text,
                                                                  std::string* error = nullptr);
// A restart list that lays out a deal: 52 valid cards, each once.
bool IsValidRestartList(std::span<const Card> cards, std::string* reason = nullptr);

// The cards of the columns (lists 0-7, first card first) and foundations (lists 8-11, bottom
// first): each list's cards joined by "|" and followed by "&". Reading gives one list per piece,
// the empty piece after the last "&" included.
using PokerCardOptionsLists = std::vector<std::vector<PokerCardOptions>>;
std::string PokerCardOptionsListsToString(const PokerCardOptionsLists& lists);
std::optional<PokerCardOptionsLists> StringToPokerCardOptionsLists(std::string_view text,
                                                                   std::string* error = nullptr);

// The free cells: four fields joined by "|", each a card's text or empty.
using TempCellOptions = std::array<std::optional<PokerCardOptions>, kTempCellCount>;
std::string TempPokerCardListToString(const TempCellOptions& cells);
std::optional<TempCellOptions> StringToTempPokerCardList(std::string_view text, std::string* error = nullptr);

// A snapshot as read from the game record.
struct Snapshot {
    PokerCardOptionsLists Lists;
    TempCellOptions TempCells;
    std::vector<StepAction> StepActions;
};

// The snapshot of a position (card positions left at zero; the table writes its own).
Snapshot MakeSnapshot(const Position& table, std::vector<StepAction> stepActions = {});

// A snapshot fit to rebuild the table from: the 52 cards, each once, with suits and numbers in
// range, each card's place the one it is listed under, foundations built from the ace up in one
// suit, and an undo history every record of which can be taken back in turn. Table is the
// position when Ok; Reason says what is wrong otherwise.
struct SnapshotCheck {
    bool Ok = false;
    std::string Reason;
    Position Table;
};
SnapshotCheck ValidateSnapshot(const Snapshot& snapshot);
// Reads the three stored texts and checks the result; a text that cannot be read is a reason too.
SnapshotCheck ReadSnapshot(std::string_view cardsText, std::string_view tempCellsText,
                           std::string_view stepsText);

}  // namespace vantile::rules
