#pragma once
// The game's constants and the maker's settings (addresses, ids, store pages). There is no
// configuration file: every value has its built-in default here, and a test or a local run can
// replace any of them by name ("--set NAME=VALUE" on the command line, or Override).
#include <string>
#include <string_view>
#include <vector>

#include "app/DateTime.h"
#include "engine/core/Math.h"

namespace vantile {

class AppConfig {
public:
    // Economy and pacing.
    static int WinCoin();              // coins for a won deal
    static int VideoCoin();            // coins for a rewarded video
    static int AdmobVideoPlayCount();  // coin videos a day
    static int SpinVideoMaxCount();    // spins for a video a day
    static int NoAdsGameCount();       // games before interstitials
    static int NoMagicGameCount();     // games before the magic button
    static int MagicInitCount();       // charges given by the magic introduction
    static int VideoTipsCount();
    static const std::vector<int>& MagicCount();  // the magic shop's offers: charges ...
    static const std::vector<int>& MagicPrice();  // ... and their prices in coins
    static float ReplayTotalTime();               // seconds of the replay button's countdown
    static int MoreGameStripGames();  // finished deals between two showings of the more-games strip; 0 never

    // Deal numbers by difficulty; a pick is a uniformly random entry.
    static const std::vector<int>& EasyString();
    static const std::vector<int>& NormalString();
    static const std::vector<int>& HardString();

    // Preferences key prefix of a day's daily-challenge deal number ("DailyChallenge/" + yyyyMMdd).
    static std::string DailyChallengePath();

    // Network time: the three addresses asked for their Date header, in order.
    static const std::vector<std::string>& CheckTimeUrl();
    // No answer of a time server before this day (yyyyMMdd; the build's date by default) is taken
    // for the time: a clock cannot be behind the program it runs.
    static DateTime NetTimeEarliest();
    // The maker's static web host, and the base of its theme and promotion files (host +
    // "/Android").
    static std::string WebHost();
    static std::string ConfigBaseUrl();

    // Store and contact.
    static std::string PackageId();
    static std::string StoreDetailsUrl();  // followed by a package id
    static std::string AppMoreGameLink();  // {0} package id, {1} campaign value
    static std::string SupportEmail();

    // Advertising: the main network's unit ids, its published test ids, and the second video
    // network's identifiers (that network is switched off). The simulated network's fill rate
    // (0-1, "AdFillRate") and load time (seconds, "AdLoadSeconds") stand in for real traffic on desktop.
    static std::string AdmobBannerID();
    static std::string AdmobInterID();
    static std::string AdmobHighInterID();
    static std::string AdmobVideoID();
    static std::string AdmobTestBannerID();
    static std::string AdmobTestInterID();
    static std::string AdmobTestVideoID();
    static std::string SecondVideoAppId();
    static std::string SecondVideoPlacementId();
    static float AdFillRate();
    static float AdLoadSeconds();
    // Where the player is, for the consent form: "EEA" (the default) asks for consent; "other"
    // is a region where none is needed.
    static std::string ConsentRegion();
    // Whether a first launch asks the new player if they want the guide.
    static bool NewPlayerQuestion();
    static bool IsDebug();

    // The 64 characters the records' per-save keys are drawn from.
    static std::string RecordKeyAlphabet();

    // Layout constants.
    static constexpr vt::Vec2 PortraitScreen{720, 1280};
    static constexpr vt::Vec2 LandscapeScreen{1280, 720};
    static constexpr vt::Color Color1Alpha0{1, 1, 1, 0};
    static constexpr vt::Color Color0Alpha0{0, 0, 0, 0};
    static constexpr vt::Color DailyChallengeNotCompleteColor{0.14901961f, 0.35686275f, 0.5647059f, 1};
    static constexpr vt::Color DailyChallengeNotReachColor{0.28627452f, 0.4f, 0.27450982f, 1};
    static constexpr vt::Color DailyChallengeReachClickColor{0.02745098f, 0.7921569f, 0.13333334f, 1};
    static constexpr vt::Color DailyChallengeCompleteNotClickColor{1, 1, 1, 1};
    static constexpr vt::Color DailyChallengeCompleteClickColor{0, 0.12941177f, 1, 1};
    // The screen's centre in pixels, kept up to date by the screen layer.
    static vt::Vec2 CurrentScreenCenter();
    static void SetCurrentScreenCenter(vt::Vec2 centre);

    // Settings by name. Lists are written comma-separated, booleans as true/false/1/0 or on/off.
    // Override answers false (and logs, with what the setting takes in why when given) for an
    // unknown name, a value of the wrong form, or one outside the setting's range or set of
    // values, and then changes nothing.
    static bool Override(std::string_view name, std::string_view value, std::string* why = nullptr);
    // Applies and removes every "--set NAME=VALUE" pair; false when any of them was refused.
    static bool ApplyArgs(std::vector<std::string>& args);
    static bool ApplyArgs(int argc, char** argv);
    static void ResetOverrides();
    // Whether the setting was replaced in this run (Override or --set).
    static bool IsOverridden(std::string_view name);
    static std::vector<std::string> Names();
    // The current value's text form; empty for an unknown name.
    static std::string Get(std::string_view name);
};

}  // namespace vantile
