#pragma once
// What the table asks of the services built above it: advertising, analytics, cross-promotion,
// the network clock, themes and the win animations. Those subsystems fill these in when they
// start; each one left empty means the service is absent and the table goes on without it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/PlatformSdk.h"
#include "engine/resources/Sprite.h"

namespace vt {
class Node;
}

namespace vantile {

enum class NetworkTimeStatus { Valid, Checking, Failed };

struct TableServices {
    static TableServices& Get();
    // Forgets every service (tests).
    static void Reset();

    // Advertising: the bottom banner, and a full-screen advertisement shown now (true when one
    // was actually shown).
    std::function<void(bool show)> bannerShow;
    // An interstitial for the place named (the log says which asked); true when one showed.
    std::function<bool(const std::string& place)> showInterstitial;

    // Analytics: an event without parameters, the level event of a deal number, and the event
    // of a deal chosen by number. The frame's analytics lies below the table, so these start
    // wired to it; a test may put a listener of its own in their place.
    std::function<void(const std::string& name)> logEvent = [](const std::string& name) {
        PlatformSdk::Instance().LogEvent(name);
    };
    std::function<void(int dealNumber, const EventParams& params)> logEventLevel =
        [](int dealNumber, const EventParams& params) {
            PlatformSdk::Instance().LogEventLevel(dealNumber, params);
        };
    std::function<void(const EventParams& params)> logChooseLevel = [](const EventParams& params) {
        PlatformSdk::Instance().Event_Choose_Level(params);
    };

    // Cross-promotion: hides its pop-up or sliding panel when one is open; opens the promoted
    // game from the new-game menu; whether the menu has a promoted game to show.
    std::function<void()> closePromotion;
    std::function<void(const std::string& source)> openPromotedGame;
    std::function<bool()> hasPromotedGame;
    // A fresh deal has been dealt and play begins.
    std::function<void()> dealDealt;

    // The network clock. Without it the time counts as not valid (the check failed).
    std::function<NetworkTimeStatus()> networkTime;

    // Themes: the face picture of a card ("Heart12") and the table background of the selected
    // theme, or none.
    std::function<vt::SpritePtr(const std::string& cardName)> themeCardFace;
    std::function<vt::SpritePtr(bool landscape)> themeBackground;

    // Adds the economy's entries (the lucky spin, the missions) to the new-game menu's sheet.
    std::function<void(vt::Node* sheet)> addMenuEntries;
    // Books a won deal the moment its last card goes up, before any show: the statistics, the
    // coins and the level event, then a daily deal's day. The results and the daily challenge
    // fill these in; the win panels show what they booked.
    std::function<void()> bookWin;
    std::function<void()> bookDailyWin;

    // Plays a win animation and calls done when it ends.
    std::function<void(std::function<void()> done)> playWinAnimation;

    // Helpers with the fallbacks of an absent service.
    void BannerShow(bool show) const;
    bool ShowInterstitial(const std::string& place) const;
    void LogEvent(const std::string& name) const;
    void LogEventLevel(int dealNumber, const EventParams& params) const;
    void LogChooseLevel(const EventParams& params) const;
    void ClosePromotion() const;
    void DealDealt() const;
    NetworkTimeStatus NetworkTime() const;
};

}  // namespace vantile
