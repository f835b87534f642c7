// The card table's rules: the deal, the solved-position test and the move search, each run after
// every move of a game.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/Collect.h"
#include "rules/Deal.h"
#include "rules/Hint.h"
#include "rules/Moves.h"

namespace {
using namespace vantile::rules;

std::vector<Position> Deals(int count) {
    std::vector<Position> tables;
    for (int n = 1; n <= count; ++n) tables.push_back(DealPosition(n));
    return tables;
}

// A full solved table that the solved test takes apart slowly: the suits one after the other,
// spread over four columns against the order in which they are scanned, so that most of its
// 35 passes free a single card.
Position SlowSolvedTable() {
    Position table;
    for (int k = kDeckSize - 1; k >= 0; --k)
        table.Columns[3 - k % 4].push_back(Card(static_cast<Suit>(k / 13), k % 13 + 1));
    return table;
}

void BM_WashCards(benchmark::State& state) {
    std::int32_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(WashCards(++n));
}
BENCHMARK(BM_WashCards);

void BM_DealPosition(benchmark::State& state) {
    std::int32_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(DealPosition(++n));
}
BENCHMARK(BM_DealPosition);

// What the deal command does per deal: shuffle and write the eight lines.
void BM_WriteDealText(benchmark::State& state) {
    char buffer[kDealTextSize];
    std::int32_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteDealText(++n, buffer));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteDealText);

void BM_CheckCanAutoCollect_Dealt(benchmark::State& state) {
    auto tables = Deals(64);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(CheckCanAutoCollect(tables[i++ & 63]));
}
BENCHMARK(BM_CheckCanAutoCollect_Dealt);

void BM_CheckCanAutoCollect_SolvedSlow(benchmark::State& state) {
    Position table = SlowSolvedTable();
    if (!CheckCanAutoCollect(table)) state.SkipWithError("the table is not solved");
    for (auto _ : state) {
        benchmark::DoNotOptimize(&table);
        benchmark::DoNotOptimize(CheckCanAutoCollect(table));
    }
}
BENCHMARK(BM_CheckCanAutoCollect_SolvedSlow);

void BM_OperateHint_Dealt(benchmark::State& state) {
    auto tables = Deals(64);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OperateHint(tables[i++ & 63]));
}
BENCHMARK(BM_OperateHint_Dealt);

void BM_HaveCanMoveCards_Dealt(benchmark::State& state) {
    auto tables = Deals(64);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(HaveCanMoveCards(tables[i++ & 63]));
}
BENCHMARK(BM_HaveCanMoveCards_Dealt);

// Every free cell taken, so the search has to look at everything and then fall back.
void BM_OperateHint_Crowded(benchmark::State& state) {
    auto tables = Deals(64);
    for (Position& t : tables)
        for (int cell = 0; cell < 4; ++cell) MoveCards(t, cell, TempCellPlace(cell), 1);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OperateHint(tables[i++ & 63]));
}
BENCHMARK(BM_OperateHint_Crowded);

void BM_AllowedPlaces(benchmark::State& state) {
    Position table = DealPosition(1);
    Card held[] = {table.Columns[0].back()};
    table.Columns[0].pop_back();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&table);
        benchmark::DoNotOptimize(AllowedPlaces(table, held, 0));
    }
}
BENCHMARK(BM_AllowedPlaces);

}  // namespace
