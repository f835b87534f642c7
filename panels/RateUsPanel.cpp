#include "panels/RateUsPanel.h"

#include "app/ui/PanelRoom.h"

#include <algorithm>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/PanelOrder.h"
#include "app/PlatformSdk.h"
#include "app/RecordStore.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::RateUs;
constexpr int kStarCount = 5;
constexpr vt::Vec2 kPortraitCard{640, 730};
constexpr vt::Vec2 kLandscapeCard{860, 600};
constexpr float kSideInset = 40;
constexpr float kTitleY = -70;
// Low enough that the stars, raised for their hop, stay clear of the title.
constexpr float kStarsY = -212;
constexpr float kStarSize = 84;
constexpr float kStarGap = 16;
constexpr float kDescTop = 274;  // below the card's top edge
constexpr float kDescGap = 20;   // above the buttons
// Portrait: the rate button across the card, the other two side by side under it.
// Landscape: the three in one row.
constexpr float kRateHeight = 92, kOtherHeight = 80, kButtonGap = 20, kButtonsBottom = 44;
constexpr float kLabelInset = 22;
constexpr int kRateFont = 34, kSecondaryFont = 28;
constexpr vt::Color kStarColor = ui::Palette::Gold;

vt::Node* BuildRateUsPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("RateUsPanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    vt::Node* mask = ui::MakeDim(root, vt::Color(0, 0, 0, 0));
    mask->SetName("Mask");

    // Made where the slide starts, so no frame shows it in its place before it moves.
    vt::Image* card = ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_bg"), kPortraitCard,
                                    {0, -RateUsPanel::kSlideDistance}, vt::Color::White());
    card->SetType(vt::Image::Type::Sliced);
    vt::Node* panel = card->GetNode();

    vt::Text* title =
        ui::FitText(panel, "Title", "RateUs.Title", "Enjoying Vantile?", 42,
                    {kPortraitCard.x - 2 * kSideInset, 64}, {}, ui::Palette::Title, {.bold = true});
    title->GetNode()->SetAnchors({0.5f, 1}, {0.5f, 1});
    title->GetNode()->SetAnchoredPosition({0, kTitleY});

    vt::Node* stars =
        ui::MakeNode(panel, "Stars", {kStarCount * kStarSize + (kStarCount - 1) * kStarGap, kStarSize});
    stars->SetAnchors({0.5f, 1}, {0.5f, 1});
    stars->SetAnchoredPosition({0, kStarsY});

    vt::Text* desc =
        ui::FitText(panel, "Desc", "RateUs.Desc", "", 30, {100, 100}, {}, ui::Palette::Body, {.wrap = true});
    desc->GetNode()->SetAnchors({0, 0}, {1, 1});

    auto* p = root->AddComponent<RateUsPanel>();
    p->Panel = panel;
    p->UIMask = mask->GetComponent<vt::Image>();
    const float first = -(kStarCount - 1) * (kStarSize + kStarGap) / 2;
    for (int i = 0; i < kStarCount; ++i) {
        vt::Image* star =
            ui::MakeImage(stars, "Star" + std::to_string(i + 1), ui::SpriteOr("Setting", "icon_star"),
                          {kStarSize, kStarSize}, {first + i * (kStarSize + kStarGap), 0}, kStarColor);
        star->SetRaycastTarget(false);
        p->StarList.push_back(star->GetNode());
    }

    struct Answer {
        const char* name;
        const char* key;
        const char* fallback;
        const char* sprite;
        int index;
    };
    const Answer answers[] = {
        {"btnRate", "RateUs.Rate", "Rate Now", "btn_green", 1},
        {"btnFeedback", "RateUs.Feedback", "Send Feedback", "btn_orange", 2},
        {"btnLater", "UI.Later", "Later", "btn_grey", 0},
    };
    for (const Answer& a : answers) {
        vt::Button* b = ui::KeyButton(panel, a.name, a.key, a.fallback, {200, kOtherHeight}, {}, a.sprite,
                                      {.fontSize = a.index == 1 ? kRateFont : kSecondaryFont});
        b->GetNode()->SetAnchors({0.5f, 0}, {0.5f, 0});
        if (vt::Text* label = ui::ButtonLabel(b)) {
            label->SetWrap(false);
            // Long words (German, Russian) shrink before they reach the rounded ends.
            label->GetNode()->SetSizeDelta({-2 * kLabelInset, -8});
        }
        if (a.index == 0) ui::DarkLabel(b);
        b->onClick.Add([p, index = a.index] { p->OnClick(index); });
    }
    return root;
}

}  // namespace

void RateUsPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildRateUsPanel); }

// The frame shows it as soon as it is made; made some other way, it shows in its first frame.
void RateUsPanel::Start() { DelayShow(); }

void RateUsPanel::DelayShow() {
    if (shown_ || hidepanel || Instance() != this) return;
    shown_ = true;
    vt::Weak<RateUsPanel> self(this);
    if (UIMask) {
        vt::TweenManager::Instance().Kill(UIMask);
        UIMask->SetColor(vt::Color(0, 0, 0, 0));
        // Until the table is dimmed the back key is not this panel's: an early press cannot
        // answer a question the player has not yet seen.
        vt::DoFade(UIMask, kMaskAlpha, kMaskSeconds).OnComplete([self] {
            if (RateUsPanel* p = self.Get(); p && !p->hidepanel) p->RegisterBackKey();
        });
    }
    // Laid out and fitted between the bars first: the slide ends where the card rests.
    if (Panel) {
        vt::TweenManager::Instance().Kill(Panel);
        Panel->SetAnchoredPosition({0, 0});
    }
    RegisterScreenChangeAction();
    if (Panel) {
        const vt::Vec2 rest = ui::RestingPlace(Panel);
        Panel->SetAnchoredPosition({rest.x, rest.y - kSlideDistance});
        vt::DoAnchorPosY(Panel, rest.y, kSlideSeconds).SetEase(vt::Ease::OutBack).SetUnscaled();
    }
    for (size_t i = 0; i < StarList.size(); ++i) {
        vt::Node* star = StarList[i];
        vt::TweenManager::Instance().Kill(star);
        star->SetAnchoredPosition({star->AnchoredPosition().x, kStarHop});
        vt::DoAnchorPosY(star, 0, kStarSeconds)
            .SetEase(vt::Ease::Linear)
            .SetDelay(kStarDelay + kStarStep * static_cast<float>(i))
            .SetUnscaled();
    }
}

void RateUsPanel::OnClick(int index) {
    PlayBtnClick();
    if (hidepanel) {
        Hide();
        return;
    }
    Hide();
    if (index == 2) {
        AppGameHelper::ContactUs(AppConfig::SupportEmail());
        return;
    }
    if (index == 1) {
        CommonSetting& s = CommonSetting::Instance();
        s.IsRated = true;
        // On disk now: a game closed from the store page must not ask again.
        if (!records::SaveAll()) vt::Log::Error("## rate us: the answer could not be stored");
        PackageManager::RateUs(AppConfig::StoreDetailsUrl(), AppConfig::PackageId());
    }
    PlatformSdk::Instance().LogEventRate({{"open", index == 1 ? 1 : 0}});
}

// Counts as the later button, with its click and its rating event.
bool RateUsPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

void RateUsPanel::Hide() {
    // Complete returns 0 when no slide is running on the card. No end callback would come then, so
    // the panel is destroyed directly.
    if (hidepanel) {
        // A second press: the slide ends now, and its end destroys the panel.
        if (!Panel || vt::TweenManager::Instance().Complete(Panel) == 0) DestroySelfGo();
        return;
    }
    // Set before anything else, since the fade's callback and DelayShow both test it.
    hidepanel = true;
    if (UIMask) {
        vt::TweenManager::Instance().Kill(UIMask);
        UIMask->GetNode()->SetActive(false);
    }
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    // Without a card there is no slide whose end could destroy the panel.
    if (!Panel) {
        DestroySelfGo();
        return;
    }
    vt::TweenManager::Instance().Kill(Panel);
    vt::Weak<RateUsPanel> self(this);
    // The target is counted from where the card is now, so closing during the opening slide goes
    // on from that point without a jump.
    vt::DoAnchorPosY(Panel, Panel->AnchoredPosition().y - kSlideDistance, kSlideSeconds)
        .SetEase(vt::Ease::InBack)
        .SetUnscaled()
        .OnComplete([self] {
            if (RateUsPanel* p = self.Get()) p->DestroySelfGo();
        });
}

void RateUsPanel::DeviceChangeOnOnScreenChange() {
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

void RateUsPanel::Layout() {
    if (!Panel) return;
    const bool landscape = PhoneScreenChange::IsLandscape();
    const vt::Vec2 size = landscape ? kLandscapeCard : kPortraitCard;
    Panel->SetSize(size);
    const float inner = size.x - 2 * kSideInset;
    if (vt::Node* title = Panel->Find("Title")) title->SetSize({inner, 64});
    vt::Node* rate = Panel->Find("btnRate");
    vt::Node* feedback = Panel->Find("btnFeedback");
    vt::Node* later = Panel->Find("btnLater");
    float buttonsTop = kButtonsBottom;
    if (rate && feedback && later) {
        if (landscape) {
            const float w = (inner - 2 * kButtonGap) / 3, y = kButtonsBottom + kRateHeight / 2;
            later->SetSize({w, kRateHeight});
            later->SetAnchoredPosition({-(w + kButtonGap), y});
            feedback->SetSize({w, kRateHeight});
            feedback->SetAnchoredPosition({0, y});
            rate->SetSize({w, kRateHeight});
            rate->SetAnchoredPosition({w + kButtonGap, y});
            buttonsTop += kRateHeight;
        } else {
            const float w = (inner - kButtonGap) / 2, y = kButtonsBottom + kOtherHeight / 2;
            later->SetSize({w, kOtherHeight});
            later->SetAnchoredPosition({-(w + kButtonGap) / 2, y});
            feedback->SetSize({w, kOtherHeight});
            feedback->SetAnchoredPosition({(w + kButtonGap) / 2, y});
            rate->SetSize({inner, kRateHeight});
            rate->SetAnchoredPosition({0, kButtonsBottom + kOtherHeight + kButtonGap + kRateHeight / 2});
            buttonsTop += kOtherHeight + kButtonGap + kRateHeight;
        }
    }
    // Side by side the three answers share one size of words; stacked, the two lesser ones do.
    if (landscape)
        ui::ShareButtonRow({rate, feedback, later}, kSecondaryFont);
    else
        ui::ShareButtonRow({feedback, later}, kSecondaryFont);
    // The description fills what is left between the stars and the buttons.
    if (vt::Node* desc = Panel->Find("Desc")) {
        const float bottom = buttonsTop + kDescGap;
        desc->SetSizeDelta({-2 * kSideInset, -(kDescTop + bottom)});
        desc->SetAnchoredPosition({0, (bottom - kDescTop) / 2});
    }
}

}  // namespace vantile
