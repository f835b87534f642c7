/*
 * Asks the player for ad consent and passes the answer to ConsentInformation. ConsentFormHost
 * checks each frame for a pending request and opens the form once the loading scene has gone. The
 * form has a main view and a manage view with switches; its buttons build a Choice, Answer saves
 * it, and Close destroys the form and reports FormClosed. Switches, rows, tracks and knobs share
 * one index, with the purposes first and precise geolocation last. Weak handles track the current
 * form and host, so one destroyed elsewhere reads as null.
 */
#include "ads/ConsentForm.h"

#include <string>

#include "app/BackKeyManager.h"
#include "app/LoadPage.h"
#include "app/PanelOrder.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"

namespace vantile {
namespace {

vt::Weak<ConsentForm>& CurrentForm() {
    static vt::Weak<ConsentForm> form;
    return form;
}

vt::Weak<ConsentFormHost>& CurrentHost() {
    static vt::Weak<ConsentFormHost> host;
    return host;
}

constexpr vt::Color kRowFill{0.93f, 0.92f, 0.89f, 1};
constexpr vt::Color kSwitchOff{0.68f, 0.7f, 0.74f, 1};

vt::Button* KeyButton(vt::Node* parent, const std::string& name, const std::string& key,
                      const std::string& fallback, vt::Color face) {
    // Created at position zero, since Layout sets the final size and place for the current
    // orientation.
    vt::Button* b = ui::MakeButton(parent, name, fallback, {200, 84}, {}, face, nullptr, 28);
    if (vt::Text* label = ui::ButtonLabel(b)) label->GetNode()->AddComponent<LanguageText>("UI", key);
    return b;
}

}  // namespace

void ConsentForm::RegisterTemplate() {
    vt::Templates::Register(TemplatePath, [](vt::Node* parent) -> vt::Node* {
        // Above every panel and alert of the game: nothing may cover the question.
        vt::Node* root = parent ? vt::Node::Create("ConsentForm", parent)
                                : ui::MakePanelRoot("ConsentForm", PanelOrder::ConsentForm);
        if (parent) root->SetStretch();
        ui::MakeDim(root, {0, 0, 0, 0.7f});
        // Added before the children, because the code below stores their nodes in the panel's
        // fields for Layout and PaintSwitch to use.
        auto* panel = root->AddComponent<ConsentForm>();
        vt::Node* frame = ui::MakeFrame(root, "Frame", {660, 820})->GetNode();
        panel->Frame = frame;

        vt::Node* main = vt::Node::Create("Main", frame);
        main->SetStretch();
        panel->MainView = main;
        panel->MainTitle = ui::MakeKeyText(main, "Title", "Consent.Title", "Your privacy", 40, {600, 70}, {},
                                           ui::Palette::Title, vt::TextAnchor::MiddleCenter, true)
                               ->GetNode();
        vt::Text* body = ui::MakeKeyText(main, "Body", "Consent.Body", "", 28, {600, 420}, {},
                                         ui::Palette::Body, vt::TextAnchor::MiddleCenter);
        body->SetWrap(true);
        panel->MainBody = body->GetNode();
        vt::Button* accept =
            KeyButton(main, "BtnAcceptAll", "Consent.AcceptAll", "Accept all", ui::Palette::Green);
        vt::Button* reject =
            KeyButton(main, "BtnRejectAll", "Consent.RejectAll", "Reject all", ui::Palette::Blue);
        vt::Button* manage =
            KeyButton(main, "BtnManage", "Consent.Manage", "Manage options", ui::Palette::Orange);
        accept->onClick.Add([panel] { panel->AcceptAll(); });
        reject->onClick.Add([panel] { panel->RejectAll(); });
        manage->onClick.Add([panel] { panel->Manage(); });
        // Layout places the buttons by their position in this list: index 0 is leftmost in
        // landscape and topmost in portrait.
        panel->MainButtons = {accept->GetNode(), reject->GetNode(), manage->GetNode()};

        vt::Node* view = vt::Node::Create("Manage", frame);
        view->SetStretch();
        panel->ManageView = view;
        panel->ManageTitle =
            ui::MakeKeyText(view, "Title", "Consent.ManageTitle", "Manage options", 36, {600, 60}, {},
                            ui::Palette::Title, vt::TextAnchor::MiddleCenter, true)
                ->GetNode();
        for (int i = 0; i < kSwitchCount; ++i) {
            // Index 0 becomes "Purpose1" with the key "Consent.Purpose1", and so on. The index
            // equal to kPurposeCount is the special feature, the same slot that Open and
            // SaveChoices use for precise geolocation.
            const bool feature = i == ConsentInformation::kPurposeCount;
            const std::string name = feature ? "SpecialFeature1" : "Purpose" + std::to_string(i + 1);
            const std::string key = feature ? "Consent.SpecialFeature1" : "Consent." + name;
            vt::Node* row = ui::MakeFrame(view, name, {620, 70}, {}, kRowFill)->GetNode();
            vt::Text* label = ui::MakeKeyText(row, "Label", key, name, 22, {500, 64}, {}, ui::Palette::Body,
                                              vt::TextAnchor::MiddleLeft);
            label->SetWrap(true);
            vt::Button* sw = ui::MakeButton(row, "Switch", "", {88, 48}, {}, kSwitchOff);
            vt::Image* knob =
                ui::MakeImage(sw->GetNode(), "Knob", ui::RoundedSprite(), {40, 40}, {}, ui::Palette::White);
            // The knob covers part of the switch and would otherwise catch the clicks meant for
            // the button under it.
            knob->SetRaycastTarget(false);
            sw->onClick.Add([panel, i] { panel->Toggle(i); });
            panel->SwitchRows[static_cast<size_t>(i)] = row;
            panel->SwitchTracks[static_cast<size_t>(i)] = sw->GetNode()->GetComponent<vt::Image>();
            panel->SwitchKnobs[static_cast<size_t>(i)] = knob->GetNode();
        }
        vt::Button* mReject =
            KeyButton(view, "BtnRejectAll", "Consent.RejectAll", "Reject all", ui::Palette::Blue);
        vt::Button* save = KeyButton(view, "BtnSave", "Consent.Save", "Save choices", ui::Palette::Orange);
        vt::Button* mAccept =
            KeyButton(view, "BtnAcceptAll", "Consent.AcceptAll", "Accept all", ui::Palette::Green);
        mReject->onClick.Add([panel] { panel->RejectAll(); });
        save->onClick.Add([panel] { panel->SaveChoices(); });
        mAccept->onClick.Add([panel] { panel->AcceptAll(); });
        panel->ManageButtons = {mReject->GetNode(), save->GetNode(), mAccept->GetNode()};
        root->SetActive(false);
        return root;
    });
}

ConsentForm* ConsentForm::Current() { return CurrentForm().Get(); }

// Sets closing_ itself instead of calling Close, so the form disappears without saving a choice or
// reporting FormClosed. A button press that still arrives then stops in Answer.
void ConsentForm::CloseAll() {
    if (ConsentForm* form = Current()) {
        form->closing_ = true;
        form->Hide();
        form->DestroySelfGo();
    }
    CurrentForm().Reset();
}

void ConsentForm::Open(bool privacyOptions) {
    CurrentForm() = this;
    privacyOptions_ = privacyOptions;
    // Everything starts off. Only the privacy options bring back the earlier choice, so the first
    // question never shows a switch already on.
    switches_.fill(false);
    ConsentInformation::Choice earlier;
    if (privacyOptions && ConsentInformation::StoredChoice(earlier)) {
        for (int i = 0; i < ConsentInformation::kPurposeCount; ++i)
            switches_[static_cast<size_t>(i)] = earlier.purposes[static_cast<size_t>(i)];
        switches_[ConsentInformation::kPurposeCount] = earlier.preciseGeolocation;
    }
    // Painted after the switches are filled, as the colours and knobs still show the template's
    // state until then.
    for (int i = 0; i < kSwitchCount; ++i) PaintSwitch(i);
    // The privacy options open straight on the switches; the first question opens on the main
    // view.
    ShowView(privacyOptions);
    Show();
}

void ConsentForm::Show() {
    UnRegisterBackKey();
    RegisterScreenChangeAction();
    RegisterBackKey();
}

void ConsentForm::Hide() {
    GetNode()->SetActive(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
}

void ConsentForm::DeviceChangeOnOnScreenChange() {
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

bool ConsentForm::ManageShown() const { return ManageView && ManageView->ActiveSelf(); }

void ConsentForm::ShowView(bool manage) {
    // The views are switched before Layout, which asks ManageShown which of them to arrange.
    MainView->SetActive(!manage);
    ManageView->SetActive(manage);
    Layout();
}

void ConsentForm::PaintSwitch(int index) {
    const bool on = switches_[static_cast<size_t>(index)];
    if (vt::Image* track = SwitchTracks[static_cast<size_t>(index)])
        track->SetColor(on ? ui::Palette::Green : kSwitchOff);
    // The track is 88 wide and the knob 40, so an offset of 20 puts the knob's outer edge at 40,
    // leaving 4 to the track's end at 44.
    if (vt::Node* knob = SwitchKnobs[static_cast<size_t>(index)])
        knob->SetAnchoredPosition({on ? 20.f : -20.f, 0});
}

// Portrait stacks everything in one column; landscape has the room for two columns of switches
// and a row of buttons, but not for twelve rows.
void ConsentForm::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    const bool manage = ManageShown();
    auto place = [](vt::Node* n, vt::Vec2 size, vt::Vec2 pos) {
        n->SetSize(size);
        n->SetAnchoredPosition(pos);
    };
    if (!manage) {
        if (landscape) {
            place(Frame, {1040, 560}, {});
            place(MainTitle, {960, 70}, {0, 205});
            place(MainBody, {940, 230}, {0, 40});
            // The centres fall at -330, 0 and 330, which leaves gaps of 30 between buttons 300
            // wide.
            for (size_t i = 0; i < MainButtons.size(); ++i)
                place(MainButtons[i], {300, 84}, {-330.f + 330.f * static_cast<float>(i), -185});
        } else {
            place(Frame, {660, 800}, {});
            place(MainTitle, {600, 70}, {0, 340});
            place(MainBody, {600, 320}, {0, 120});
            // The buttons stack downwards at -120, -215 and -310; at a height of 80 that leaves 15
            // between them.
            for (size_t i = 0; i < MainButtons.size(); ++i)
                place(MainButtons[i], {560, 80}, {0, -120.f - 95.f * static_cast<float>(i)});
        }
        return;
    }
    if (landscape) {
        place(Frame, {1240, 700}, {});
        place(ManageTitle, {1100, 56}, {0, 310});
        for (int i = 0; i < kSwitchCount; ++i) {
            // Six rows go in each column. Index 7 gets x 305 and y 225 - 80 = 145, the second row
            // on the right. Index 12 would land on top of index 6, so more than twelve switches
            // need a new layout.
            const float x = i < 6 ? -305.f : 305.f;
            const float y = 225.f - 80.f * static_cast<float>(i % 6);
            place(SwitchRows[static_cast<size_t>(i)], {590, 72}, {x, y});
        }
        for (size_t i = 0; i < ManageButtons.size(); ++i)
            place(ManageButtons[i], {300, 80}, {-330.f + 330.f * static_cast<float>(i), -290});
    } else {
        place(Frame, {680, 1200}, {});
        place(ManageTitle, {600, 60}, {0, 555});
        // Rows are 76 apart and 70 high. Index 11 is centred at 470 - 836 = -366 and ends at -401,
        // above the buttons, whose top edge is at -463.
        for (int i = 0; i < kSwitchCount; ++i)
            place(SwitchRows[static_cast<size_t>(i)], {630, 70}, {0, 470.f - 76.f * static_cast<float>(i)});
        for (size_t i = 0; i < ManageButtons.size(); ++i)
            place(ManageButtons[i], {212, 84}, {-218.f + 218.f * static_cast<float>(i), -505});
    }
    for (int i = 0; i < kSwitchCount; ++i) {
        vt::Node* row = SwitchRows[static_cast<size_t>(i)];
        // Read after the rows have been sized above, because the label and switch are placed from
        // it. For a row 590 wide the label is 440 wide and spans -275 to 165, and the switch spans
        // 191 to 279, so they do not touch.
        const float w = row->Size().x;
        place(row->Find("Label"), {w - 150, row->Size().y - 6}, {-55, 0});
        place(row->Find("Switch"), {88, 48}, {w / 2 - 60, 0});
    }
}

void ConsentForm::Toggle(int index) {
    if (index < 0 || index >= kSwitchCount) return;
    PlayBtnClick();
    // Only the form's own state changes; nothing is stored until SaveChoices, and closing with the
    // back key drops it.
    switches_[static_cast<size_t>(index)] = !switches_[static_cast<size_t>(index)];
    PaintSwitch(index);
}

void ConsentForm::Manage() {
    PlayBtnClick();
    ShowView(true);
}

void ConsentForm::AcceptAll() {
    PlayBtnClick();
    auto choice = ConsentInformation::Choice::AcceptAll();
    // Records which view the answer came from: 2 for the switches, 1 for the main question.
    choice.consentScreen = ManageShown() ? 2 : 1;
    Answer(choice);
}

void ConsentForm::RejectAll() {
    PlayBtnClick();
    // Taken from the manage view too, this ignores the switches, just as AcceptAll does.
    auto choice = ConsentInformation::Choice::RejectAll();
    choice.consentScreen = ManageShown() ? 2 : 1;
    Answer(choice);
}

void ConsentForm::SaveChoices() {
    PlayBtnClick();
    ConsentInformation::Choice choice;
    for (int i = 0; i < ConsentInformation::kPurposeCount; ++i)
        choice.purposes[static_cast<size_t>(i)] = switches_[static_cast<size_t>(i)];
    choice.preciseGeolocation = switches_[ConsentInformation::kPurposeCount];
    // Fixed at 2, because the save button exists only in the manage view.
    choice.consentScreen = 2;
    Answer(choice);
}

void ConsentForm::Answer(const ConsentInformation::Choice& choice) {
    if (closing_) return;
    // Saved before Close, since Close reports FormClosed and whatever reacts to that must find the
    // new choice in place.
    ConsentInformation::Instance().SaveChoice(choice);
    Close();
}

void ConsentForm::Close() {
    if (closing_) return;
    // Set first, so neither a second click nor the back key can report the close twice.
    closing_ = true;
    Hide();
    DestroySelfGo();
    // Cleared before FormClosed, so anything that looks for the current form during that call no
    // longer finds this one. The empty text means no error, and it is also sent when the back key
    // closes the privacy options with nothing saved.
    if (CurrentForm().Get() == this) CurrentForm().Reset();
    ConsentInformation::Instance().FormClosed("");
}

// On the first question, the back key returns from the switches to the main view and does nothing
// on the main view.
bool ConsentForm::OnBackKeyPressed(const std::string&) {
    // The first-start question needs an answer; the privacy options keep the earlier one.
    if (privacyOptions_)
        Close();
    else if (ManageShown())
        ShowView(false);
    return false;
}

void ConsentForm::OnDestroy() {
    // The comparison keeps an old form's late destruction from clearing the handle of a newer one.
    if (CurrentForm().Get() == this) CurrentForm().Reset();
    BasePanel::OnDestroy();
}

void ConsentFormHost::Ensure() {
    // Calling this again while a host lives changes nothing. Without a world it makes none, so it
    // has to be called again once there is one.
    if (CurrentHost().Get()) return;
    vt::World* world = vt::World::Current();
    if (!world) return;
    vt::Node* n = vt::Node::Create("ConsentFormHost");
    // The host must survive scene changes, because it waits through the loading scene for the one
    // that follows.
    world->Scenes().DontDestroyOnLoad(n);
    CurrentHost() = n->AddComponent<ConsentFormHost>();
}

void ConsentFormHost::Forget() {
    if (ConsentFormHost* host = CurrentHost().Get()) vt::Node::Destroy(host->GetNode());
    // The handle is dropped at once, so a following Ensure makes a new host without depending on
    // when the old node is really destroyed.
    CurrentHost().Reset();
}

void ConsentFormHost::Update(float, float) {
    ConsentInformation& info = ConsentInformation::Instance();
    // Requests are polled, not acted on when made, so one that arrives during loading simply waits
    // here.
    if (!info.pending_) return;
    if (ConsentForm* shown = ConsentForm::Current()) {
        // A panel opened after the form (the table's first-launch panels) lies under it, so the
        // back key must reach the form first.
        const auto& stack = BackKeyManager::Init().Stack;
        // Registering again moves the form to the top of the stack. The key comparison limits this
        // to frames where another panel is on top, and a hidden form is left alone.
        if (shown->GetNode()->ActiveSelf() && !stack.empty() && stack.back().Key != shown->backKeyName) {
            shown->UnRegisterBackKey();
            shown->RegisterBackKey();
        }
        return;
    }
    // The loading screen goes away under the form: wait for the scene that follows it.
    vt::World* world = vt::World::Current();
    vt::Scene* active = world ? world->Scenes().Active() : nullptr;
    // With no active scene, or still on the loading one, the request stays pending and is tried
    // again next frame.
    if (!active || active->Name() == LoadPage::SceneName) return;
    vt::Node* n = BasePanel::OpenPanel(ConsentForm::TemplatePath);
    ConsentForm* form = n ? n->GetComponent<ConsentForm>() : nullptr;
    if (!form) {
        vt::Log::Error("## consent: the consent form could not be made");
        // The request is answered with an error text, so the failure is reported in the same way
        // as a normal close.
        info.FormClosed("The consent form could not be shown.");
        return;
    }
    form->Open(info.pendingPrivacyOptions_);
}

void ConsentFormHost::OnDestroy() {
    // Clears the handle only if it still points here, so a host replaced after Forget does not
    // wipe out its successor.
    if (CurrentHost().Get() == this) CurrentHost().Reset();
}

}  // namespace vantile
