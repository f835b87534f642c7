#pragma once
// "Copy deal" and "paste deal": the deal on the table and its moves so far as one line of text
// on the clipboard (rules/ShareLine.h), and such a line started and played on the table. A line
// that does not parse is refused before anything changes; a move the table refuses stops the
// play there. Each is logged, and told on the table by a short message in the player's language
// ("Deal copied", or the refusal's reason).
#include <string>

namespace vantile {

class NewGamePage;

// Puts the line on the clipboard; false, with the reason, when there is nothing to copy.
bool CopyDeal(const NewGamePage& table, std::string& why);
// Starts the line's deal and plays its moves; false, with the reason, for a line that is not one.
bool PasteDeal(NewGamePage& table, const std::string& line, std::string& why);

}  // namespace vantile
