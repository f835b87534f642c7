#include "rules/Solver.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <queue>
#include <utility>

#include "rules/Collect.h"
#include "rules/Moves.h"

namespace vantile::rules {

const char* SolveVerdictName(SolveVerdict verdict) {
    switch (verdict) {
        case SolveVerdict::Solved:
            return "solved";
        case SolveVerdict::Impossible:
            return "impossible";
        case SolveVerdict::Unknown:
            return "unknown";
        case SolveVerdict::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

bool ApplyNotationMove(Position& table, const NotationMove& move) {
    const int from = move.From;
    if (!IsColumnPlace(from) && !IsTempCellPlace(from)) return false;
    const int available = table.CountAt(from);
    if (available == 0) return false;
    int count = 1;
    if (IsColumnPlace(from)) {
        const Column& column = table.Columns[from];
        const int start = MovableRunStart(column, MaxMoveNumber(table));
        count = move.Count;
        if (count == 0 && IsColumnPlace(move.To)) {
            if (table.Columns[move.To].empty()) {
                count = 1;
            } else {
                for (int i = start; i < column.size() && count == 0; ++i)
                    if (FitsOnColumn(column[i], table.Columns[move.To].back())) count = column.size() - i;
            }
        }
        if (count == 0) count = 1;
        if (count > column.size() - start) return false;
    }
    // The table's own test: the run lifted out, then the places that accept it.
    Position lifted = table;
    std::array<Card, kDeckSize> held{};
    if (IsColumnPlace(from)) {
        const Column& column = table.Columns[from];
        for (int i = 0; i < count; ++i) held[i] = column[column.size() - count + i];
        lifted.Columns[from].resize_down(column.size() - count);
    } else {
        held[0] = TakeTopCard(lifted, from);
    }
    const MoveInAllowState allowed = AllowedPlaces(lifted, std::span<const Card>(held.data(), count), from);
    int to = move.To;
    if (to == kAnyFoundation) {
        // A run dropped on a foundation sends only its last card up.
        to = FoundationFor(table, held[count - 1]);
        if (to == kNoPlace || !allowed[to]) return false;
        return MoveCards(table, from, to, 1);
    }
    if (!IsTablePlace(to) || !allowed[to]) return false;
    return MoveCards(table, from, to, count);
}

namespace {

constexpr std::uint8_t kNoCard = 0xff;

// A position in 68 bytes: column lengths, free cells, foundation tops, then the column cards.
struct Packed {
    std::array<std::uint8_t, 16 + kDeckSize> bytes;
};

Packed Pack(const Position& p) {
    Packed out;
    int at = 16;
    for (int c = 0; c < kColumnCount; ++c) {
        out.bytes[c] = static_cast<std::uint8_t>(p.Columns[c].size());
        for (Card card : p.Columns[c]) out.bytes[at++] = static_cast<std::uint8_t>(card.Index());
    }
    for (int i = 0; i < kTempCellCount; ++i)
        out.bytes[8 + i] =
            p.TempCells[i].Empty() ? kNoCard : static_cast<std::uint8_t>(p.TempCells[i].Index());
    for (int f = 0; f < kFoundationCount; ++f)
        out.bytes[12 + f] =
            p.Foundations[f].Empty() ? kNoCard : static_cast<std::uint8_t>(p.Foundations[f].Index());
    std::fill(out.bytes.begin() + at, out.bytes.end(), kNoCard);
    return out;
}

void Unpack(const Packed& in, Position& p) {
    int at = 16;
    for (int c = 0; c < kColumnCount; ++c) {
        Column& column = p.Columns[c];
        column.clear();
        for (int i = 0; i < in.bytes[c]; ++i) column.push_back(CardFromIndex(in.bytes[at++]));
    }
    for (int i = 0; i < kTempCellCount; ++i)
        p.TempCells[i] = in.bytes[8 + i] == kNoCard ? Card() : CardFromIndex(in.bytes[8 + i]);
    for (int f = 0; f < kFoundationCount; ++f)
        p.Foundations[f] = in.bytes[12 + f] == kNoCard ? Card() : CardFromIndex(in.bytes[12 + f]);
}

constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// 128 bits of the position with the order of columns, free cells and foundations left out: a
// false match among a few million positions is far less likely than a hardware fault.
struct Key {
    std::uint64_t a = 0, b = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

Key KeyOf(const Position& p) {
    std::array<std::pair<std::uint64_t, std::uint64_t>, kColumnCount> columns;
    for (int c = 0; c < kColumnCount; ++c) {
        std::uint64_t a = 0x9e3779b97f4a7c15ULL, b = 0x632be59bd9b4e019ULL;
        for (Card card : p.Columns[c]) {
            const auto v = static_cast<std::uint64_t>(card.Index() + 1);
            a = (a ^ v) * 0x100000001b3ULL;
            b = Mix(b + v);
        }
        columns[c] = {a, b};
    }
    std::sort(columns.begin(), columns.end());
    std::array<int, kTempCellCount> cells;
    for (int i = 0; i < kTempCellCount; ++i)
        cells[i] = p.TempCells[i].Empty() ? 0 : p.TempCells[i].Index() + 1;
    std::sort(cells.begin(), cells.end());
    const FoundationLevels levels = FoundationLevelsBySuit(p);
    std::uint64_t a = 0, b = 0x1234567;
    auto add = [&](std::uint64_t v) {
        a = Mix(a ^ v) + 0x9e3779b97f4a7c15ULL;
        b = (b ^ v) * 0xff51afd7ed558ccdULL + 0x2545f4914f6cdd1dULL;
        b ^= b >> 29;
    };
    for (auto [x, y] : columns) {
        add(x);
        add(y);
    }
    std::uint64_t small = 0;
    for (int c : cells) small = small * 64 + static_cast<std::uint64_t>(c);
    for (int l : levels) small = small * 16 + static_cast<std::uint64_t>(l);
    add(small);
    if (a == 0 && b == 0) a = 1;  // the empty slot's pattern
    return {a, b};
}

// Open addressing over 128-bit keys; all zeros marks an empty slot.
class KeySet {
public:
    void Clear() {
        slots_.assign(1 << 12, Key{});
        count_ = 0;
    }
    bool Insert(const Key& key) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        if (!Place(slots_, key)) return false;
        ++count_;
        return true;
    }
    void Release() {
        std::vector<Key>().swap(slots_);
        count_ = 0;
    }

private:
    static bool Place(std::vector<Key>& slots, const Key& key) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = key.a & mask;; i = (i + 1) & mask) {
            if (slots[i] == key) return false;
            if (slots[i].a == 0 && slots[i].b == 0) {
                slots[i] = key;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<Key> bigger(slots_.size() * 2);
        for (const Key& k : slots_)
            if (k.a != 0 || k.b != 0) Place(bigger, k);
        slots_.swap(bigger);
    }
    std::vector<Key> slots_;
    std::size_t count_ = 0;
};

struct Move {
    std::uint8_t from = 0, to = 0, count = 0;
};

struct Node {
    Packed table;
    std::uint32_t parent;
    Move move;
    std::uint16_t depth = 0;
};

struct Weights {
    int foundation, nextDepth, blocking, emptyColumn, fullCell;
    int unsorted = 0;          // cards not in the run built up from the column's first card
    bool newestFirst = false;  // among equal costs, the position found last is taken up first
    int next2 = 0;             // cards lying over the card after the next of each suit
    int cellRank = 0;          // per number of a card in a free cell: a high card holds it long
    int scale = 1, depth = 0;  // the cost is scale x the estimate + depth x the moves so far
};
// Weight sets tried in turn: each finds quick wins where the others wander (chosen by measuring
// deals 1 to 3000 under every order), so short searches with each, growing fourfold, come
// before the long ones; most deals are won within a few hundred positions by one of them. A
// little weight on the moves made keeps a search from wandering deep along one bad line.
constexpr std::array<Weights, 4> kWeightSets{{
    {6, 1, 3, 8, 4, 0, true},
    {4, 2, 2, 8, 4, 1, true, 1, 0, 2, 3},
    {6, 3, 3, 8, 3, 0, true, 0, 1, 1, 1},
    {6, 3, 1, 10, 6, 2, false, 0, 0, 2, 1},
}};
// Positions taken up by each round of short searches, times each weight set's share: the two
// middle sets find the harder wins, so they get longer (measured over deals 1 to 8000).
constexpr std::array<std::int64_t, 4> kShortSearches{600, 2'400, 9'600, 38'400};
constexpr std::array<std::int64_t, 4> kShortShare{1, 2, 2, 1};
// With the whole budget, one after the other until one settles the position: those that
// settled every deal of the measured ones first.
constexpr std::array<Weights, 4> kLongWeightSets{{
    {6, 3, 3, 12, 4, 0, false, 0, 0, 2, 3},
    {6, 3, 3, 6, 6, 0, true, 0, 0, 1, 1},
    {6, 3, 3, 8, 4, 1, false, 1, 1, 1, 2},
    {6, 4, 4, 6, 4},
}};

// Cards still to go up, the cards lying over the next card of each suit, the full free cells and
// the columns in use: lower is nearer a win.
int Cost(const Position& p, const Weights& w) {
    const FoundationLevels levels = FoundationLevelsBySuit(p);
    int cost = 0;
    for (int s = 0; s < kSuitCount; ++s) cost += (kKing - levels[s]) * w.foundation;
    for (const Column& column : p.Columns) {
        int lowest = kKing + 1;
        for (int i = 0; i < column.size(); ++i) {
            const Card card = column[i];
            if (card.CardNumber == levels[static_cast<int>(card.CardSuit)] + 1)
                cost += (column.size() - 1 - i) * w.nextDepth;
            // A card lying over a lower card keeps that card buried until it moves.
            if (card.CardNumber > lowest) cost += w.blocking;
            lowest = std::min<int>(lowest, card.CardNumber);
        }
        if (column.empty()) cost -= w.emptyColumn;
    }
    cost += (kTempCellCount - p.EmptyTempCells()) * w.fullCell;
    return cost;
}

// The search's own form of a position: a card is one byte, its number times four plus its suit
// (0 for none), so the colour is the lowest bit; the foundations are the levels of the suits.
// Columns longer than kFastCap (never reached from a deal) go to the general search.
constexpr int kFastCap = 32;

constexpr std::uint8_t CodeOf(Card card) {
    return card.Empty() ? 0
                        : static_cast<std::uint8_t>(card.CardNumber * 4 + static_cast<int>(card.CardSuit));
}
constexpr int RankOf(std::uint8_t code) { return code >> 2; }
constexpr int SuitOf(std::uint8_t code) { return code & 3; }
constexpr bool FitsBelow(std::uint8_t head, std::uint8_t last) {
    return RankOf(last) == RankOf(head) + 1 && ((head ^ last) & 1) != 0;
}

struct Fast {
    std::array<std::array<std::uint8_t, kFastCap>, kColumnCount> col;
    std::array<std::uint8_t, kColumnCount> len;
    std::array<std::uint8_t, kTempCellCount> cell;
    std::array<std::uint8_t, kSuitCount> lev;
};

bool FitsFast(const Position& p) {
    for (const Column& column : p.Columns)
        if (column.size() > kFastCap) return false;
    return true;
}

Fast FastOf(const Position& p) {
    Fast s{};
    for (int c = 0; c < kColumnCount; ++c) {
        s.len[c] = static_cast<std::uint8_t>(p.Columns[c].size());
        for (int i = 0; i < p.Columns[c].size(); ++i) s.col[c][i] = CodeOf(p.Columns[c][i]);
    }
    for (int i = 0; i < kTempCellCount; ++i) s.cell[i] = CodeOf(p.TempCells[i]);
    const FoundationLevels levels = FoundationLevelsBySuit(p);
    for (int f = 0; f < kSuitCount; ++f) s.lev[f] = static_cast<std::uint8_t>(levels[f]);
    return s;
}

// 68 bytes a position: the column lengths, the free cells, the levels, then the columns' cards.
Packed PackFast(const Fast& s) {
    Packed out{};
    std::memcpy(out.bytes.data(), s.len.data(), 8);
    std::memcpy(out.bytes.data() + 8, s.cell.data(), 4);
    std::memcpy(out.bytes.data() + 12, s.lev.data(), 4);
    int at = 16;
    for (int c = 0; c < kColumnCount; ++c) {
        std::memcpy(out.bytes.data() + at, s.col[c].data(), s.len[c]);
        at += s.len[c];
    }
    return out;
}

void UnpackFast(const Packed& in, Fast& s) {
    std::memcpy(s.len.data(), in.bytes.data(), 8);
    std::memcpy(s.cell.data(), in.bytes.data() + 8, 4);
    std::memcpy(s.lev.data(), in.bytes.data() + 12, 4);
    int at = 16;
    for (int c = 0; c < kColumnCount; ++c) {
        std::memcpy(s.col[c].data(), in.bytes.data() + at, s.len[c]);
        at += s.len[c];
    }
}

// The table's safe-card rule on levels (see CheckCanAutoCollectCard).
inline bool SafeUp(const Fast& s, std::uint8_t code) {
    const int r = RankOf(code), suit = SuitOf(code);
    if (r != s.lev[suit] + 1) return false;
    if (r <= 2) return true;
    const int o = (suit & 1) ^ 1;  // the other colour's suits are o and o + 2
    return s.lev[o] >= r - 1 && s.lev[o + 2] >= r - 1;
}

void CollectFast(Fast& s) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < kColumnCount; ++c) {
            while (s.len[c] > 0 && SafeUp(s, s.col[c][s.len[c] - 1])) {
                ++s.lev[SuitOf(s.col[c][s.len[c] - 1])];
                --s.len[c];
                changed = true;
            }
        }
        for (int i = 0; i < kTempCellCount; ++i) {
            if (s.cell[i] != 0 && SafeUp(s, s.cell[i])) {
                ++s.lev[SuitOf(s.cell[i])];
                s.cell[i] = 0;
                changed = true;
            }
        }
    }
}

// The solved-position test (see CheckCanAutoCollect): every card goes up from the exposed ends.
bool SolvedFast(const Fast& s) {
    std::array<std::uint8_t, kSuitCount> lev = s.lev;
    std::array<std::uint8_t, kColumnCount> len = s.len;
    std::array<std::uint8_t, kTempCellCount> cell = s.cell;
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < kColumnCount; ++c) {
            while (len[c] > 0) {
                const std::uint8_t code = s.col[c][len[c] - 1];
                if (RankOf(code) != lev[SuitOf(code)] + 1) break;
                ++lev[SuitOf(code)];
                --len[c];
                changed = true;
            }
        }
        for (std::uint8_t& code : cell) {
            if (code != 0 && RankOf(code) == lev[SuitOf(code)] + 1) {
                ++lev[SuitOf(code)];
                code = 0;
                changed = true;
            }
        }
    }
    for (int c = 0; c < kColumnCount; ++c)
        if (len[c] != 0) return false;
    for (std::uint8_t code : cell)
        if (code != 0) return false;
    return true;
}

// Within one search the cards are the same, so the table alone fixes the foundations: the key
// is the multiset of columns and the multiset of free cells, as sums of mixed hashes, which are
// blind to order.
// One column's or one free cell's share of the key.
Key ColumnKey(const Fast& s, int c) {
    const int n = s.len[c];
    std::uint64_t h = 0xcbf29ce484222325ULL ^ n, g = 0x5851f42d4c957f2dULL + n;
    // Eight cards a step; the bytes past the column's end are left over from earlier moves.
    for (int i = 0; i < n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, &s.col[c][i], 8);
        if (n - i < 8) w &= (std::uint64_t{1} << (8 * (n - i))) - 1;
        h = Mix(h ^ w);
        g = (g + w) * 0xff51afd7ed558ccdULL;
        g ^= g >> 29;
    }
    return {Mix(h), Mix(g)};
}
Key CellKey(std::uint8_t code) {
    const std::uint64_t v = (static_cast<std::uint64_t>(code) + 1) * 0x9e3779b97f4a7c15ULL;
    return {Mix(v), Mix(v + 0x2545f4914f6cdd1dULL)};
}
// A slot holds a key that is not all zeros.
Key Stored(Key key) {
    if (key.a == 0 && key.b == 0) key.a = 1;
    return key;
}
Key KeyOfFast(const Fast& s) {
    Key sum;
    for (int c = 0; c < kColumnCount; ++c) {
        const Key k = ColumnKey(s, c);
        sum.a += k.a;
        sum.b += k.b;
    }
    for (std::uint8_t code : s.cell) {
        const Key k = CellKey(code);
        sum.a += k.a;
        sum.b += k.b;
    }
    return sum;
}

// Cards still to go up, the cards lying over the next card of each suit, the cards lying over a
// lower card, the full free cells and the columns in use: lower is nearer a win.
// One column's share of the cost, which depends on the levels only through the next cards.
int ColumnCost(const Fast& s, int c, const Weights& w) {
    const int n = s.len[c];
    if (n == 0) return -w.emptyColumn;
    int sorted = 1;
    while (sorted < n && FitsBelow(s.col[c][sorted], s.col[c][sorted - 1])) ++sorted;
    int cost = (n - sorted) * w.unsorted;
    int lowest = kKing + 1;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t code = s.col[c][i];
        const int r = RankOf(code);
        if (r == s.lev[SuitOf(code)] + 1) cost += (n - 1 - i) * w.nextDepth;
        if (r == s.lev[SuitOf(code)] + 2) cost += (n - 1 - i) * w.next2;
        if (r > lowest) cost += w.blocking;
        lowest = std::min(lowest, r);
    }
    return cost;
}
// The foundations' and free cells' share.
int RestCost(const Fast& s, const Weights& w) {
    int cost = 0;
    for (int suit = 0; suit < kSuitCount; ++suit) cost += (kKing - s.lev[suit]) * w.foundation;
    for (std::uint8_t code : s.cell)
        if (code != 0) cost += w.fullCell + RankOf(code) * w.cellRank;
    return cost;
}

}  // namespace

struct Solver::Impl {
    std::vector<Node> nodes;
    KeySet seen;
    std::vector<std::uint64_t> heap;  // cost << 32 | node, smallest first
    std::vector<Move> moves;

    // Sends up every safe card, as the table's own collection does; the moves go to out.
    static void Collect(Position& p, std::vector<NotationMove>* out) {
        while (auto step = AutoCollectStep(p)) {
            if (out) out->push_back({step->From, kAnyFoundation, 0});
            ApplyCollectMove(p, *step);
        }
    }

    static void Apply(Position& p, const Move& m) { MoveCards(p, m.from, m.to, m.count); }

    void Generate(const Position& p, bool foundationMoves) {
        moves.clear();
        auto add = [&](int from, int to, int count) {
            moves.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                             static_cast<std::uint8_t>(count)});
        };
        const int limit = MaxMoveNumber(p);
        const int toEmpty = MaxNumberToEmpty(p);
        int emptyColumn = kNoPlace, emptyCell = kNoPlace;
        for (int c = kColumnCount - 1; c >= 0; --c)
            if (p.Columns[c].empty()) emptyColumn = c;
        for (int i = kTempCellCount - 1; i >= 0; --i)
            if (p.TempCells[i].Empty()) emptyCell = TempCellPlace(i);
        for (int c = 0; c < kColumnCount; ++c) {
            const Column& column = p.Columns[c];
            if (column.empty()) continue;
            const int f = FoundationFor(p, column.back());
            if (f != kNoPlace) add(c, f, 1);
        }
        for (int i = 0; i < kTempCellCount; ++i) {
            if (p.TempCells[i].Empty()) continue;
            const int f = FoundationFor(p, p.TempCells[i]);
            if (f != kNoPlace) add(TempCellPlace(i), f, 1);
        }
        for (int c = 0; c < kColumnCount; ++c) {
            const Column& column = p.Columns[c];
            if (column.empty()) continue;
            const int start = MovableRunStart(column, limit);
            for (int d = 0; d < kColumnCount; ++d) {
                if (d == c || p.Columns[d].empty()) continue;
                const Card target = p.Columns[d].back();
                for (int i = start; i < column.size(); ++i) {
                    if (FitsOnColumn(column[i], target)) {
                        add(c, d, column.size() - i);
                        break;
                    }
                }
            }
        }
        for (int i = 0; i < kTempCellCount; ++i) {
            const Card card = p.TempCells[i];
            if (card.Empty()) continue;
            for (int d = 0; d < kColumnCount; ++d)
                if (!p.Columns[d].empty() && FitsOnColumn(card, p.Columns[d].back()))
                    add(TempCellPlace(i), d, 1);
        }
        if (emptyColumn != kNoPlace) {
            for (int c = 0; c < kColumnCount; ++c) {
                const Column& column = p.Columns[c];
                if (column.size() < 2) continue;  // a lone card moved to an empty column changes nothing
                const int run = column.size() - MovableRunStart(column, limit);
                const int longest = std::min({run, toEmpty, column.size() - 1});
                for (int k = longest; k >= 1; --k) add(c, emptyColumn, k);
            }
            for (int i = 0; i < kTempCellCount; ++i)
                if (!p.TempCells[i].Empty()) add(TempCellPlace(i), emptyColumn, 1);
        }
        if (emptyCell != kNoPlace) {
            for (int c = 0; c < kColumnCount; ++c)
                if (!p.Columns[c].empty()) add(c, emptyCell, 1);
        }
        if (foundationMoves) {
            for (int f = 0; f < kFoundationCount; ++f) {
                const Card top = p.Foundations[f];
                if (top.Empty()) continue;
                const int place = FoundationPlace(f);
                for (int d = 0; d < kColumnCount; ++d)
                    if (!p.Columns[d].empty() && FitsOnColumn(top, p.Columns[d].back())) add(place, d, 1);
                if (emptyColumn != kNoPlace) add(place, emptyColumn, 1);
                if (emptyCell != kNoPlace) add(place, emptyCell, 1);
            }
        }
    }

    void Push(int cost, std::uint32_t node) {
        heap.push_back((static_cast<std::uint64_t>(cost + 100000) << 32) | node);
        std::push_heap(heap.begin(), heap.end(), std::greater<>());
    }

    std::vector<NotationMove> Line(const Position& start, std::uint32_t node, bool forced,
                                   bool& writable) const {
        std::vector<Move> path;
        for (std::uint32_t at = node; at != 0; at = nodes[at].parent) path.push_back(nodes[at].move);
        std::reverse(path.begin(), path.end());
        std::vector<NotationMove> out;
        Position p = start;
        writable = true;
        // Once the table sees a solved position it sends every card up by itself, in its own
        // order: the line ends with those moves.
        auto finished = [&] {
            if (!CheckCanAutoCollect(p)) return false;
            while (auto step = CollectAllStep(p)) {
                out.push_back({step->From, kAnyFoundation, 0});
                ApplyCollectMove(p, *step);
            }
            return true;
        };
        if (finished()) return out;
        if (forced) Collect(p, &out);
        for (const Move& m : path) {
            if (finished()) return out;
            NotationMove written;
            written.From = m.from;
            if (IsFoundationPlace(m.from)) writable = false;
            if (IsFoundationPlace(m.to)) {
                written.To = kAnyFoundation;
            } else {
                written.To = m.to;
                if (IsColumnPlace(m.from) && IsColumnPlace(m.to) && m.count > 1) written.Count = m.count;
            }
            out.push_back(written);
            if (IsFoundationPlace(m.to)) {
                MoveCards(p, m.from, FoundationFor(p, p.Top(m.from)), 1);
            } else {
                Apply(p, m);
            }
            if (finished()) return out;
            if (forced) Collect(p, &out);
        }
        finished();
        return out;
    }

    // The search over the compact form, for positions that fit it with the safe cards sent up.
    void GenerateFast(const Fast& s) {
        moves.clear();
        auto add = [&](int from, int to, int count) {
            moves.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                             static_cast<std::uint8_t>(count)});
        };
        int emptyCells = 0, emptyColumns = 0, emptyColumn = kNoPlace, emptyCell = kNoPlace;
        for (int c = kColumnCount - 1; c >= 0; --c)
            if (s.len[c] == 0) {
                ++emptyColumns;
                emptyColumn = c;
            }
        for (int i = kTempCellCount - 1; i >= 0; --i)
            if (s.cell[i] == 0) {
                ++emptyCells;
                emptyCell = TempCellPlace(i);
            }
        const int limit = MaxMoveNumber(emptyCells, emptyColumns);
        const int toEmpty = MaxNumberToEmpty(emptyCells, emptyColumns);
        std::array<int, kColumnCount> run{};
        for (int c = 0; c < kColumnCount; ++c) {
            const int n = s.len[c];
            if (n == 0) continue;
            // The movable run, as MovableRunStart counts it.
            int r = 1;
            if (limit > 1)
                while (r < n && r < limit && FitsBelow(s.col[c][n - r], s.col[c][n - r - 1])) ++r;
            run[c] = r;
            const std::uint8_t top = s.col[c][n - 1];
            if (RankOf(top) == s.lev[SuitOf(top)] + 1) add(c, kFirstFoundation, 1);
        }
        for (int i = 0; i < kTempCellCount; ++i) {
            const std::uint8_t code = s.cell[i];
            if (code != 0 && RankOf(code) == s.lev[SuitOf(code)] + 1)
                add(TempCellPlace(i), kFirstFoundation, 1);
        }
        for (int c = 0; c < kColumnCount; ++c) {
            const int n = s.len[c];
            if (n == 0) continue;
            const std::uint8_t top = s.col[c][n - 1];
            for (int d = 0; d < kColumnCount; ++d) {
                if (d == c || s.len[d] == 0) continue;
                const std::uint8_t target = s.col[d][s.len[d] - 1];
                // The run's cards alternate in colour, so only one of them can fit the target.
                const int k = RankOf(target) - RankOf(top);
                if (k >= 1 && k <= run[c] && FitsBelow(s.col[c][n - k], target)) add(c, d, k);
            }
        }
        for (int i = 0; i < kTempCellCount; ++i) {
            const std::uint8_t code = s.cell[i];
            if (code == 0) continue;
            for (int d = 0; d < kColumnCount; ++d)
                if (s.len[d] != 0 && FitsBelow(code, s.col[d][s.len[d] - 1])) add(TempCellPlace(i), d, 1);
        }
        if (emptyColumn != kNoPlace) {
            for (int c = 0; c < kColumnCount; ++c) {
                const int n = s.len[c];
                if (n < 2) continue;  // a lone card moved to an empty column changes nothing
                const int longest = std::min({run[c], toEmpty, n - 1});
                for (int k = longest; k >= 1; --k) add(c, emptyColumn, k);
            }
            for (int i = 0; i < kTempCellCount; ++i)
                if (s.cell[i] != 0) add(TempCellPlace(i), emptyColumn, 1);
        }
        if (emptyCell != kNoPlace) {
            for (int c = 0; c < kColumnCount; ++c)
                if (s.len[c] != 0) add(c, emptyCell, 1);
        }
    }

    static void ApplyFast(Fast& s, const Move& m) {
        std::uint8_t moving[kFastCap];
        int count = m.count;
        if (IsColumnPlace(m.from)) {
            const int n = s.len[m.from];
            std::memcpy(moving, &s.col[m.from][n - count], count);
            s.len[m.from] = static_cast<std::uint8_t>(n - count);
        } else {
            moving[0] = s.cell[m.from - kFirstTempCell];
            s.cell[m.from - kFirstTempCell] = 0;
            count = 1;
        }
        if (IsColumnPlace(m.to)) {
            std::memcpy(&s.col[m.to][s.len[m.to]], moving, count);
            s.len[m.to] = static_cast<std::uint8_t>(s.len[m.to] + count);
        } else if (IsTempCellPlace(m.to)) {
            s.cell[m.to - kFirstTempCell] = moving[0];
        } else {
            ++s.lev[SuitOf(moving[0])];
        }
    }

    // Stops with Unknown past budget positions kept or past maxExpanded positions taken up.
    SolveResult SearchFast(const Position& startIn, const SolveOptions& options, const Weights& weights,
                           std::int64_t budget, std::int64_t maxExpanded) {
        SolveResult result;
        nodes.clear();
        heap.clear();
        seen.Clear();
        Fast s = FastOf(startIn);
        CollectFast(s);
        auto finish = [&](SolveVerdict verdict) {
            result.verdict = verdict;
            result.states = static_cast<std::int64_t>(nodes.size());
            return result;
        };
        auto solved = [&](std::uint32_t node) {
            bool writable = true;
            result.moves = Line(startIn, node, true, writable);
            return finish(SolveVerdict::Solved);
        };
        nodes.push_back({PackFast(s), 0, {}});
        seen.Insert(Stored(KeyOfFast(s)));
        if (SolvedFast(s)) return solved(0);
        const bool lifo = weights.newestFirst;
        auto push = [&](int cost, std::uint32_t node) {
            heap.push_back((static_cast<std::uint64_t>(cost + 100000) << 32) |
                           (lifo ? 0xffffffffu - node : node));
            std::push_heap(heap.begin(), heap.end(), std::greater<>());
        };
        std::array<Key, kColumnCount> columnKeys;
        std::array<int, kColumnCount> columnCosts;
        int columnsCost = 0;
        // The parts of the position taken up; a child differs from it only in the columns whose
        // length changed (a move and the cards sent up after it change a column's length), the
        // free cells, and the levels.
        auto takeUp = [&](const Fast& at) {
            columnsCost = 0;
            for (int c = 0; c < kColumnCount; ++c) {
                columnKeys[c] = ColumnKey(at, c);
                columnCosts[c] = ColumnCost(at, c, weights);
                columnsCost += columnCosts[c];
            }
        };
        takeUp(s);
        push(columnsCost + RestCost(s, weights), 0);
        Key key = KeyOfFast(s);
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            auto at = static_cast<std::uint32_t>(heap.back() & 0xffffffffu);
            if (lifo) at = 0xffffffffu - at;
            heap.pop_back();
            if (result.expanded == maxExpanded) return finish(SolveVerdict::Unknown);
            ++result.expanded;
            if (options.cancel && options.cancel->load(std::memory_order_relaxed))
                return finish(SolveVerdict::Cancelled);
            UnpackFast(nodes[at].table, s);
            takeUp(s);
            key = Key{};
            for (const Key& k : columnKeys) {
                key.a += k.a;
                key.b += k.b;
            }
            for (std::uint8_t code : s.cell) {
                const Key k = CellKey(code);
                key.a += k.a;
                key.b += k.b;
            }
            GenerateFast(s);
            // Each child is made in place: a move and the cards sent up after it change only the
            // lengths, the free cells and the levels (the cards lifted stay where they were past
            // the column's end), so putting those back restores the position taken up.
            const auto len = s.len;
            const auto cell = s.cell;
            const auto lev = s.lev;
            Fast& next = s;
            for (const Move& m : moves) {
                s.len = len;
                s.cell = cell;
                s.lev = lev;
                ApplyFast(next, m);
                // The position taken up has no safe card left, and a move that sends nothing up
                // leaves the levels as they were: only the card it uncovers can go up now.
                if (IsFoundationPlace(m.to) || (IsColumnPlace(m.from) && next.len[m.from] > 0 &&
                                                SafeUp(next, next.col[m.from][next.len[m.from] - 1])))
                    CollectFast(next);
                Key child = key;
                const bool sameLevels = next.lev == lev;
                int cost = 0;
                for (int c = 0; c < kColumnCount; ++c) {
                    if (next.len[c] == len[c]) {
                        if (sameLevels) cost += columnCosts[c];
                        continue;
                    }
                    const Key k = ColumnKey(next, c);
                    child.a += k.a - columnKeys[c].a;
                    child.b += k.b - columnKeys[c].b;
                    if (sameLevels) cost += ColumnCost(next, c, weights);
                }
                for (int i = 0; i < kTempCellCount; ++i) {
                    if (next.cell[i] == cell[i]) continue;
                    const Key was = CellKey(cell[i]), now = CellKey(next.cell[i]);
                    child.a += now.a - was.a;
                    child.b += now.b - was.b;
                }
                if (!seen.Insert(Stored(child))) continue;
                if (static_cast<std::int64_t>(nodes.size()) >= budget) return finish(SolveVerdict::Unknown);
                const auto index = static_cast<std::uint32_t>(nodes.size());
                const std::uint16_t depth = static_cast<std::uint16_t>(nodes[at].depth + 1);
                nodes.push_back({PackFast(next), at, m, depth});
                if (SolvedFast(next)) return solved(index);
                if (!sameLevels) {
                    cost = 0;
                    for (int c = 0; c < kColumnCount; ++c) cost += ColumnCost(next, c, weights);
                }
                push((cost + RestCost(next, weights)) * weights.scale + depth * weights.depth, index);
            }
        }
        return finish(SolveVerdict::Impossible);
    }

    SolveResult Run(const Position& startIn, const SolveOptions& options) {
        std::int64_t expanded = 0, states = 0;
        const std::int64_t budget = std::max<std::int64_t>(options.budget, 1);
        const bool fast = !options.foundationMoves && FitsFast(startIn);
        // A short search of the compact form counts the positions it takes up, the long one
        // (and the general search) the positions it keeps.
        auto run = [&](const Weights& weights, std::int64_t limit, bool shortRun) {
            SolveResult result = fast
                                     ? SearchFast(startIn, options, weights, shortRun ? budget : limit,
                                                  shortRun ? limit : std::numeric_limits<std::int64_t>::max())
                                     : Search(startIn, options, weights, limit);
            expanded += result.expanded;
            states = std::max(states, result.states);
            result.expanded = expanded;
            result.states = states;
            return result;
        };
        for (std::int64_t limit : kShortSearches) {
            if (limit >= budget) break;
            for (std::size_t set = 0; set < kWeightSets.size(); ++set) {
                // Solved, or proven with every position seen, holds whatever the budget.
                SolveResult result = run(kWeightSets[set], limit * kShortShare[set], true);
                if (result.verdict != SolveVerdict::Unknown) return result;
            }
        }
        // The long searches in turn, until one settles the position.
        SolveResult result;
        for (const Weights& weights : kLongWeightSets) {
            result = run(weights, budget, false);
            if (result.verdict != SolveVerdict::Unknown) break;
        }
        return result;
    }

    SolveResult Search(const Position& startIn, const SolveOptions& options, const Weights& weights,
                       std::int64_t budget) {
        SolveResult result;
        const bool forced = !options.foundationMoves;
        nodes.clear();
        heap.clear();
        seen.Clear();
        Position p = startIn;
        if (forced) Collect(p, nullptr);
        auto finish = [&](SolveVerdict verdict) {
            result.verdict = verdict;
            result.states = static_cast<std::int64_t>(nodes.size());
            return result;
        };
        auto solved = [&](std::uint32_t node) {
            bool writable = true;
            result.moves = Line(startIn, node, forced, writable);
            if (!writable) result.moves.clear();
            return finish(SolveVerdict::Solved);
        };
        nodes.push_back({Pack(p), 0, {}});
        seen.Insert(KeyOf(p));
        if (CheckCanAutoCollect(p)) return solved(0);
        Push(Cost(p, weights), 0);
        Position next;
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            const auto at = static_cast<std::uint32_t>(heap.back() & 0xffffffffu);
            heap.pop_back();
            ++result.expanded;
            if (options.cancel && (result.expanded & 7) == 0 &&
                options.cancel->load(std::memory_order_relaxed))
                return finish(SolveVerdict::Cancelled);
            Unpack(nodes[at].table, p);
            Generate(p, options.foundationMoves);
            for (const Move& m : moves) {
                next = p;
                Apply(next, m);
                if (forced) Collect(next, nullptr);
                if (!seen.Insert(KeyOf(next))) continue;
                if (static_cast<std::int64_t>(nodes.size()) >= budget) return finish(SolveVerdict::Unknown);
                const auto index = static_cast<std::uint32_t>(nodes.size());
                nodes.push_back({Pack(next), at, m});
                // A solved position: the table itself finishes it.
                if (CheckCanAutoCollect(next)) return solved(index);
                Push(Cost(next, weights), index);
            }
        }
        return finish(SolveVerdict::Impossible);
    }
};

Solver::Solver() : impl_(std::make_unique<Impl>()) {}
Solver::~Solver() = default;

SolveResult Solver::Solve(const Position& start, const SolveOptions& options) {
    SolveResult result = impl_->Run(start, options);
    // A large search keeps nothing between answers; a small one keeps its memory for the next.
    if (impl_->nodes.capacity() > (1u << 18)) {
        std::vector<Node>().swap(impl_->nodes);
        std::vector<std::uint64_t>().swap(impl_->heap);
        impl_->seen.Release();
    }
    return result;
}

}  // namespace vantile::rules
