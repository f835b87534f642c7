/*
 * Builds a page of testers' controls and carries out what they ask through DebugTools.
 * BuildDebugPanel makes the node tree, wires the buttons to the DebugPanel component on its root
 * and leaves it inactive until Show. Typed numbers go through ApplyFromField to one of the Apply
 * methods, which check the range before anything is stored. Refresh reads the current settings
 * back and colours the buttons to match, so handlers that change a choice call it afterwards.
 * Layout arranges the rows kept in Entries for portrait or landscape. Show and Hide share a flag
 * that keeps their registrations paired.
 */
#include "panels/DebugPanel.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "app/CommonSetting.h"
#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "panels/DebugTools.h"
#include "rules/TextFields.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::DebugPanel;
constexpr vt::Vec2 kPortraitFrame{716, 1060};
constexpr vt::Vec2 kLandscapeFrame{1160, 620};
constexpr float kPortraitLift = 40, kLandscapeLift = 30;
constexpr float kPortraitListWidth = 680, kLandscapeListWidth = 1080;
// Taken off the landscape frame these leave 620 - 112 - 64 = 444. Six left rows with five gaps
// need 6 * 66 + 5 * 6 = 426; at the portrait height of 76 they would need 486.
constexpr float kListTop = 112, kListBottom = 64;
constexpr float kColumnGap = 20, kRowGap = 6;
// The language row holds a caption in its top fifth, about 45 units, and three lines of buttons of
// about 60 each.
constexpr float kRow = 76, kLanguageRow = 224, kScreenRow = 76;
// The left landscape column holds six rows in the list's height.
constexpr float kRowLandscape = 66;
constexpr int kCaptionFont = 24, kButtonFont = 22;
constexpr vt::Color kRowFill{0.93f, 0.95f, 0.98f, 1};
constexpr vt::Color kGood{0.2f, 0.5f, 0.3f, 1};
constexpr vt::Color kOn{0.22f, 0.66f, 0.36f, 1};
constexpr vt::Color kOff{0.55f, 0.58f, 0.63f, 1};
// The most a typed number may be: far above any real balance, and within the records' ints.
constexpr int64_t kMaxCoins = 999999999;
// Small enough for an int, which the casts in ApplyMagic and ApplyGames rely on.
constexpr int kMaxCount = 1000000;

// Stretches a node over a part of its parent, given as fractions, with a margin inside.
void Place(vt::Node* n, float x0, float y0, float x1, float y1, float margin = 4) {
    // Fractions count from the bottom left, so y1 = 1 is the parent's top. With the anchors
    // spread, the size is an offset from the anchored area, so a margin of 8 takes 16 off each
    // dimension.
    n->SetAnchors({x0, y0}, {x1, y1});
    n->SetPivot({0.5f, 0.5f});
    n->SetSizeDelta({-2 * margin, -2 * margin});
    n->SetAnchoredPosition({0, 0});
}

// The size here is only a start: Layout hands the list the width and height that suit the screen's
// direction.
vt::Node* Row(vt::Node* content, const std::string& name) {
    vt::Node* row = ui::MakeFrame(content, name, {kPortraitListWidth, kRow}, {}, kRowFill)->GetNode();
    row->SetAnchors({0.5f, 1}, {0.5f, 1});
    return row;
}

vt::Text* Caption(vt::Node* row, const std::string& text, float x0, float y0, float x1, float y1) {
    // The 10 by 10 size is a placeholder that Place replaces.
    vt::Text* t = ui::MakeText(row, "Caption", text, kCaptionFont, {10, 10}, {}, ui::Palette::Title,
                               vt::TextAnchor::MiddleLeft, true);
    t->SetWrap(false);
    t->SetBestFit(true, 12);
    t->SetRaycastTarget(false);
    Place(t->GetNode(), x0, y0, x1, y1, 0);
    // Has to follow Place, which sets the size delta too. It leaves 12 units free at the left and
    // right and none above or below.
    t->GetNode()->SetSizeDelta({-24, 0});
    return t;
}

// No click handler is passed on, so the caller adds its own to onClick and also gives the button
// its place.
vt::Button* Action(vt::Node* row, const std::string& name, const std::string& label, vt::Color face) {
    vt::Button* b = ui::MakeButton(row, name, label, {10, 10}, {}, face, nullptr, kButtonFont);
    if (vt::Text* t = ui::ButtonLabel(b)) {
        t->SetWrap(false);
        t->SetBestFit(true, 11);
        t->GetNode()->SetStretch();
        t->GetNode()->SetSizeDelta({-12, -4});
    }
    return b;
}

// The background node carries both the picture and the input component; the typed text is its
// child.
vt::InputField* NumberField(vt::Node* row, float x0, float x1) {
    vt::Image* bg =
        ui::MakeImage(row, "Field", ui::SpriteOr("Setting", "input_bg"), {10, 10}, {}, vt::Color::White());
    Place(bg->GetNode(), x0, 0, x1, 1, 8);
    vt::Text* value = ui::MakeText(bg->GetNode(), "Text", "", 28, {10, 10}, {}, ui::Palette::Title,
                                   vt::TextAnchor::MiddleCenter, true);
    value->SetWrap(false);
    value->SetBestFit(true, 12);
    value->GetNode()->SetStretch();
    value->GetNode()->SetSizeDelta({-16, -4});
    auto* field = bg->GetNode()->AddComponent<vt::InputField>();
    field->contentType = vt::InputField::ContentType::IntegerNumber;
    // One digit more than the largest coin number, so an oversized entry can still be typed and is
    // then refused by ReadNumber.
    field->characterLimit = 10;
    field->SetTextComponent(value);
    return field;
}

// Gives nothing for a missing field, text that does not parse, a negative number or one above the
// limit. The limit itself is allowed: with 1000000, "1000000" passes and "1000001" does not.
std::optional<int64_t> ReadNumber(const vt::InputField* field, int64_t most) {
    const std::optional<int64_t> n = field ? rules::text::ParseInt64(field->GetText()) : std::nullopt;
    if (!n || *n < 0 || *n > most) return std::nullopt;
    return n;
}

// The caption is a snapshot: it shows the minute at which it was made and moves on only when
// Refresh asks for a new one. The text takes 26 characters, well within the buffer.
std::string ClockCaption() {
    const vt::Platform& p = vt::Platform::Instance();
    const time_t seconds = static_cast<time_t>(p.NowUnixMicros() / 1000000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "Clock %Y-%m-%d %H:%M UTC", &utc);
    return text;
}

// The handlers below capture the raw component pointer p. That holds because the buttons sit under
// the same root node as the component.
vt::Node* BuildDebugPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("DebugPanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root, vt::Color(0, 0, 0, 0.35f))->SetName("Mask");
    ui::ListPage page = ui::MakeListPage(root, kPortraitFrame, "", "Testers' Tools", kPortraitListWidth,
                                         kListTop, kListBottom);
    // The testers' words are not in the language files.
    if (auto* key = page.title->GetNode()->GetComponent<LanguageText>()) key->Key.clear();
    page.title->SetText("Testers' Tools");
    page.frame->AddComponent<OpenPanelEffect>()->StayTime = 0.2f;
    auto* p = root->AddComponent<DebugPanel>();
    p->PanelFrame = page.frame;
    p->ScrollView = page.list;
    vt::Node* content = page.content;

    // The three numbers: caption, field, and the button that sets it.
    auto numberRow = [&](const char* name, const char* caption, vt::InputField*& field, int column) {
        // The field comes in as a reference to the panel's own pointer, so one assignment fills
        // CoinsField, MagicField or GamesField.
        vt::Node* row = Row(content, name);
        Caption(row, caption, 0, 0, 0.4f, 1);
        field = NumberField(row, 0.4f, 0.74f);
        vt::Button* set = Action(row, "btnSet", "Set", ui::Palette::Blue);
        Place(set->GetNode(), 0.75f, 0, 1, 1, 8);
        // The handler copies the pointer, so it must be added after NumberField has filled it in.
        set->onClick.Add([p, f = field] {
            p->PlayBtnClick();
            p->ApplyFromField(f, false);
        });
        // Ending the edit applies the number at once, without the Set button. The flag tells
        // ApplyFromField which of the two routes was taken.
        field->onEndEdit.Add([p, f = field](const std::string&) { p->ApplyFromField(f, true); });
        field->onValueChanged.Add([p](const std::string&) { p->ForgetApplied(); });
        p->Entries.push_back({row, kRow, kRowLandscape, column});
    };
    numberRow("Coins", "Coins", p->CoinsField, 0);
    numberRow("Magic", "Magic charges", p->MagicField, 0);
    numberRow("Games", "Games played", p->GamesField, 0);

    // The deal: won at once, or a dead end. The page closes so the table's own show is seen.
    {
        vt::Node* row = Row(content, "Deal");
        vt::Button* win = Action(row, "btnWin", "Win the deal", ui::Palette::Green);
        Place(win->GetNode(), 0, 0, 0.5f, 1, 8);
        vt::Button* lose = Action(row, "btnDeadEnd", "Dead end", ui::Palette::Orange);
        Place(lose->GetNode(), 0.5f, 0, 1, 1, 8);
        // Hides first, then tries. On failure the message has to come after Show, because a full
        // Show clears the status line.
        win->onClick.Add([p] {
            p->PlayBtnClick();
            p->Hide();
            if (!DebugTools::ForceWin()) {
                p->Show();
                p->SayStatus("No deal is being played", true);
            }
        });
        // Same order as the win button, for the same reason.
        lose->onClick.Add([p] {
            p->PlayBtnClick();
            p->Hide();
            if (!DebugTools::ForceDeadEnd()) {
                p->Show();
                p->SayStatus("No deal is being played", true);
            }
        });
        p->Entries.push_back({row, kRow, kRowLandscape, 0});
    }

    // The clock: a day back or on.
    {
        vt::Node* row = Row(content, "Clock");
        p->ClockText = Caption(row, "", 0, 0, 0.56f, 1);
        p->ClockText->SetFont("Regular");
        vt::Button* back = Action(row, "btnDayBack", "-1 day", ui::Palette::Blue);
        Place(back->GetNode(), 0.56f, 0, 0.78f, 1, 8);
        vt::Button* on = Action(row, "btnDayOn", "+1 day", ui::Palette::Blue);
        Place(on->GetNode(), 0.78f, 0, 1, 1, 8);
        // Refresh rewrites the clock caption, which would otherwise keep showing the old day.
        back->onClick.Add([p] {
            p->PlayBtnClick();
            DebugTools::MoveClockDays(-1);
            p->Refresh();
            p->SayStatus("The clock went back a day");
        });
        on->onClick.Add([p] {
            p->PlayBtnClick();
            DebugTools::MoveClockDays(1);
            p->Refresh();
            p->SayStatus("The clock went on a day");
        });
        p->Entries.push_back({row, kRow, kRowLandscape, 0});
    }

    // The two overlays.
    {
        vt::Node* row = Row(content, "Tools");
        vt::Button* log = Action(row, "btnLog", "Log pane", kOff);
        Place(log->GetNode(), 0, 0, 0.5f, 1, 8);
        vt::Button* fps = Action(row, "btnFps", "Frame rate", kOff);
        Place(fps->GetNode(), 0.5f, 0, 1, 1, 8);
        p->LogButton = log->GetNode();
        p->FpsButton = fps->GetNode();
        // Flips the state DebugTools reports instead of a flag of its own, so the button stays
        // right if the pane is switched elsewhere.
        log->onClick.Add([p] {
            p->PlayBtnClick();
            DebugTools::ShowLogPane(!DebugTools::LogPaneShown());
            p->Refresh();
        });
        fps->onClick.Add([p] {
            p->PlayBtnClick();
            DebugTools::ShowFrameCounter(!DebugTools::FrameCounterShown());
            p->Refresh();
        });
        p->Entries.push_back({row, kRow, kRowLandscape, 0});
    }

    // The nine languages, three a line under the caption.
    {
        vt::Node* row = Row(content, "Language");
        Caption(row, "Language", 0, 0.8f, 1, 1);
        const auto& languages = DebugTools::Languages();
        // Column is i % 3 and line is i / 3, counted down from the caption at 0.8. For i = 4, x is
        // 1/3 and y is 0.8 - 2 * 0.8 / 3, about 0.27: the middle button.
        for (size_t i = 0; i < languages.size(); ++i) {
            const float x = static_cast<float>(i % 3) / 3,
                        y = 0.8f - static_cast<float>(i / 3 + 1) * 0.8f / 3;
            vt::Button* b = Action(row, std::string("btn") + languages[i].name, languages[i].native, kOff);
            Place(b->GetNode(), x, y, x + 1.f / 3, y + 0.8f / 3, 5);
            // The name is copied into a string the handler owns, so it does not lean on the list's
            // storage.
            b->onClick.Add([p, name = std::string(languages[i].name)] {
                p->PlayBtnClick();
                DebugTools::SwitchLanguage(name);
                p->Refresh();
                p->SayStatus("Language: " + name);
            });
            // Kept in the order of DebugTools::Languages(), because Refresh matches buttons to
            // languages by index.
            p->LanguageButtons.push_back(b->GetNode());
        }
        p->Entries.push_back({row, kLanguageRow, kLanguageRow, 1});
    }

    // The screen choice, as the settings page stores it.
    {
        vt::Node* row = Row(content, "Screen");
        Caption(row, "Screen", 0, 0, 0.25f, 1);
        const char* names[] = {"btnPortrait", "btnLandscape", "btnAuto"};
        const char* labels[] = {"Portrait", "Landscape", "Auto"};
        // The stored value for each button in turn: Portrait 1, Landscape 2, Auto 0. Refresh
        // repeats this list, so the two must change together.
        const int choices[] = {1, 2, 0};
        for (int i = 0; i < 3; ++i) {
            vt::Button* b = Action(row, names[i], labels[i], kOff);
            // The caption has the first quarter and each button one of the others: i = 2 spans
            // 0.75 to 1.
            Place(b->GetNode(), 0.25f + i * 0.25f, 0, 0.5f + i * 0.25f, 1, 6);
            b->onClick.Add([p, choice = choices[i]] {
                p->PlayBtnClick();
                DebugTools::SetOrientation(choice);
                p->Refresh();
            });
            p->ScreenButtons.push_back(b->GetNode());
        }
        p->Entries.push_back({row, kScreenRow, kScreenRow, 1});
    }

    // Clearing everything asks first.
    {
        vt::Node* row = Row(content, "Clear");
        vt::Button* clear = Action(row, "btnClear", "Clear all data", ui::Palette::Red);
        Place(clear->GetNode(), 0.2f, 0, 0.8f, 1, 8);
        clear->onClick.Add([p] {
            p->PlayBtnClick();
            // The question is built further down, so it is looked up through p at the tap and not
            // captured here. Nothing is cleared until its own button is pressed.
            if (p->Confirm) p->Confirm->SetActive(true);
        });
        p->Entries.push_back({row, kRow, kRow, 1});
    }

    // What the last action did, along the page's foot.
    p->Status = ui::MakeText(page.frame, "Status", "", 22, {10, 40}, {}, kGood, vt::TextAnchor::MiddleCenter);
    p->Status->SetWrap(false);
    p->Status->SetBestFit(true, 12);
    // Stretches with the frame's width, less 48 units in all, so it fits both frame sizes.
    p->Status->GetNode()->SetAnchors({0, 0}, {1, 0});
    p->Status->GetNode()->SetSizeDelta({-48, 40});
    p->Status->GetNode()->SetAnchoredPosition({0, 38});

    // The clear's question, over the page.
    {
        // Hangs from the root, not the frame, and is added after the page, so its dim covers the
        // page's own buttons while the question is up.
        vt::Node* confirm = vt::Node::Create("Confirm", root);
        confirm->SetStretch();
        ui::MakeDim(confirm);
        vt::Node* box = ui::MakeFrame(confirm, "Box", {600, 300})->GetNode();
        vt::Text* ask = ui::MakeText(box, "Text",
                                     "Clear every store, the looks cache and the analytics file, and start "
                                     "again as at a first launch?",
                                     26, {540, 150}, {0, 50}, ui::Palette::Title);
        ask->SetBestFit(true, 14);
        vt::Button* yes = Action(box, "btnYes", "Clear", ui::Palette::Red);
        yes->GetNode()->SetSize({240, 76});
        yes->GetNode()->SetAnchoredPosition({-135, -90});
        vt::Button* no = Action(box, "btnNo", "Cancel", kOff);
        no->GetNode()->SetSize({240, 76});
        no->GetNode()->SetAnchoredPosition({135, -90});
        // Closes the question and the page first, so the page has dropped its back key and screen
        // registrations before the data goes.
        yes->onClick.Add([p] {
            p->PlayBtnClick();
            p->Confirm->SetActive(false);
            p->Hide();
            DebugTools::ClearAllData();
        });
        no->onClick.Add([p] {
            p->PlayBtnClick();
            p->Confirm->SetActive(false);
        });
        // Starts hidden; Show hides it again, so a question left open does not come back with the
        // page.
        confirm->SetActive(false);
        p->Confirm = confirm;
    }

    page.close->onClick.Add([p] {
        p->PlayBtnClick();
        p->Hide();
    });
    // Handed over inactive. Show is what switches it on, fills the fields and registers the page.
    root->SetActive(false);
    return root;
}

}  // namespace

// Passes on the builder function only; no nodes are made by this call.
void DebugPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildDebugPanel); }

// May be called while the page is already up. It then renews the values and closes the question,
// but does not register a second time, clear the status or replay the opening effect.
void DebugPanel::Show() {
    GetNode()->SetActive(true);
    const bool again = shown_;
    shown_ = true;
    if (Confirm) Confirm->SetActive(false);
    Refresh();
    // Filled without notifying, so the change is not taken for typing and ForgetApplied is not
    // run.
    if (CoinsField) CoinsField->SetTextWithoutNotify(std::to_string(CommonSetting::Instance().Coin));
    if (MagicField) MagicField->SetTextWithoutNotify(std::to_string(PlayerData::Instance().Magic));
    if (GamesField)
        GamesField->SetTextWithoutNotify(std::to_string(PlayerData::Instance().GetPlayGameCount()));
    if (again) return;
    // Both registrations are undone in Hide. They sit behind the test above so that each is made
    // once per opening.
    RegisterScreenChangeAction();
    RegisterBackKey();
    SayStatus("");
    if (auto* pop = PanelFrame ? PanelFrame->GetComponent<OpenPanelEffect>() : nullptr) pop->StartEffect();
}

void DebugPanel::Hide() {
    // Makes a second call harmless, so the registrations are dropped once for each time they were
    // made.
    if (!shown_) return;
    shown_ = false;
    GetNode()->SetActive(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
}

// Steps back one layer at a time: with the question open, the first press closes only that and the
// next one closes the page.
bool DebugPanel::OnBackKeyPressed(const std::string&) {
    if (Confirm && Confirm->ActiveSelf()) {
        Confirm->SetActive(false);
        return false;
    }
    Hide();
    return false;
}

void DebugPanel::DeviceChangeOnOnScreenChange() {
    // The page is laid out for the new direction before the base class does its own part.
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

// Typing 500 and tapping Set brings two calls. The end of the edit applies 500 and marks the
// field; the tap then finds the mark, clears it and returns. A further tap applies the field
// again. The mark is left after a refused number too, so one tap does not warn twice.
void DebugPanel::ApplyFromField(vt::InputField* field, bool fromEdit) {
    if (!fromEdit && justApplied_ == field) {
        justApplied_ = nullptr;
        return;
    }
    if (field == CoinsField) ApplyCoins();
    if (field == MagicField) ApplyMagic();
    if (field == GamesField) ApplyGames();
    // The number is set: a Set tap (the one that ended the typing) has nothing left to do
    // until the field is typed in again.
    if (fromEdit) justApplied_ = field;
}

void DebugPanel::SayStatus(const std::string& text, bool bad) {
    // The text is built with the page, so a panel without it just stays quiet.
    if (!Status) return;
    Status->SetText(text);
    Status->SetColor(bad ? ui::Palette::Red : kGood);
}

// The result tells whether the text was accepted, not whether the balance changed: entering the
// present number also returns true.
bool DebugPanel::ApplyCoins() {
    const std::optional<int64_t> n = ReadNumber(CoinsField, kMaxCoins);
    if (!n) {
        SayStatus("Coins take a number from 0 to " + std::to_string(kMaxCoins), true);
        // The refused text goes to the log through Excerpt, and the stored coins stay as they
        // were.
        vt::Log::Warning("## testers: coins not set from \"" + rules::text::Excerpt(CoinsField->GetText()) +
                         "\"");
        return false;
    }
    // Tapping Set also ends the typing: the same number is set once.
    if (*n != CommonSetting::Instance().Coin) DebugTools::SetCoins(*n);
    // Said even when the number was already the stored one, so the tester still gets an answer.
    SayStatus("Coins: " + std::to_string(*n));
    return true;
}

bool DebugPanel::ApplyMagic() {
    const std::optional<int64_t> n = ReadNumber(MagicField, kMaxCount);
    if (!n) {
        SayStatus("Magic charges take a number from 0 to " + std::to_string(kMaxCount), true);
        vt::Log::Warning("## testers: magic charges not set from \"" +
                         rules::text::Excerpt(MagicField->GetText()) + "\"");
        return false;
    }
    // ReadNumber has limited the value to 0 to 1000000, so the cast to int loses nothing. An
    // unchanged number is not stored again.
    if (*n != PlayerData::Instance().Magic) DebugTools::SetMagic(static_cast<int>(*n));
    SayStatus("Magic charges: " + std::to_string(*n));
    return true;
}

bool DebugPanel::ApplyGames() {
    // Shares its limit with the magic charges. A refusal leaves the stored count alone and returns
    // before the comparison below.
    const std::optional<int64_t> n = ReadNumber(GamesField, kMaxCount);
    if (!n) {
        SayStatus("Games played take a number from 0 to " + std::to_string(kMaxCount), true);
        vt::Log::Warning("## testers: games played not set from \"" +
                         rules::text::Excerpt(GamesField->GetText()) + "\"");
        return false;
    }
    if (*n != PlayerData::Instance().GetPlayGameCount()) DebugTools::SetGamesPlayed(static_cast<int>(*n));
    SayStatus("Games played: " + std::to_string(*n));
    return true;
}

// The chosen language, screen and shown overlays are the green buttons.
void DebugPanel::Refresh() {
    // Skips a null node or one without an image, so Refresh can run on a panel that has only some
    // of its buttons.
    auto tint = [](vt::Node* n, bool on) {
        if (auto* face = n ? n->GetComponent<vt::Image>() : nullptr) face->SetColor(on ? kOn : kOff);
    };
    const std::string current = LanguageService::Instance().Language().Name;
    const auto& languages = DebugTools::Languages();
    // Stops at the shorter list, so a button without a language, or the reverse, is never indexed.
    for (size_t i = 0; i < LanguageButtons.size() && i < languages.size(); ++i)
        tint(LanguageButtons[i], current == languages[i].name);
    const int choice = CommonSetting::Instance().ScreenOrientation;
    // Must match the order in which the builder added the screen buttons. A stored value outside
    // this list leaves all three grey.
    const int choices[] = {1, 2, 0};
    for (size_t i = 0; i < ScreenButtons.size(); ++i) tint(ScreenButtons[i], choice == choices[i]);
    tint(LogButton, DebugTools::LogPaneShown());
    tint(FpsButton, DebugTools::FrameCounterShown());
    if (ClockText) ClockText->SetText(ClockCaption());
}

// Portrait: one column. Landscape: the numbers, deal, clock and overlays at the left, the
// languages, screen and clear at the right.
void DebugPanel::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    if (PanelFrame) {
        PanelFrame->SetSize(landscape ? kLandscapeFrame : kPortraitFrame);
        PanelFrame->SetAnchoredPosition({0, landscape ? kLandscapeLift : kPortraitLift});
    }
    if (!ScrollView) return;
    const float width = landscape ? kLandscapeListWidth : kPortraitListWidth;
    // The rows keep the order of Entries, which fixes their order down each column. Portrait puts
    // them all in column 0: the coins row is 76 high there and 66 in landscape, while the language
    // row is 224 in both.
    std::vector<ui::ListRow> rows;
    for (const Entry& e : Entries)
        rows.push_back({e.node, landscape ? e.landscapeColumn : 0, landscape ? e.landscapeHeight : e.height});
    ui::LayListColumns(ScrollView, rows, width, landscape ? 2 : 1, kColumnGap, kRowGap);
    // The three screen words share one size, as a row of choices reads best.
    std::vector<vt::Text*> words;
    for (vt::Node* n : ScreenButtons)
        if (vt::Node* t = n->Find("Text")) words.push_back(t->GetComponent<vt::Text>());
    // The call below names exactly three labels, so sizes are shared only when all three were
    // found.
    if (words.size() == 3) {
        // Never below 11, the same floor Action gives its best fit.
        const int size = std::max(11, ui::SharedFontSize({words[0], words[1], words[2]}, kButtonFont));
        for (vt::Text* w : words) {
            // Best fit goes off first, or each label would go on choosing its own size and the
            // shared one would not show.
            w->SetBestFit(false);
            w->SetFontSize(size);
        }
    }
}

}  // namespace vantile
