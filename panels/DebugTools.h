#pragma once
// The testers' tools of a run started with --debug: the testers' page (DebugPanel) opened by a
// small corner button over the table and by F12, the on-screen log pane and the frame-rate
// counter. Without Enable nothing of it is made: no template, no node, no log sink.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace vt {
class Button;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class DebugTools {
public:
    // Turns the tools on for this run (before the content is registered); IsDebug follows.
    static void Enable();
    static bool Enabled();
    // Forgets the switch and the overlay (tests).
    static void Reset();
    // Registers the page and makes the overlay (corner button, log pane, counter) that lives
    // for the whole run. Nothing when the tools are off.
    static void Install();

    // The nine languages of the language files, in the page's order, with their own names.
    struct Language {
        const char* name;    // the language file's name ("Chinese")
        const char* native;  // as its speakers write it
    };
    static const std::vector<Language>& Languages();
    // A language file's name (any letter case) or a locale ("ru", "zh_CN", "pt_BR.UTF-8") as
    // the name of one of the nine; none when it is neither.
    static std::optional<std::string> LanguageFor(std::string_view nameOrLocale);

    // The page's actions. Each stores what it changed, as a player's action would.
    static bool SetCoins(int64_t coins);
    static bool SetMagic(int charges);
    static bool SetGamesPlayed(int games);
    // The deal on the table is won through the table's own win test (booked once).
    static bool ForceWin();
    // The game-over panel of a dead end opens over the deal being played.
    static bool ForceDeadEnd();
    // Every label and every open panel follow at once, as after a device language change.
    static bool SwitchLanguage(const std::string& name);
    // 1 portrait, 2 landscape, 0 the device's own, as the settings page stores it.
    static void SetOrientation(int choice);
    // Moves the device clock and runs the new day's reset when a day has passed.
    static void MoveClockDays(int days);
    // Every store, the looks cache and the analytics file go; the scenes start again as at a
    // first launch, without quitting.
    static void ClearAllData();

    static void ShowLogPane(bool show);
    static bool LogPaneShown();
    static void ShowFrameCounter(bool show);
    static bool FrameCounterShown();
    static void OpenPage();
};

// The overlay of the tools, above every panel: the corner button, the log pane and the counter.
class DebugOverlay : public vt::Component {
public:
    static DebugOverlay* Instance() { return instance_.Get(); }
    static constexpr size_t kKeptLines = 400;
    // Lines the pane shows upright and on its side (it stays in the upper part of the screen).
    static constexpr int kPaneLines = 16;
    static constexpr int kPaneLinesLandscape = 9;
    // What is kept of a line; the pane shows as much of it as its width holds, the console all.
    static constexpr size_t kLineChars = 240;

    struct Line {
        vt::LogLevel level;
        std::string text;
        std::string shown;  // cut to the pane's width
    };

    vt::Node* Button = nullptr;
    vt::Node* Pane = nullptr;
    vt::Node* Counter = nullptr;
    vt::Text* CounterText = nullptr;
    std::vector<vt::Text*> PaneTexts;

    void Append(vt::LogLevel level, std::string_view text);
    const std::deque<Line>& Lines() const { return lines_; }
    // Lines scrolled back from the newest; 0 follows the log.
    int ScrollBack() const { return scrollBack_; }
    void Scroll(int lines);
    void ShowPane(bool show);
    void ShowCounter(bool show);
    // What the counter shows now ("60 fps · worst 17 ms").
    std::string CounterCaption() const;
    void Relayout();
    // The label on the pane's line `slot` (0 the top one), or null before the pane was filled.
    vt::Text* PaneLabel(int slot) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(float dt, float unscaledDt) override;
    bool WantsUpdate() const override { return true; }

private:
    void FillPane();
    std::string Shown(const std::string& text) const;

    static inline vt::Weak<DebugOverlay> instance_;
    std::deque<Line> lines_;
    int sink_ = -1;
    int scrollBack_ = 0;
    int visibleLines_ = kPaneLines;
    uint64_t appended_ = 0;          // every line ever kept; a line's number is its place in it
    std::vector<int64_t> labelSeq_;  // the line number each label shows (-1: none)
    std::vector<int> slotLabel_;     // the label on each line of the pane
    size_t lineChars_ = 70;
    bool paneDirty_ = true;
    bool paneNow_ = true;  // shown, scrolled or laid out: filled in this frame
    float sinceFill_ = 0;
    static constexpr float kPaneRefresh = 0.1f;
    // The counter's second: frames and the slowest frame so far, and what the last one showed.
    float second_ = 0;
    int frames_ = 0;
    float worst_ = 0;
    int shownFps_ = 0;
    float shownWorst_ = 0;
    vt::Subscription orientation_;
};

}  // namespace vantile
