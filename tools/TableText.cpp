/*
 * Turns a table position and its state, score and steps into plain text that the commands print,
 * with one line for each column followed by labelled lines for the rest.
 */
#include "tools/TableText.h"

namespace vantile::cli {
namespace {

// An empty place becomes "--", so every free cell and foundation keeps its position in the line.
void AppendCard(std::string& out, rules::Card card) {
    out += card.Empty() ? std::string("--") : rules::ShortName(card);
}

}  // namespace

std::string TableText(const rules::Position& table, GameState state, int score, int steps) {
    std::string out;
    for (const rules::Column& column : table.Columns) {
        // An empty column still ends its line below, so a blank line stands for it and line
        // numbers match column numbers.
        for (int i = 0; i < column.size(); ++i) {
            if (i > 0) out += ' ';
            AppendCard(out, column[i]);
        }
        out += '\n';
    }
    out += "free cells:";
    for (rules::Card card : table.TempCells) {
        out += ' ';
        AppendCard(out, card);
    }
    out += "\nfoundations:";
    for (rules::Card card : table.Foundations) {
        out += ' ';
        AppendCard(out, card);
    }
    out += "\nstate: " + std::string(GameStateName(state));
    out += "\nscore: " + std::to_string(score);
    out += "\nsteps: " + std::to_string(steps) + "\n";
    return out;
}

}  // namespace vantile::cli
