#pragma once
// The stacking orders everything on screen is drawn at (a canvas's sorting order): higher is
// drawn over lower. In one place, so a new panel is slotted in knowing what it covers.
namespace vantile::PanelOrder {

// The table's own layers, over its cards and under every panel.
inline constexpr int TableSparks = 1;  // the foundation's sparks, over its cards
inline constexpr int TableTopBar = 2;  // the top bar, over cards flying up
inline constexpr int MagicEffect = 3;
// The daily win panel on its way out, under the calendar taking its place.
inline constexpr int LeavingWinPanel = 5;
inline constexpr int Default = 10;
// The more-games strip: over the table, under every panel (the new-game menu slides over it).
inline constexpr int MoreGamesStrip = 10;

// The ends of a deal.
inline constexpr int WinPanel = 15;
inline constexpr int DailyWinPanel = 15;
inline constexpr int GameOverPanel = 15;
// The menus of the bar, and what they open.
inline constexpr int NewGameMenu = 20;
inline constexpr int Settings = 25;
inline constexpr int Theme = 25;
inline constexpr int DailyCalendar = 25;
inline constexpr int AutoComplete = 25;
inline constexpr int LookPages = 30;  // the background and card-face pages
inline constexpr int Statistics = 30;
inline constexpr int NumberEntry = 30;
inline constexpr int RateUs = 30;
inline constexpr int BuyMagic = 30;
inline constexpr int UnlockMagic = 30;
inline constexpr int MoreGames = 32;
inline constexpr int NewPlayer = 35;
inline constexpr int PrivacyPolicy = 35;
inline constexpr int YearPanel = 40;  // over the calendar it opens from
inline constexpr int Quit = 40;
inline constexpr int Rules = 40;
inline constexpr int Shop = 40;  // over the pages that send the player to it
inline constexpr int Spin = 40;
inline constexpr int Mission = 40;
inline constexpr int DebugPanel = 60;
inline constexpr int DebugTools = 200;

// Over every page: what answers the player's purchase or video, the alerts, the flights.
inline constexpr int NoVideo = 700;
inline constexpr int Reward = 800;
inline constexpr int Alert = 900;
inline constexpr int ConsentAlert = 900;
inline constexpr int CoinFlight = 950;
inline constexpr int ConsentForm = 1000;
inline constexpr int Focus = 1000;  // a node the root brings to the front (a guide's pointer)
// The advertisement stand-in covers the whole game, as a real one does.
inline constexpr int AdOverlay = 3000;

}  // namespace vantile::PanelOrder
