/*
 * Builds positions from short text and prints them back readably when a check fails. MakeTable
 * reads each column and each row of places through Cards, and the PrintTo overloads give the test
 * library its output. Nothing here checks that a table holds a full deck, so a test can list just
 * the cards it needs.
 */
#pragma once
// Small tables written as text: columns as short card names from the first card to the exposed
// one, free cells and foundation tops as four names with "-" for an empty place.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "rules/Cards.h"
#include "rules/Hint.h"
#include "rules/Position.h"
#include "rules/StepAction.h"

namespace vantile::rules {

// The test library finds these overloads by argument type, so they must stay in the namespace of
// the types they print.
inline void PrintTo(const Card& card, std::ostream* os) { *os << (card.Empty() ? "--" : ShortName(card)); }
inline void PrintTo(const StepAction& a, std::ostream* os) { *os << a.ToString(); }
inline void PrintTo(const HintCardInfo& h, std::ostream* os) { *os << h.ToString(); }

inline std::vector<Card> Cards(const std::string& names) {
    std::vector<Card> cards;
    std::istringstream in(names);
    for (std::string word; in >> word;) {
        if (word == "-") {
            cards.push_back(Card());
            continue;
        }
        auto card = ParseShortName(word);
        if (!card) ADD_FAILURE() << "bad card name in fixture: " << word;
        // A bad name fails the test but still adds an empty card, so the names after it keep their
        // positions.
        cards.push_back(card.value_or(Card()));
    }
    return cards;
}

inline std::string Text(const Position& table) {
    std::string s;
    for (int c = 0; c < kColumnCount; ++c) {
        s += "col" + std::to_string(c) + ":";
        for (Card card : table.Columns[c]) s += " " + ShortName(card);
        s += "\n";
    }
    s += "free:";
    for (Card card : table.TempCells) s += card.Empty() ? " -" : " " + ShortName(card);
    s += "\nfoundations:";
    for (Card card : table.Foundations) s += card.Empty() ? " -" : " " + ShortName(card);
    return s;
}

inline void PrintTo(const Position& table, std::ostream* os) { *os << "\n" << Text(table); }

inline Position MakeTable(std::initializer_list<const char*> columns, const char* tempCells = "",
                          const char* foundationTops = "") {
    Position table;
    int c = 0;
    for (const char* column : columns) {
        for (Card card : Cards(column)) table.Columns[c].push_back(card);
        ++c;
    }
    auto cells = Cards(tempCells);
    // Short texts leave the remaining places empty: "- 3D" fills only the second foundation.
    for (std::size_t i = 0; i < cells.size() && i < 4; ++i) table.TempCells[i] = cells[i];
    auto tops = Cards(foundationTops);
    for (std::size_t i = 0; i < tops.size() && i < 4; ++i) table.Foundations[i] = tops[i];
    return table;
}

}  // namespace vantile::rules
