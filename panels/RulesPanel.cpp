#include "panels/RulesPanel.h"

#include "app/ui/PanelRoom.h"

#include "panels/SettingPanel.h"

#include <algorithm>
#include <cmath>

#include "app/PanelOrder.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

// One picture a step: the tips "Guide1".."Guide6" of the "Help" texts go with them in order.
constexpr int kStepCount = 6;
constexpr const char* kTextGroup = "Help";

// Portrait: one column (picture over tip). Landscape has the width for the picture beside its
// tip; it is drawn at 85 %, so its frame is larger in design units than it shows.
constexpr vt::Vec2 kPortraitFrame{680, 1040};
// At the 0.85 scale set in Layout this shows as 1054 by 680.
constexpr vt::Vec2 kLandscapeFrame{1240, 800};
// Portrait keeps the frame clear of the bottom banner.
constexpr float kPortraitFrameY = 40;
constexpr float kContentTop = 124;
constexpr float kPagesBottom = 128;  // above the dots and arrows
// The closing button is 88 high and centred at kStartY, so its top is at 172 + 44 = 216, which
// leaves 20. The first page can reach down to kPagesBottom because the button is hidden there.
constexpr float kStepsBottom = 236;  // above the closing button too
constexpr float kPortraitInset = 44;
constexpr float kLandscapeInset = 64;
// The pictures' own shape; portrait has the width for them a little larger.
constexpr vt::Vec2 kPictureSize{560, 382};
// 680 less both insets of 44 is 592, so the picture fills the portrait page's width; 404 keeps the
// shape (592 * 382 / 560 = 403.8).
constexpr vt::Vec2 kPortraitPictureSize{592, 404};
constexpr float kIntroFontSize = 27;
constexpr float kDotStep = 40;
constexpr float kDotsY = 72;
constexpr float kStartY = 172;

vt::Text* HelpText(vt::Node* parent, const std::string& name, const std::string& key,
                   const std::string& fallback, int size, vt::Vec2 box, vt::Color color, vt::TextAnchor align,
                   bool bold) {
    vt::Text* t = ui::MakeText(parent, name, fallback, size, box, {}, color, align, bold);
    t->GetNode()->AddComponent<LanguageText>(kTextGroup, key);
    return t;
}

vt::Node* BuildRulesPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("RulesPanel", PanelOrder::Rules);
    if (parent) root->SetParent(parent, false);
    vt::Node* mask = ui::MakeDim(root, vt::Color(0, 0, 0, 0));
    mask->SetName("Mask");

    vt::Node* sliding = vt::Node::Create("Panel", root);
    sliding->SetStretch();
    vt::Image* frameImage = ui::MakeImage(sliding, "Frame", ui::SpriteOr("Setting", "panel_bg"),
                                          kPortraitFrame, {0, kPortraitFrameY}, vt::Color::White());
    vt::Node* frame = frameImage->GetNode();

    vt::Text* title = HelpText(frame, "Title", "Rules.Title", "How to Play", 42, {460, 64},
                               ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
    title->SetWrap(false);
    title->GetNode()->SetAnchors({0.5f, 1}, {0.5f, 1});
    title->GetNode()->SetAnchoredPosition({0, -66});
    vt::Button* close = ui::MakeButton(frame, "btnClose", "", {64, 64}, {}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));
    close->GetNode()->SetAnchors({1, 1}, {1, 1});
    close->GetNode()->SetAnchoredPosition({-58, -64});

    // The first page: the rules, scrolled when longer than the page.
    vt::Node* first = vt::Node::Create("FirstPanel", frame);
    first->SetStretch();
    first->SetSizeDelta({-2 * kPortraitInset, -(kContentTop + kPagesBottom)});
    first->SetAnchoredPosition({0, (kPagesBottom - kContentTop) / 2});
    vt::Node* scrollNode = vt::Node::Create("Scroll", first);
    scrollNode->SetStretch();
    scrollNode->SetSizeDelta({0, 0});
    scrollNode->AddComponent<vt::Image>(ui::WhiteSprite())->SetColor(vt::Color::Clear());
    scrollNode->AddComponent<vt::RectMask>();
    vt::Node* content = vt::Node::Create("Content", scrollNode);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 800});
    auto* scroll = scrollNode->AddComponent<vt::ScrollView>();
    scroll->SetContent(content);
    scroll->movementType = vt::ScrollView::Movement::Clamped;
    vt::Text* intro = HelpText(content, "Intro", "Rules.Intro", "", static_cast<int>(kIntroFontSize),
                               {100, 800}, ui::Palette::Body, vt::TextAnchor::UpperLeft, false);
    intro->SetWrap(true);
    // Its length is the scroll's business: the text keeps its size.
    intro->SetBestFit(false);
    intro->GetNode()->SetAnchors({0, 1}, {1, 1});
    intro->GetNode()->SetPivot({0.5f, 1});
    intro->GetNode()->SetSizeDelta({-8, 800});
    intro->GetNode()->SetAnchoredPosition({0, 0});
    // The keys of the keyboard, under the rules (placed by FitIntro).
    vt::Text* keys = HelpText(content, "Keys", "Rules.Keys", "", static_cast<int>(kIntroFontSize), {100, 200},
                              ui::Palette::Body, vt::TextAnchor::UpperLeft, false);
    keys->SetWrap(true);
    keys->SetBestFit(false);
    keys->GetNode()->SetAnchors({0, 1}, {1, 1});
    keys->GetNode()->SetPivot({0.5f, 1});
    keys->GetNode()->SetSizeDelta({-8, 200});

    // The step pages: a picture and its tip.
    vt::Node* other = vt::Node::Create("OtherPanel", frame);
    other->SetStretch();
    vt::Image* picture =
        ui::MakeImage(other, "GuideImage", ui::SpriteOr("Setting", "guide_step1"), kPictureSize);
    picture->SetRaycastTarget(false);
    vt::Text* tip = ui::MakeText(other, "TipText", "", 31, {600, 240}, {}, ui::Palette::Body,
                                 vt::TextAnchor::MiddleCenter, false);
    tip->SetWrap(true);
    tip->SetBestFit(true, 18);
    tip->GetNode()->AddComponent<LanguageText>(kTextGroup, "Guide1");
    other->SetActive(false);

    vt::Button* start = ui::MakeButton(frame, "btnStart", "Let's Play!", {340, 88}, {}, ui::Palette::Green,
                                       ui::SpriteOr("Setting", "btn_green"), 34);
    start->GetNode()->SetAnchors({0.5f, 0}, {0.5f, 0});
    start->GetNode()->SetAnchoredPosition({0, kStartY});
    if (vt::Text* label = ui::ButtonLabel(start)) {
        label->GetNode()->AddComponent<LanguageText>(kTextGroup, "Rules.Start");
        label->SetWrap(false);
    }

    auto* p = root->AddComponent<RulesPanel>();
    for (int s = 1; s <= kStepCount; ++s)
        p->StepImgList.push_back(ui::SpriteOr("Setting", "guide_step" + std::to_string(s)));

    // One dot a page, the first included, centred under the pages.
    vt::Node* points = vt::Node::Create("Points", frame);
    points->SetAnchors({0.5f, 0}, {0.5f, 0});
    points->SetSize({kDotStep * kStepCount + 24, 40});
    points->SetAnchoredPosition({0, kDotsY});
    const float firstX = -kDotStep * kStepCount / 2;
    for (int d = 0; d <= kStepCount; ++d) {
        vt::Image* dot =
            ui::MakeImage(points, "Point" + std::to_string(d), ui::SpriteOr("Setting", "dot", false),
                          {22, 22}, {firstX + kDotStep * static_cast<float>(d), 0});
        dot->SetRaycastTarget(false);
        p->PointList.push_back(dot->GetNode());
    }
    vt::Image* marker = ui::MakeImage(points, "SelectPoint", ui::SpriteOr("Setting", "dot_selected", false),
                                      {28, 28}, {firstX, 0});
    marker->SetRaycastTarget(false);

    vt::Button* left = ui::MakeButton(frame, "btnLeft", "", {84, 84}, {}, ui::Palette::Blue,
                                      ui::SpriteOr("Setting", "btn_arrow_left"));
    vt::Button* right = ui::MakeButton(frame, "btnRight", "", {84, 84}, {}, ui::Palette::Blue,
                                       ui::SpriteOr("Setting", "btn_arrow_right"));
    for (vt::Button* b : {left, right}) b->GetNode()->SetAnchors({0.5f, 0}, {0.5f, 0});
    left->GetNode()->SetAnchoredPosition({firstX - 90, kDotsY});
    right->GetNode()->SetAnchoredPosition({-firstX + 90, kDotsY});

    p->BtnLeft = left;
    p->BtnRight = right;
    p->FirstPanel = first;
    p->OtherPanel = other;
    p->CloseButton = start->GetNode();
    p->GuideImage = picture;
    p->MaskImage = mask->GetComponent<vt::Image>();
    p->PanelTransform = sliding;
    p->FrameTransform = frame;
    p->IntroScroll = scrollNode;
    p->SelectPointImage = marker->GetNode();
    p->TipText = tip;

    close->onClick.Add([p] { p->OnClick(0); });
    start->onClick.Add([p] { p->OnClick(0); });
    left->onClick.Add([p] { p->OnClick(1); });
    right->onClick.Add([p] { p->OnClick(2); });
    return root;
}

}  // namespace

void RulesPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildRulesPanel); }

void RulesPanel::Awake() {
    // One guide at a time. One still sliding away goes now, so the new one can take the back key.
    if (RulesPanel* other = instance_.Get(); other && other != this) {
        // The open guide wins. The newcomer does not become instance_, so its Start and Show do
        // nothing if they still run.
        if (!other->closing_) {
            vt::Node::Destroy(GetNode());
            return;
        }
        // Its node goes at the end of the frame; its back key now.
        other->UnRegisterBackKey();
        vt::Node::Destroy(other->GetNode());
    }
    instance_ = this;
}

void RulesPanel::OnDestroy() {
    BasePanel::OnDestroy();
    // A guide replaced or turned away in Awake is destroyed while instance_ names another one,
    // which must stay.
    if (instance_.Get() == this) instance_.Reset();
}

// Opened by the table (which shows it with its data at once) or made from the template by
// another panel (which hands the data before the first frame): the first of the two opens it.
void RulesPanel::Start() {
    if (instance_.Get() == this && !opened_) Open(true);
}

void RulesPanel::Show() {
    if (instance_.Get() != this) return;
    if (closing_) {
        // Asked for again while sliding away: it comes up again, still holding its back key.
        closing_ = false;
        // Close cancelled the screen-change registration but kept the back key, so Open(false)
        // renews the first and leaves the second alone. The guide starts over at the first page.
        Open(false);
        return;
    }
    if (!opened_) Open(true);
}

void RulesPanel::Open(bool first) {
    opened_ = true;
    if (auto* data = dynamic_cast<RulePanelData*>(OpenPanelData_.get())) showAd = data->ShowAd;
    if (PanelTransform) {
        // Laid out and fitted between the bars first: the slide ends where the page rests.
        vt::TweenManager::Instance().Kill(PanelTransform);
        PanelTransform->SetAnchoredPosition({0, 0});
        RegisterScreenChangeAction();
        const vt::Vec2 rest = ui::RestingPlace(PanelTransform);
        PanelTransform->SetAnchoredPosition({rest.x, rest.y - kSlideDistance});
        vt::DoAnchorPosY(PanelTransform, rest.y, kSlideSeconds).SetEase(vt::Ease::OutBack).SetUnscaled();
    }
    if (MaskImage) {
        vt::TweenManager::Instance().Kill(MaskImage);
        MaskImage->SetColor(vt::Color(0, 0, 0, 0));
        vt::DoFade(MaskImage, kMaskAlpha, kMaskSeconds).SetUnscaled();
    }
    if (first) RegisterBackKey();
    nextStep = 0;
    if (auto* scroll = IntroScroll ? IntroScroll->GetComponent<vt::ScrollView>() : nullptr)
        scroll->SetNormalizedPosition({0, 0});
    ShowCurrentStep();
    if (CloseButton) CloseButton->SetActive(false);
    if (!PanelTransform) RegisterScreenChangeAction();
}

// Brings arrows, page, marked dot, picture and tip in line with nextStep. The closing button is
// left to Open and OnClick.
void RulesPanel::ShowCurrentStep() {
    const int last = LastPage();
    const int p = nextStep;
    if (p == 0) {
        if (BtnLeft) BtnLeft->SetInteractable(false);
        if (BtnRight) BtnRight->SetInteractable(true);
        if (FirstPanel) FirstPanel->SetActive(true);
        if (OtherPanel) OtherPanel->SetActive(false);
        FitIntro();
    } else if (p == last) {
        // The panels are not switched here: OnClick moves one page at a time, so the page before
        // has already put OtherPanel up. A jump from page 0 straight to the last would leave the
        // rules showing.
        if (BtnLeft) BtnLeft->SetInteractable(true);
        if (BtnRight) BtnRight->SetInteractable(false);
    } else {
        if (BtnLeft) BtnLeft->SetInteractable(true);
        if (BtnRight) BtnRight->SetInteractable(true);
        if (FirstPanel) FirstPanel->SetActive(false);
        if (OtherPanel) OtherPanel->SetActive(true);
    }
    if (p >= 0 && p <= last && SelectPointImage && PointList[static_cast<size_t>(p)])
        SelectPointImage->SetAnchoredPosition(PointList[static_cast<size_t>(p)]->AnchoredPosition());
    // Page 3, for example, shows StepImgList[2] and the text "Guide3". On page 0 the hidden step
    // page keeps what it last held.
    if (p >= 1) {
        if (GuideImage && static_cast<size_t>(p) <= StepImgList.size())
            GuideImage->SetSprite(StepImgList[static_cast<size_t>(p - 1)]);
        if (auto* text = TipText ? TipText->GetNode()->GetComponent<LanguageText>() : nullptr)
            text->SetText(kTextGroup, "Guide" + std::to_string(p));
    }
}

void RulesPanel::OnClick(int index) {
    PlayBtnClick();
    switch (index) {
        case 0:
            Close();
            return;
        case 1:
            // A press the disabled button could not make changes nothing.
            if (nextStep <= 0) return;
            --nextStep;
            if (CloseButton) CloseButton->SetActive(false);
            break;
        case 2:
            if (nextStep >= LastPage()) return;
            ++nextStep;
            if (nextStep == LastPage() && CloseButton) CloseButton->SetActive(true);
            break;
        default:
            return;
    }
    ShowCurrentStep();
}

bool RulesPanel::OnBackKeyPressed(const std::string&) {
    // Back takes the same way as the closing buttons. Pressed again during the slide it changes
    // nothing more, because Close returns once closing_ is set.
    OnClick(0);
    return false;
}

// Starts the closing slide. The back key is not given up here, which Show and Awake both count on.
void RulesPanel::Close() {
    if (closing_) return;
    closing_ = true;
    CancelScreenChangeEvent();
    // Opened from the settings, which show the banner while they are up: it comes back with them.
    if (SettingPanel* settings = SettingPanel::Instance(); settings && settings->Shown())
        TableServices::Get().BannerShow(true);
    // With nothing to slide no tween would end and destroy the panel, so it goes at once.
    if (!PanelTransform) {
        DestroySelfGo();
        return;
    }
    // The opening slide may still be running. The target is counted from the present place: closed
    // at rest the panel goes from 0 to -1280, closed on its way in at -600 it goes to -1880.
    vt::TweenManager::Instance().Kill(PanelTransform);
    vt::Weak<RulesPanel> self(this);
    vt::DoAnchorPosY(PanelTransform, PanelTransform->AnchoredPosition().y - kSlideDistance, kSlideSeconds)
        .SetEase(vt::Ease::InBack)
        .SetUnscaled()
        .OnComplete([self] {
            // The weak reference covers a panel destroyed during the slide, as Awake does when a
            // new guide replaces it; the closing_ test covers one that Show has brought back.
            if (RulesPanel* p = self.Get(); p && p->closing_) p->DestroySelfGo();
        });
}

void RulesPanel::DeviceChangeOnOnScreenChange() {
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

// The frame is sized first, because the pages stretch with it and the picture and tip are placed
// from the page's resulting size. Of the sliding part just the scale is set, so a turn during a
// slide does not disturb the movement.
void RulesPanel::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    if (PanelTransform) PanelTransform->SetLocalScale(landscape ? kLandscapeScale : 1.f);
    TableServices::Get().BannerShow(!landscape && showAd);
    if (!FrameTransform) return;
    FrameTransform->SetSize(landscape ? kLandscapeFrame : kPortraitFrame);
    FrameTransform->SetAnchoredPosition({0, landscape ? 0.f : kPortraitFrameY});
    const float inset = landscape ? kLandscapeInset : kPortraitInset;
    // The margins above and below are the same in both orientations, so the builder's offset still
    // holds.
    if (FirstPanel) FirstPanel->SetSizeDelta({-2 * inset, -(kContentTop + kPagesBottom)});
    if (OtherPanel) {
        // Landscape gives 1240 - 128 = 1112 by 800 - 360 = 440, portrait 592 by 680. The offset
        // (236 - 124) / 2 = 56 lifts the page clear of the closing button.
        OtherPanel->SetSizeDelta({-2 * inset, -(kContentTop + kStepsBottom)});
        OtherPanel->SetAnchoredPosition({0, (kStepsBottom - kContentTop) / 2});
        const vt::Vec2 area = OtherPanel->Size();
        const vt::Vec2 picture = landscape ? kPictureSize : kPortraitPictureSize;
        if (GuideImage) {
            GuideImage->GetNode()->SetSize(picture);
            GuideImage->GetNode()->SetAnchoredPosition(landscape ? vt::Vec2{-area.x / 2 + picture.x / 2, 0}
                                                                 : vt::Vec2{0, area.y / 2 - picture.y / 2});
        }
        if (TipText) {
            vt::Node* tip = TipText->GetNode();
            // Portrait: the tip right under its picture; landscape: beside it, level with its middle.
            TipText->SetAlignment(landscape ? vt::TextAnchor::MiddleCenter : vt::TextAnchor::UpperCenter);
            if (landscape) {
                // 1112 - 560 - 40 = 512, centred at 556 - 256 = 300. The picture ends at -276 +
                // 280 = 4 and the tip begins at 44.
                const float width = area.x - picture.x - 40;
                tip->SetSize({width, area.y});
                tip->SetAnchoredPosition({area.x / 2 - width / 2, 0});
            } else {
                // 680 - 404 - 24 = 252, centred at -340 + 126 = -214: all that is left under the
                // picture.
                const float height = area.y - picture.y - 24;
                tip->SetSize({area.x, height});
                tip->SetAnchoredPosition({0, -area.y / 2 + height / 2});
            }
        }
    }
    // A new width wraps the rules differently, so their height is measured again.
    FitIntro();
}

// The scrolled content is as tall as the rules at the page's width, with a line to spare for
// the rounding of the drawn size.
void RulesPanel::FitIntro() {
    if (!IntroScroll) return;
    vt::Node* content = IntroScroll->Child(0);
    vt::Node* introNode = content ? content->Find("Intro") : nullptr;
    auto* intro = introNode ? introNode->GetComponent<vt::Text>() : nullptr;
    if (!intro) return;
    float height = std::ceil(intro->PreferredHeight()) + kIntroFontSize * 1.5f;
    introNode->SetSizeDelta({introNode->SizeDelta().x, height});
    if (vt::Node* keysNode = content->Find("Keys")) {
        if (auto* keys = keysNode->GetComponent<vt::Text>()) {
            const float keysHeight = std::ceil(keys->PreferredHeight()) + kIntroFontSize * 1.5f;
            keysNode->SetSizeDelta({keysNode->SizeDelta().x, keysHeight});
            keysNode->SetAnchoredPosition({0, -height});
            height += keysHeight;
        }
    }
    content->SetSizeDelta({0, std::max(height, IntroScroll->Size().y)});
}

}  // namespace vantile
