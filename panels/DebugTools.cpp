/*
 * Switches the testers' tools on, carries out the actions their page asks for, and draws an
 * overlay with a corner button, a log pane and a frame-rate counter. Enable sets a flag that
 * Install needs, and Install puts one overlay on a root that outlives scene loads. The actions
 * change the game's records, clock, language or screen choice in place, and those that touch
 * records store them at once. Log lines reach the overlay through a sink, wait in a bounded queue
 * and are drawn from Update. Each line carries a running number, which lets the pane tell which
 * labels already show the right text.
 */
#include "panels/DebugTools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/GameState.h"
#include "app/PanelOrder.h"
#include "app/PlatformSdk.h"
#include "app/PlayerData.h"
#include "app/RecordStore.h"
#include "app/Reward.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "economy/Mission.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "panels/DebugPanel.h"
#include "rules/TextFields.h"
#include "table/TableAccess.h"

namespace vantile {
namespace {

// Set by Enable and cleared by Reset; Install and OpenPage do nothing while it is false.
bool enabled = false;
// Above every panel and the ad overlay: a tester reads the log over whatever is shown.
constexpr int kOverlayOrder = PanelOrder::DebugTools;
constexpr int kPaneFont = 15;
constexpr float kPaneLineHeight = 19;
constexpr float kPanePadding = 6;
constexpr vt::Color kPaneFill{0, 0, 0, 0.62f};
constexpr vt::Color kInfoInk{0.86f, 0.88f, 0.9f, 1};
constexpr vt::Color kWarningInk{1, 0.82f, 0.3f, 1};
constexpr vt::Color kErrorInk{1, 0.45f, 0.42f, 1};
// One day is 86,400,000,000 microseconds, more than 32 bits hold, so the product starts from an
// int64_t.
constexpr int64_t kMicrosPerDay = int64_t{86400} * 1000000;

vt::Color InkOf(vt::LogLevel level) {
    switch (level) {
        case vt::LogLevel::Warning:
            return kWarningInk;
        case vt::LogLevel::Error:
            return kErrorInk;
        case vt::LogLevel::Info:
            break;
    }
    return kInfoInk;
}

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes of non-ASCII letters can be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A failed store is only logged: the setters that call this still return true, and the new value
// stays in memory.
void StoreRecords() {
    // The game record is the table's to store, with its snapshot.
    if (!records::SaveAll(false)) vt::Log::Error("## testers: the records could not be stored");
}

// No table counts as not playing, so a true result also tells the caller that
// TableAccess::Current() may be dereferenced.
bool TableIsPlaying() {
    TableAccess* table = TableAccess::Current();
    return table && table->DealInPlay();
}

// Gives the button no action of its own; callers add theirs to onClick. The label is restyled only
// if ButtonLabel finds one.
vt::Button* SmallButton(vt::Node* parent, const std::string& name, const std::string& label, vt::Vec2 size) {
    vt::Button* b =
        ui::MakeButton(parent, name, label, size, {}, vt::Color(0.1f, 0.12f, 0.16f, 0.75f), nullptr, 18);
    if (vt::Text* t = ui::ButtonLabel(b)) {
        t->SetColor(vt::Color::White());
        t->SetWrap(false);
        t->SetBestFit(true, 10);
    }
    return b;
}

}  // namespace

// ---- The switch and the actions ----------------------------------------------------------------

void DebugTools::Enable() {
    enabled = true;
    // Analytics go to the log only and the ads use their test ids: both read this setting.
    AppConfig::Override("IsDebug", "true");
}

bool DebugTools::Enabled() { return enabled; }

// Destroying the overlay's node leads to its OnDestroy, which takes the log sink away. Handed to
// kReset below, so the flag and the overlay go back to their starting state together.
void DebugTools::Reset() {
    enabled = false;
    if (DebugOverlay* o = DebugOverlay::Instance()) vt::Node::Destroy(o->GetNode());
}

namespace {
const vt::ResetWith kReset(&DebugTools::Reset);
}  // namespace

// May be called again: a second call finds the overlay and stops there, so the log sink and the
// corner button are not doubled. The root must survive scene loads, since ClearAllData loads
// "NewMain" while the tools stay on.
void DebugTools::Install() {
    if (!enabled) return;
    DebugPanel::RegisterTemplate();
    if (DebugOverlay::Instance()) return;
    vt::Node* root = ui::MakePanelRoot("DebugTools", kOverlayOrder);
    vt::World::Get().Scenes().DontDestroyOnLoad(root);
    root->AddComponent<DebugOverlay>();
    vt::Log::Info("## testers: the testers' tools are on (F12 or the corner button opens their page)");
}

// The first word of each pair is the name LanguageFor compares and SwitchLanguage sets; the second
// is the language's own spelling. Built on the first call and shared afterwards, so the returned
// reference stays valid.
const std::vector<DebugTools::Language>& DebugTools::Languages() {
    static const std::vector<Language> languages = {
        {"English", "English"}, {"Chinese", "简体中文"},     {"Traditional", "繁體中文"},
        {"French", "Français"}, {"German", "Deutsch"},       {"Italian", "Italiano"},
        {"Spanish", "Español"}, {"Portuguese", "Português"}, {"Russian", "Русский"},
    };
    return languages;
}

// Tries the text as a language name first, ignoring case ("german" gives "German"), and only then
// lets DeviceLanguage read it. The result is a name from Languages() or nothing.
std::optional<std::string> DebugTools::LanguageFor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string lower = Lower(text);
    for (const Language& l : Languages())
        if (Lower(l.name) == lower) return std::string(l.name);
    std::string name;
    if (DeviceLanguage::IsSimplifiedChinese(text))
        name = "Chinese";
    else if (DeviceLanguage::IsTraditionalChinese(text))
        name = "Traditional";
    else
        name = DeviceLanguage::EnglishNameOf(text);
    // EnglishNameOf may name a language that is not on the list; this last check turns such an
    // answer into nullopt.
    for (const Language& l : Languages())
        if (name == l.name) return name;
    return std::nullopt;
}

// A negative number is refused before anything changes; zero is allowed. The record is set first,
// so that the update sent for gold and the store that follows both find the new amount.
bool DebugTools::SetCoins(int64_t coins) {
    if (coins < 0) return false;
    CommonSetting::Instance().Coin = coins;
    AppGameRoot::ResourceUpdateAmount(RewardType::Gold);
    StoreRecords();
    vt::Log::Info("## testers: coins set to " + std::to_string(coins));
    return true;
}

bool DebugTools::SetMagic(int charges) {
    if (charges < 0) return false;
    PlayerData::Instance().Magic = charges;
    AppGameRoot::ResourceUpdateAmount(RewardType::Magic);
    StoreRecords();
    vt::Log::Info("## testers: magic charges set to " + std::to_string(charges));
    return true;
}

bool DebugTools::SetGamesPlayed(int games) {
    if (games < 0) return false;
    // The count the game's thresholds read (the magic button, the ads, the consent check); the
    // statistics' own count stays what was played.
    PlayerData::Instance().TotalPlayCount = games;
    StoreRecords();
    vt::Log::Info("## testers: games played set to " + std::to_string(games));
    return true;
}

// The order of the test matters: WinNow is reached only when a table exists and a deal is in play.
// A false from WinNow ends in the same warning and result as having no deal.
bool DebugTools::ForceWin() {
    if (!TableIsPlaying() || !TableAccess::Current()->WinNow()) {
        vt::Log::Warning("## testers: no deal is being played to win");
        return false;
    }
    return true;
}

bool DebugTools::ForceDeadEnd() {
    if (!TableIsPlaying()) {
        vt::Log::Warning("## testers: no deal is being played to lose");
        return false;
    }
    // Logged before LoseNow, so this line stands ahead of whatever the loss itself logs.
    vt::Log::Info("## testers: a dead end forced");
    TableAccess::Current()->LoseNow();
    return true;
}

// An unknown name returns false with nothing changed. The language is set before the refresh, and
// the texts are reset after it, so that they are redone in the new language.
bool DebugTools::SwitchLanguage(const std::string& name) {
    const std::optional<std::string> language = LanguageFor(name);
    if (!language) return false;
    DeviceLanguage::SetLanguage(*language);
    LanguageService::RefreshLanguage();
    LanguageService::ResetAllTexts();
    // Panels fit their words when they lay themselves out: every open one does so now.
    PhoneScreenChange::TestForChange();
    vt::Log::Info("## testers: the language is now " + *language);
    return true;
}

// 1 is portrait, 2 is landscape and another value is logged as auto. InitScreenSetting runs only
// when the present orientation disagrees with a fixed choice, values above 2 counting as
// landscape: choice 2 with DeviceOrientation 1 calls it, with 3 it does not. InitAutoRotate runs
// for every choice, after the choice is in the settings.
void DebugTools::SetOrientation(int choice) {
    CommonSetting::Instance().ScreenOrientation = choice;
    if (choice == 1 && PhoneScreenChange::DeviceOrientation > 2) PhoneScreenChange::InitScreenSetting();
    if (choice == 2 && PhoneScreenChange::DeviceOrientation <= 2) PhoneScreenChange::InitScreenSetting();
    PhoneScreenChange::InitAutoRotate();
    StoreRecords();
    vt::Log::Info("## testers: the screen choice is now " + std::string(choice == 1   ? "portrait"
                                                                        : choice == 2 ? "landscape"
                                                                                      : "auto"));
}

// Negative days move the clock back. The product is 64-bit because kMicrosPerDay is: 2 days are
// 172,800,000,000 microseconds.
void DebugTools::MoveClockDays(int days) {
    vt::Platform& p = vt::Platform::Instance();
    // A clock already moved (--clock, a script) keeps its way of running; the real one becomes
    // a clock that runs on from the new moment.
    if (p.FakeNow())
        p.AdvanceFakeNow(days * kMicrosPerDay);
    else
        p.StartClockAt(p.NowUnixMicros() + days * kMicrosPerDay);
    // Asks for the new-day check at once, so that the moved date is taken up without waiting for
    // another occasion.
    if (AppGameRoot* root = AppGameRoot::Instance()) root->CheckNewDay();
    vt::Log::Info("## testers: the clock moved by " + std::to_string(days) + " day(s)");
}

// The order matters: the stores are emptied and written, then the records in memory are dropped,
// then the files go, and the scene is loaded again only at the end of the frame. A step that fails
// is logged and the rest still run, so a clear can end partly done.
void DebugTools::ClearAllData() {
    vt::Log::Warning("## testers: clearing every store, the looks cache and the analytics file");
    const std::string data = vt::Platform::Instance().dataDir;
    vt::Prefs::Instance().DeleteAll();
    if (!vt::Prefs::Instance().Save()) vt::Log::Error("## testers: the emptied store could not be written");
    if (vt::Prefs* consent = AndroidPackageManager::DefaultPreferences()) {
        consent->DeleteAll();
        if (!consent->Save()) vt::Log::Error("## testers: the emptied consent store could not be written");
    }
    // The emptied store alone is not enough: these objects still hold the old values, and a later
    // save could bring them back.
    PlayerData::ResetInstance();
    GameData::ResetInstance();
    CommonSetting::ResetInstance();
    // The novice mission's progress lives in memory too.
    NoviceTaskController::Instance().ClearData();
    NoviceTaskController::ResetInstance();
    // With no data directory the paths below would start at the root of the file system, as
    // "/looks", so the files are left alone.
    if (!data.empty()) {
        std::error_code ec;
        // With an error_code the call reports a failure instead of throwing. A folder that does
        // not exist is no error, so a clear before any looks were cached logs nothing here.
        std::filesystem::remove_all(data + "/looks", ec);
        if (ec) vt::Log::Error("## testers: the looks cache could not be removed: " + ec.message());
        // Read before Shutdown, so that analytics are started again only if they were running.
        // They are shut down first so that the file is not removed while in use.
        const bool started = PlatformSdk::Instance().Started();
        PlatformSdk::Instance().Shutdown();
        std::filesystem::remove(data + "/analytics.jsonl", ec);
        if (ec) vt::Log::Error("## testers: the analytics file could not be removed: " + ec.message());
        if (started) PlatformSdk::Instance().Init(data);
    }
    // The table and its panels are made again from the empty records, as at a first launch.
    vt::World::Get().AtEndOfFrame([] {
        // The page can be the one that asked for the clear, so its node is destroyed after the
        // frame's work, not in the middle of its own call. OpenPage makes a new page when next
        // asked.
        if (DebugPanel* page = DebugPanel::Instance()) vt::Node::Destroy(page->GetNode());
        vt::World::Get().Scenes().Load("NewMain");
        vt::Log::Info("## testers: the game starts again from a first launch");
    });
}

void DebugTools::ShowLogPane(bool show) {
    if (DebugOverlay* o = DebugOverlay::Instance()) o->ShowPane(show);
}
// False when there is no overlay, as before Install or after Reset; the same holds for
// FrameCounterShown.
bool DebugTools::LogPaneShown() {
    DebugOverlay* o = DebugOverlay::Instance();
    return o && o->Pane && o->Pane->ActiveSelf();
}
void DebugTools::ShowFrameCounter(bool show) {
    if (DebugOverlay* o = DebugOverlay::Instance()) o->ShowCounter(show);
}
bool DebugTools::FrameCounterShown() {
    DebugOverlay* o = DebugOverlay::Instance();
    return o && o->Counter && o->Counter->ActiveSelf();
}

// Needs both the switch and a table. An existing page is shown again; otherwise one is made from
// its template and shown, and a failure to make it leaves nothing open.
void DebugTools::OpenPage() {
    if (!enabled || !TableAccess::Current()) return;
    if (DebugPanel* page = DebugPanel::Instance()) {
        page->Show();
        return;
    }
    if (vt::Node* n = BasePanel::OpenPanel(DebugPanel::TemplatePath))
        if (auto* page = n->GetComponent<DebugPanel>()) page->Show();
}

// ---- The overlay -------------------------------------------------------------------------------

void DebugOverlay::Awake() {
    instance_ = this;
    vt::Node* root = GetNode();
    // The corner button: small, half seen, at the top left clear of the bar's buttons.
    vt::Button* open = SmallButton(root, "btnDebug", "T", {40, 40});
    Button = open->GetNode();
    Button->SetAnchors({0, 1}, {0, 1});
    Button->SetAnchoredPosition({22, -22});
    open->onClick.Add([] { DebugTools::OpenPage(); });

    // The log pane: the top of the screen, under the corner button; presses go through it to
    // the table except on its scroll buttons.
    vt::Image* pane = ui::MakeImage(root, "LogPane", ui::WhiteSprite(), {10, 10}, {}, kPaneFill);
    pane->SetRaycastTarget(false);
    Pane = pane->GetNode();
    Pane->SetAnchors({0, 1}, {1, 1});
    Pane->SetPivot({0.5f, 1});
    // The anchors span the canvas width, so -12 means 12 units narrower than the canvas, while the
    // height is the full size: the lines plus the padding above and below.
    Pane->SetSizeDelta({-12, kPaneLines * kPaneLineHeight + 2 * kPanePadding});
    Pane->SetAnchoredPosition({0, -56});
    for (int i = 0; i < kPaneLines; ++i) {
        vt::Text* t = ui::MakeText(Pane, "Line", "", kPaneFont, {10, kPaneLineHeight}, {}, kInfoInk,
                                   vt::TextAnchor::MiddleLeft);
        t->SetFont("Mono");
        t->SetWrap(false);
        t->SetRaycastTarget(false);
        vt::Node* n = t->GetNode();
        n->SetAnchors({0, 1}, {1, 1});
        n->SetPivot({0.5f, 1});
        // The 56 units keep a column free for the scroll buttons. A label is 68 narrower than the
        // pane and moved 28 to the left, which leaves 34 - 28 = 6 on the left, the padding, and 34
        // + 28 = 62 on the right.
        n->SetSizeDelta({-2 * kPanePadding - 56, kPaneLineHeight});
        n->SetAnchoredPosition({-28, -kPanePadding - i * kPaneLineHeight});
        PaneTexts.push_back(t);
    }
    struct ScrollButton {
        const char* name;
        const char* label;
        int lines;
    };
    // A positive count goes to older lines. The large negative one stands for "all the way":
    // Scroll limits it, so the pane lands on the newest line.
    const ScrollButton buttons[] = {
        {"btnOlder", "▲", kPaneLines / 2}, {"btnNewer", "▼", -kPaneLines / 2}, {"btnNewest", "⇣", -100000}};
    for (int i = 0; i < 3; ++i) {
        vt::Button* b = SmallButton(Pane, buttons[i].name, buttons[i].label, {44, 44});
        b->GetNode()->SetAnchors({1, 1}, {1, 1});
        b->GetNode()->SetAnchoredPosition({-28, -28 - i * 52.f});
        // The count is copied into the handler because the buttons array is gone once Awake
        // returns.
        b->onClick.Add([this, lines = buttons[i].lines] { Scroll(lines); });
    }
    // Hidden at first, but the sink below still keeps lines, so the pane has a past to show when
    // opened.
    Pane->SetActive(false);

    // The counter: the top right corner, one short line.
    vt::Image* counter = ui::MakeImage(root, "FpsCounter", ui::WhiteSprite(), {210, 30}, {}, kPaneFill);
    counter->SetRaycastTarget(false);
    Counter = counter->GetNode();
    Counter->SetAnchors({1, 1}, {1, 1});
    Counter->SetPivot({1, 1});
    Counter->SetAnchoredPosition({-6, -6});
    CounterText =
        ui::MakeText(Counter, "Text", "", kPaneFont, {200, 28}, {}, kInfoInk, vt::TextAnchor::MiddleCenter);
    CounterText->SetFont("Mono");
    CounterText->SetWrap(false);
    CounterText->SetRaycastTarget(false);
    Counter->SetActive(false);

    // Lines are only kept here; the pane fills itself once a frame at most, while shown.
    sink_ = vt::Log::AddSink([this](vt::LogLevel level, const std::string& text) { Append(level, text); });
    orientation_ = PhoneScreenChange::OnOrientationChange().Subscribe([this] { Relayout(); });
    // The subscription covers only later turns of the screen; this call sets the scale, line count
    // and line length for the screen as it is now.
    Relayout();
}

// The sink's handler holds a bare this, so it must be removed before the overlay is gone, or the
// next log line would call into a dead object. The instance is cleared only if it is still this
// one, so that a newer overlay keeps its place.
void DebugOverlay::OnDestroy() {
    if (sink_ >= 0) vt::Log::RemoveSink(sink_);
    sink_ = -1;
    if (instance_.Get() == this) instance_.Reset();
}

void DebugOverlay::Relayout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    if (auto* scaler = GetNode()->GetComponent<vt::CanvasScaler>())
        scaler->referenceResolution = landscape ? vt::Vec2{1280, 720} : vt::Vec2{720, 1280};
    visibleLines_ = landscape ? kPaneLinesLandscape : kPaneLines;
    const float canvasWidth = landscape ? 1280 : 720;
    // A monospaced letter is 0.6 of the font size wide.
    const float textWidth = canvasWidth - 12 - 2 * kPanePadding - 56;
    // Portrait: 720 - 12 - 12 - 56 = 640 units at 9 per letter, so 71 letters. Landscape: 1200
    // units, so 133.
    lineChars_ = static_cast<size_t>(textWidth / (0.6f * kPaneFont));
    if (Pane) {
        Pane->SetSizeDelta({-12, visibleLines_ * kPaneLineHeight + 2 * kPanePadding});
        for (int i = 0; i < static_cast<int>(PaneTexts.size()); ++i)
            PaneTexts[i]->GetNode()->SetActive(i < visibleLines_);
    }
    // Cut again from the kept text, not from the earlier cut, so that turning to landscape brings
    // back letters that portrait left out.
    for (Line& line : lines_) line.shown = Shown(line.text);
    // Forgets what each label shows. The line numbers have not changed but the cuts may have, and
    // FillPane would otherwise keep the old text.
    labelSeq_.assign(PaneTexts.size(), -1);
    scrollBack_ = std::min(scrollBack_, std::max(0, static_cast<int>(lines_.size()) - visibleLines_));
    paneDirty_ = paneNow_ = true;
}

// The size is in bytes, so a line with letters of several bytes can be shortened although it would
// have fitted.
std::string DebugOverlay::Shown(const std::string& text) const {
    return text.size() <= lineChars_ ? text : rules::text::Excerpt(text, lineChars_);
}

// Keeps only the first line of a message; without a line break, find gives npos and the whole text
// is taken. At the limit the oldest line is dropped before the new one goes in.
void DebugOverlay::Append(vt::LogLevel level, std::string_view text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    if (lines_.size() >= kKeptLines) lines_.pop_front();
    std::string kept = line.size() > kLineChars ? rules::text::Excerpt(line, kLineChars) : std::string(line);
    std::string shown = Shown(kept);
    lines_.push_back({level, std::move(kept), std::move(shown)});
    // Counts dropped lines too, which gives each line a lasting number: with 500 taken and 200
    // kept, the queue holds numbers 300 to 499.
    ++appended_;
    // A reader scrolled back keeps the lines they read in place.
    if (scrollBack_ > 0) scrollBack_ = std::min<int>(scrollBack_ + 1, static_cast<int>(lines_.size()) - 1);
    paneDirty_ = true;
}

// scrollBack_ is how many lines the bottom of the pane lies behind the newest. With 50 kept and 20
// visible it stays within 0 to 30; with fewer lines than fit, it stays 0.
void DebugOverlay::Scroll(int lines) {
    const int most = std::max(0, static_cast<int>(lines_.size()) - visibleLines_);
    scrollBack_ = std::clamp(scrollBack_ + lines, 0, most);
    paneDirty_ = paneNow_ = true;
}

// paneNow_ lets the next Update fill the pane without waiting out kPaneRefresh, so it does not
// open on old lines.
void DebugOverlay::ShowPane(bool show) {
    if (!Pane) return;
    Pane->SetActive(show);
    paneDirty_ = paneNow_ = true;
}

// Starts a fresh measurement, so time spent hidden does not count. The -1 makes the caption show
// dashes until a full second has been measured.
void DebugOverlay::ShowCounter(bool show) {
    if (!Counter) return;
    Counter->SetActive(show);
    second_ = 0;
    frames_ = 0;
    worst_ = 0;
    shownFps_ = -1;
    if (CounterText) CounterText->SetText(CounterCaption());
}

std::string DebugOverlay::CounterCaption() const {
    if (shownFps_ < 0) return "-- fps  worst -- ms";
    char text[48];
    // The worst frame is kept in seconds and shown in milliseconds: 0.0334 reads as 33.4.
    std::snprintf(text, sizeof text, "%d fps  worst %.1f ms", shownFps_, shownWorst_ * 1000);
    return text;
}

// The labels are a ring: a label keeps the line it shows and only moves up as lines come, so a
// new line draws one label's text again, not every label's.
void DebugOverlay::FillPane() {
    paneDirty_ = paneNow_ = false;
    sinceFill_ = 0;
    const int visible = std::min<int>(visibleLines_, static_cast<int>(PaneTexts.size()));
    // The number of the oldest line still kept; a line's place in the queue is its number less
    // this.
    const int64_t first = static_cast<int64_t>(appended_) - static_cast<int64_t>(lines_.size());
    const int64_t last = static_cast<int64_t>(appended_) - 1 - scrollBack_;
    if (labelSeq_.size() != PaneTexts.size()) labelSeq_.assign(PaneTexts.size(), -1);
    slotLabel_.assign(visible, -1);
    std::vector<bool> used(visible, false);
    // The bottom slot wants the last line and each slot above it one earlier. With 3 lines and 5
    // slots, the two top slots get -1 and stay blank, so the lines gather at the bottom.
    auto wanted = [&](int slot) {
        const int64_t seq = last - (visible - 1 - slot);
        return seq >= first && seq >= 0 ? seq : int64_t{-1};
    };
    // First pass: each slot claims the label that already shows its line. This must finish before
    // any label is given new text, or a slot could take a label that a lower slot still needs.
    for (int slot = 0; slot < visible; ++slot) {
        const int64_t seq = wanted(slot);
        if (seq < 0) continue;
        for (int k = 0; k < visible; ++k)
            if (!used[k] && labelSeq_[k] == seq) {
                slotLabel_[slot] = k;
                used[k] = true;
                break;
            }
    }
    // Second pass: slots without a label take the free ones in turn. There are as many labels as
    // slots, so a slot still lacking one means a free one is left, and next cannot run past the
    // end.
    int next = 0;
    for (int slot = 0; slot < visible; ++slot) {
        if (slotLabel_[slot] < 0) {
            while (used[next]) ++next;
            const int k = next;
            used[k] = true;
            slotLabel_[slot] = k;
            const int64_t seq = wanted(slot);
            vt::Text* t = PaneTexts[k];
            labelSeq_[k] = seq;
            if (seq < 0) {
                if (!t->GetText().empty()) t->SetText("");
            } else {
                const Line& line = lines_[static_cast<size_t>(seq - first)];
                t->SetText(line.shown);
                t->SetColor(InkOf(line.level));
            }
        }
        // Done for kept labels as well, since their line may now belong in a different slot.
        PaneTexts[slotLabel_[slot]]->GetNode()->SetAnchoredPosition(
            {-28, -kPanePadding - slot * kPaneLineHeight});
    }
}

// Slots count from the top, and the answer is as of the last FillPane. Null for a slot outside the
// range, or before the first fill.
vt::Text* DebugOverlay::PaneLabel(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slotLabel_.size()) || slotLabel_[slot] < 0) return nullptr;
    return PaneTexts[slotLabel_[slot]];
}

// Uses the unscaled time, so the refresh and the counter do not follow the game's time scale.
void DebugOverlay::Update(float, float unscaledDt) {
    const vt::Input& in = vt::Input::Instance();
    for (vt::EditKey k : in.EditKeys())
        if (k == vt::EditKey::F12) {
            // The key opens and closes the page, as a tester reaches for it both ways.
            if (DebugPanel* page = DebugPanel::Instance(); page && page->Shown())
                page->Hide();
            else
                DebugTools::OpenPage();
        }
    if (Button) {
        // Shown only while there is a table, the same condition OpenPage sets, so the button is
        // not offered where it would do nothing.
        const bool table = TableAccess::Current() != nullptr;
        if (Button->ActiveSelf() != table) Button->SetActive(table);
    }
    if (Pane && Pane->ActiveSelf()) {
        if (in.Wheel() != 0) {
            const vt::Vec2 local = vt::UiSystem::ScreenToLocal(Pane, in.PointerPosition());
            // One step of the wheel moves 3 lines. The cast drops fractions: a movement of 0.3
            // gives 0.9 and so no line.
            if (Pane->LocalRect().Contains(local)) Scroll(static_cast<int>(in.Wheel() * 3));
        }
        // New lines show ten times a second, however many come: the pane keeps up with the
        // newest and draws again only that often. What the tester does shows at once.
        sinceFill_ += unscaledDt;
        if (paneDirty_ && (paneNow_ || sinceFill_ >= kPaneRefresh)) FillPane();
    }
    if (Counter && Counter->ActiveSelf()) {
        ++frames_;
        second_ += unscaledDt;
        worst_ = std::max(worst_, unscaledDt);
        if (second_ >= 1) {
            // Divides by the time really passed, which is a little over a second, and rounds: 59
            // frames in 1.008 s are 58.5, shown as 59.
            shownFps_ = static_cast<int>(frames_ / second_ + 0.5f);
            shownWorst_ = worst_;
            second_ = 0;
            frames_ = 0;
            worst_ = 0;
            if (CounterText) CounterText->SetText(CounterCaption());
        }
    }
}

}  // namespace vantile
