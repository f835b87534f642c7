#pragma once
// A won deal is booked the moment its last card goes up, before the table's show: the player's
// statistics and streak, the win reward and the level event. The win panels only show what was
// booked, so a game closed at any instant after the last card keeps its win.
#include <cstdint>

#include "results/WinPanel.h"  // WinRecords

namespace vantile {

// The game a booking belongs to, as the game record holds it when the deal is won.
struct WonGameKey {
    int deal = 0;
    int steps = 0;
    int playTotalTime = 0;
    bool daily = false;
    int64_t day = 0;  // ticks of the daily deal's date
    bool operator==(const WonGameKey&) const = default;
};
// The key of the game in the game record now.
WonGameKey CurrentWonGameKey();

struct BookedWin {
    WinRecords records;
    int coins = 0;  // in the balance; the counters have not counted them yet
};

// Books the won deal of the game record: counts, time bonus, records, streak, the win reward and
// the level event. Once per win: a second call for the same game does nothing.
void BookWonDeal();
// What the win of the game record booked, for its panel; taken once. A panel opened for a win
// the table did not book (no table, or a panel opened by hand) books it now.
BookedWin TakeBookedWin();
// The table books every won deal through BookWonDeal.
void InstallWinBooking();

}  // namespace vantile
