#pragma once
// The saved forms inside the game record: one card of the table snapshot, one entry of the
// restart list, and one move of the undo history, each with its "_"-separated text form.
// Suits are the card values' numbers: Spade 0, Heart 1, Club 2, Diamond 3.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace vantile {

const char* SnapshotSuitName(int suit);  // "Spade", "Heart", "Club", "Diamond"
// A suit by name (any letter case) or by number 0-3.
std::optional<int> ParseSnapshotSuit(std::string_view text);

struct PokerCardOptions {
    int Id = 0;          // row in the column, position in the foundation, or free-cell number
    int CardSuit = 0;    // 0-3
    int CardNumber = 0;  // 1-13
    int CardColumn = 0;  // place index
    vt::Vec3 CardPosition;
    bool Isback = false;

    // "Id_Suit_Number_Column_Isback_x_y_z", e.g. 3_1_7_2_False_-133_240_0.
    std::string ToString() const;
    static std::optional<PokerCardOptions> StringToPokerCard(std::string_view text);
};

struct PokerCardsForRestart {
    int CardNumber = 0;
    int CardSuit = 0;

    std::string ToString() const;  // "12|Heart"
    // Nothing for an empty or malformed text; `malformed` tells the two apart.
    static std::optional<PokerCardsForRestart> StringToPokerCardsForRestart(
        std::string_view text, bool* malformed = nullptr);
};

struct StepAction {
    int From = -2;
    int To = -2;
    int CardCount = 0;
    bool UseMagic = false;
    int MagicIndex = -1;

    std::string ToString() const;  // "3_8_1_False_-1"
    // Three fields (a plain move) or five; anything else is malformed.
    static std::optional<StepAction> StringToStepAction(std::string_view text);

    bool operator==(const StepAction&) const = default;
};

}  // namespace vantile
