/*
 * Hooks the economy's panels, flights, menu entries and service callbacks into the rest of the
 * program. One registration call stores templates and functions, which run later when a panel, the
 * new-game menu or a video is wanted. Won deals reach the novice mission through a hook that looks
 * the controller up at each call, so it still works after the controller has been reset and made
 * anew.
 */
#include "economy/Economy.h"

#include "ads/AdmobHelper.h"
#include "app/AppGameRoot.h"

#include "app/effects/Clips.h"
#include "app/ui/UiKit.h"
#include "economy/Flights.h"
#include "economy/Mission.h"
#include "economy/MissionPanel.h"
#include "economy/RewardPanel.h"
#include "economy/ShopPanels.h"
#include "economy/SpinPanel.h"
#include "economy/VideoPanels.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "table/NewGamePanel.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

// A round entry of the new-game menu: its icon and its attention dot.
vt::Button* MenuEntry(vt::Node* sheet, const char* name, const char* sprite, vt::Vec2 position,
                      vt::Image*& icon, vt::Image*& dot) {
    vt::Button* b = ui::MakeButton(sheet, name, "", {84, 84}, position, ui::Palette::Blue,
                                   ui::SpriteOr("Setting", "btn_round"));
    // The icon and dot go back through the reference parameters. Neither takes raycasts, so a tap
    // on them reaches the button beneath.
    icon = ui::MakeImage(b->GetNode(), "Icon", ui::SpriteOr("Setting", sprite), {60, 60}, {0, 2});
    icon->SetRaycastTarget(false);
    dot = ui::MakeImage(b->GetNode(), "RedPoint", ui::SpriteOr("Setting", "red_point"), {26, 26}, {30, 30});
    dot->SetRaycastTarget(false);
    return b;
}

void AddMenuEntries(vt::Node* sheet) {
    vt::Image *icon = nullptr, *dot = nullptr;
    // Both calls fill the same two locals, so the spin entry must take its icon and dot before the
    // mission call overwrites them.
    vt::Button* spin = MenuEntry(sheet, "btnSpin", "spin_wheel", {-166, NewGamePanel::CornerY}, icon, dot);
    auto* spinEntry = spin->GetNode()->AddComponent<SpinElement>();
    spinEntry->SpinGo = spin->GetNode();
    spinEntry->RedPointGo = dot->GetNode();
    spinEntry->Animator = icon->GetNode()->AddComponent<vt::ClipPlayer>(Clips::SpinEntry());
    // The lambda copies the component pointer; the component sits on the button's own node.
    spin->onClick.Add([spinEntry] { spinEntry->OnClick(); });

    vt::Button* mission =
        MenuEntry(sheet, "btnMission", "chest_closed", {166, NewGamePanel::CornerY}, icon, dot);
    auto* missionEntry = mission->GetNode()->AddComponent<NoviceTaskElement>();
    missionEntry->EntryGo = mission->GetNode();
    missionEntry->RedPointGo = dot->GetNode();
    mission->onClick.Add([missionEntry] { missionEntry->OnClick(); });
}

}  // namespace

void RegisterEconomyContent() {
    RegisterFlightTemplates();
    RewardPanel::RegisterTemplate();
    NoVideoPanel::RegisterTemplate();
    ShopPanel::RegisterTemplate();
    BuyMagicPanel::RegisterTemplate();
    UnlockMagicPanel::RegisterTemplate();
    SpinPanel::RegisterTemplate();
    NewMissionPanel::RegisterTemplate();
    TableServices::Get().addMenuEntries = AddMenuEntries;
    // The second video network is wired in but has no videos in this game.
    AppGameRoot::Hooks& hooks = AppGameRoot::ServiceHooks();
    hooks.secondVideoReady = [] { return VungleHelper::IsVungleAdAvailable(); };
    hooks.playSecondVideo = [](DataPlace place) { return VungleHelper::PlayVungleAd(place); };
    // Every won deal, ordinary or daily, counts for the novice mission.
    hooks.missionWin = [] { NoviceTaskController::Instance().AddProcess(1, MissionType::WonCount); };
    // Called only for its side effect: building the manager subscribes it to the won-game event.
    // Its mission list is empty, so the hook above remains the novice mission's one source of
    // wins; adding that mission to the list would give it a second.
    MissionManager::Instance();
}

}  // namespace vantile
