/*
 * Builds the first-launch question, sets it out for both orientations and turns the answer into
 * PlayerData flags before the table takes over. The builder assembles the nodes at their portrait
 * places and wires both answers to OnClick; Layout later moves the same nodes when the screen
 * changes. Either answer, like the back key, ends in Close, which is where StartGuide is called.
 * shown_ and closed_ let opening and closing each take effect once, and NeedGuide has to be
 * written before Close runs.
 */
#include "panels/NewPlayerPanel.h"

#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/TableAccess.h"

namespace vantile {
namespace {

// Over the table, under the guide it may open.
constexpr int kSortingOrder = PanelOrder::NewPlayer;
constexpr float kPopSeconds = 0.3f;

// Portrait stacks title, picture, question and the two answers; landscape has the height for
// neither, so the picture stands beside the question and its answers.
constexpr vt::Vec2 kPortraitFrame{640, 860};
constexpr vt::Vec2 kLandscapeFrame{1080, 600};
constexpr float kTitleFromTop = 72;
constexpr vt::Vec2 kPictureSize{480, 328};  // the step picture's own shape
constexpr vt::Vec2 kPortraitDesc{560, 120};
constexpr vt::Vec2 kLandscapeDesc{480, 150};
constexpr vt::Vec2 kYesSize{440, 92};
constexpr vt::Vec2 kNoSize{440, 84};

// These four keep one set of centres per orientation. The picture and the two buttons have the
// same size in both, so Layout moves them without resizing; only the question's box changes size
// as well.
struct Place {
    vt::Vec2 picture, desc, yes, no;
};
// Centres in the frame (origin at its middle); the title is kTitleFromTop below its top.
constexpr Place kPortrait{{0, 138}, {0, -102}, {0, -238}, {0, -346}};
// The 480-wide picture spans x -500 to -20 in a frame reaching from -540 to 540, and the 480-wide
// question spans 0 to 480, so 20 units part the columns. Changing a size means working these
// centres out again.
constexpr Place kLandscape{{-260, -39}, {240, 73}, {240, -76}, {240, -184}};

vt::Node* BuildNewPlayerPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("NewPlayerPanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root)->SetName("Mask");
    vt::Image* frameImage = ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_bg"), kPortraitFrame,
                                          {}, vt::Color::White());
    frameImage->SetType(vt::Image::Type::Sliced);
    vt::Node* frame = frameImage->GetNode();
    frame->AddComponent<OpenPanelEffect>()->StayTime = kPopSeconds;

    vt::Text* title =
        ui::FitText(frame, "Title", "NewPlayer.Title", "Welcome to Vantile!", 40, {kPortraitFrame.x - 80, 64},
                    {0, kPortraitFrame.y / 2 - kTitleFromTop}, ui::Palette::Title, {.bold = true});
    vt::Image* picture = ui::MakeImage(frame, "Picture", ui::SpriteOr("Setting", "guide_step1"), kPictureSize,
                                       kPortrait.picture);
    picture->SetRaycastTarget(false);
    picture->SetPreserveAspect(true);
    vt::Text* desc =
        ui::FitText(frame, "Desc", "NewPlayer.Desc", "Would you like a quick tour of the rules of Vantile?",
                    32, kPortraitDesc, kPortrait.desc, ui::Palette::Body, {.wrap = true});
    vt::Button* yes = ui::KeyButton(frame, "btnYes", "NewPlayer.Yes", "Show Me", kYesSize, kPortrait.yes,
                                    "btn_green", {.fontSize = 36});
    vt::Button* no = ui::KeyButton(frame, "btnNo", "NewPlayer.No", "I Know How to Play", kNoSize,
                                   kPortrait.no, "btn_grey", {.fontSize = 30});
    // One line each: a long answer shrinks rather than breaks.
    for (vt::Button* b : {yes, no})
        if (vt::Text* label = ui::ButtonLabel(b)) label->SetWrap(false);
    ui::DarkLabel(no);

    // Added once the nodes it points to exist. The handlers can hold p as a plain pointer because
    // the buttons sit under the same root node that carries the component.
    auto* p = root->AddComponent<NewPlayerPanel>();
    p->PanelFrame = frame;
    p->TitleText = title;
    p->Picture = picture;
    p->DescText = desc;
    p->BtnYes = yes;
    p->BtnNo = no;
    yes->onClick.Add([p] { p->OnClick(1); });
    no->onClick.Add([p] { p->OnClick(2); });
    return root;
}

}  // namespace

void NewPlayerPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildNewPlayerPanel); }

void NewPlayerPanel::Show() {
    // A copy that is not the current instance registers nothing, and a repeated call does not
    // register the back key and the screen callback twice.
    if (Instance() != this || shown_) return;
    shown_ = true;
    RegisterBackKey();
    RegisterScreenChangeAction();
}

void NewPlayerPanel::OnClick(int index) {
    // Tested before the sound and the flags, so a press after closing is silent and cannot
    // overwrite the first answer.
    if (closed_) return;
    PlayBtnClick();
    // Stored before Close, because Close calls StartGuide straight away. The back key bypasses
    // these two lines and leaves NeedGuide as it was.
    if (index == 1) PlayerData::Instance().NeedGuide = true;
    if (index == 2) PlayerData::Instance().NeedGuide = false;
    Close();
}

bool NewPlayerPanel::OnBackKeyPressed(const std::string&) {
    Close();
    return false;
}

// Two answers in one frame close it once: the table is dealt its first game once.
void NewPlayerPanel::Close() {
    if (closed_) return;
    closed_ = true;
    CancelScreenChangeEvent();
    UnRegisterBackKey();
    // Nothing after this uses the panel's own members. NotFirstGame is set ahead of StartGuide, so
    // it is already true when the table starts.
    DestroySelfGo();
    PlayerData::Instance().NotFirstGame = true;
    if (TableAccess* table = TableAccess::Current()) table->StartGuide();
}

void NewPlayerPanel::DeviceChangeOnOnScreenChange() {
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

void NewPlayerPanel::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    const Place& at = landscape ? kLandscape : kPortrait;
    const vt::Vec2 frame = landscape ? kLandscapeFrame : kPortraitFrame;
    if (PanelFrame) PanelFrame->SetSize(frame);
    if (TitleText) {
        TitleText->GetNode()->SetSize({frame.x - 80, 64});
        // The height follows the frame: 860 / 2 - 72 = 358 upright, 600 / 2 - 72 = 228 in
        // landscape.
        TitleText->GetNode()->SetAnchoredPosition({0, frame.y / 2 - kTitleFromTop});
    }
    if (Picture) Picture->GetNode()->SetAnchoredPosition(at.picture);
    if (DescText) {
        DescText->GetNode()->SetSize(landscape ? kLandscapeDesc : kPortraitDesc);
        DescText->GetNode()->SetAnchoredPosition(at.desc);
    }
    if (BtnYes) BtnYes->GetNode()->SetAnchoredPosition(at.yes);
    if (BtnNo) BtnNo->GetNode()->SetAnchoredPosition(at.no);
}

}  // namespace vantile
