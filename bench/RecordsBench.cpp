/*
 * Times turning the game and player records into stored text and back, without opening a store.
 * BusyGame builds one fixed record that feeds both game benchmarks: one serializes and encrypts
 * it, the other decrypts, parses and rebuilds its lists. The player benchmark runs both directions
 * in a single pass. Test data is prepared before each loop, so only the conversions are measured.
 */
#include <benchmark/benchmark.h>

#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"

using namespace vantile;

namespace {

// A game in progress late in play: 52 cards over the columns and foundations, 150 moves.
GameData BusyGame() {
    GameData g;
    g.RandomNumber = 31316;
    g.state = GameState::Playing;
    g.PokerCardOptionsLists.assign(12, {});
    for (int i = 0; i < 52; ++i) {
        // Cards 0 to 39 go five to each of lists 0 to 7, the last twelve three to each of lists 8
        // to 11; card 43 lands in list 11.
        const int list = i < 40 ? i % 8 : 8 + (i - 40) % 4;
        // The list's size before the push is the card's index in it: card 17 goes to list 1 behind
        // cards 1 and 9, with index 2.
        g.PokerCardOptionsLists[list].push_back({static_cast<int>(g.PokerCardOptionsLists[list].size()),
                                                 static_cast<rules::Suit>(i % 4),
                                                 i % 13 + 1,
                                                 list,
                                                 false,
                                                 {-266.5f + 76 * (list % 8), 240.0f - 30 * (i / 8), 0}});
    }
    for (int i = 0; i < 150; ++i) g.stepActions.push_back({i % 8, 8 + i % 4, 1, false, -1});
    for (int i = 0; i < 52; ++i) g.PokerCardsListForRestart.push_back(rules::CardFromIndex(i));
    // The three texts are taken from the lists as they stand, so this has to come after all the
    // filling above.
    g.PokerCardOptionsStringList = g.SnapshotText();
    g.StepActionList = g.StepActionsText();
    g.PokerCardsForRestartStringList = g.RestartListText();
    return g;
}

}  // namespace

// The text a snapshot save stores (before the store's own flush).
static void BM_GameRecordToStoredText(benchmark::State& state) {
    GameData g = BusyGame();
    for (auto _ : state) benchmark::DoNotOptimize(Security::Encrypt(SerializerHelper::Serialize(g)));
}
BENCHMARK(BM_GameRecordToStoredText);

// What loading the record at start-up costs, lists included.
static void BM_GameRecordFromStoredText(benchmark::State& state) {
    const std::string stored = Security::Encrypt(SerializerHelper::Serialize(BusyGame()));
    for (auto _ : state) {
        // A fresh record each pass, so RebuildLists never meets lists left by the pass before.
        auto g = SerializerHelper::Deserialize<GameData>(*Security::Decrypt(stored));
        std::string error;
        benchmark::DoNotOptimize(g->RebuildLists(&error));
    }
}
BENCHMARK(BM_GameRecordFromStoredText);

// The player record with two months of daily results.
static void BM_PlayerRecordRoundTrip(benchmark::State& state) {
    PlayerData p;
    for (int d = 0; d < 62; ++d) p.DayDailyInfoDic[DateTime(2024, 1, 1).AddDays(d).Ticks()] = d % 3;
    p.MonthDailyInfoDic = {{"20241", 31}, {"20242", 20}};
    // Made once outside the loop: parsing the day text is timed, writing it is not.
    p.DayDailyChallengeInfo = PlayerData::DayInfoToText(p.DayDailyInfoDic);
    for (auto _ : state) {
        auto back = SerializerHelper::Deserialize<PlayerData>(
            *Security::Decrypt(Security::Encrypt(SerializerHelper::Serialize(p))));
        benchmark::DoNotOptimize(PlayerData::DayInfoFromText(back->DayDailyChallengeInfo).size());
    }
}
BENCHMARK(BM_PlayerRecordRoundTrip);
