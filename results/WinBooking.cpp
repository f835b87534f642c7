#include "results/WinBooking.h"

#include <optional>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/core/Singletons.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

struct Pending {
    WonGameKey key;
    BookedWin win;
    bool taken = false;
};
std::optional<Pending> pending;
// A win booked and not yet shown belongs to its run.
const vt::ResetWith kReset([] { pending.reset(); });

BookedWin Book() {
    GameData& game = GameData::Instance();
    PlayerData& player = PlayerData::Instance();
    BookedWin booked;
    booked.records = BookWin(player, game);
    booked.coins = AppConfig::WinCoin();
    // In the balance at once; the counters count it when the panel's reward label lands.
    if (AppGameRoot* root = AppGameRoot::Instance())
        root->ResourceAdd(booked.coins, RewardType::Gold, DataPlace::Win_Game, false);
    TableServices::Get().LogEventLevel(game.RandomNumber, {{"id", game.RandomNumber},
                                                           {"result", 1},
                                                           {"step", game.steps},
                                                           {"magic", game.MagicUse},
                                                           {"revive", game.Revive}});
    return booked;
}

}  // namespace

WonGameKey CurrentWonGameKey() {
    const GameData& game = GameData::Instance();
    return {game.RandomNumber, game.steps, game.playTotalTime, game.DailyChallenge,
            game.DailyChallenge ? game.DailyDateTime.Date().Ticks() : 0};
}

void BookWonDeal() {
    const WonGameKey key = CurrentWonGameKey();
    if (pending && pending->key == key && !pending->taken) return;
    // The key is taken before the time bonus changes the score: steps and time stay.
    pending = Pending{key, Book(), false};
}

BookedWin TakeBookedWin() {
    const WonGameKey key = CurrentWonGameKey();
    if (pending && pending->key == key && !pending->taken) {
        pending->taken = true;
        return pending->win;
    }
    pending = Pending{key, Book(), true};
    return pending->win;
}

void InstallWinBooking() { TableServices::Get().bookWin = BookWonDeal; }

}  // namespace vantile
