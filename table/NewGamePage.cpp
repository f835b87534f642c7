#include "table/NewGamePage.h"

#include <cstdio>

#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "table/PokerCard.h"

namespace vantile {

void NewGamePage::Awake() {
    if (NewGamePage* other = instance_.Get(); other && other != this) {
        run_.duplicate_ = true;
        vt::Node::Destroy(GetNode());
        return;
    }
    instance_ = this;
    model_.TallyChanged.Add([this] { FollowTally(); });
    if (!view_.UIParent) view_.UIParent = GetNode();
    if (!view_.BackgroundRect) view_.BackgroundRect = view_.UIParent;
    if (AppGameRoot* root = AppGameRoot::Instance()) root->SetTableLink(this);
}

void NewGamePage::Start() { BeginTable(); }

// The table's start (GameStartShow), once: from the scene's building, so that its first
// drawn frame is already laid out, or at the latest from Start.
void NewGamePage::BeginTable() {
    if (run_.duplicate_ || run_.begun_) return;
    run_.begun_ = true;
    GameStartShow();
}

void NewGamePage::OnDestroy() {
    if (run_.duplicate_) return;
    run_.solver_.reset();  // drops its search and joins its thread
    run_.orientationSubscription_.Reset();
    run_.sizeSubscription_.Reset();
    run_.backKeySubscription_.Reset();
    if (AppGameRoot* root = AppGameRoot::Instance(); root && root->TableLink() == this)
        root->SetTableLink(nullptr);
    if (instance_.Get() == this) instance_.Reset();
}

GameState NewGamePage::CurrentState() const {
    return run_.finishedDeal_ ? GameState::Win : GameData::Instance().state;
}

void NewGamePage::Update(float dt, float unscaledDt) {
    // In this order: the undo cool-down, the deal's start and end, the clock; then the
    // collection loops and the hint display.
    popStepTime -= dt;
    run_.deal_.Update(dt);
    GameData& game = GameData::Instance();
    if (game.state == GameState::Playing && game.StartCalcTime) UpdateGameTime(dt);
    UpdateCollection(dt);
    run_.hintShow_.Update(dt);
    RefreshPlayButtons();
    UpdateSolver();
    run_.statusClock_ -= unscaledDt;
    if (run_.statusClock_ <= 0) {
        run_.statusClock_ = 1;
        RefreshStatusTime();
    }
}

void NewGamePage::UpdateSolver() {
    const CommonSetting& settings = CommonSetting::Instance();
    const bool wanted = settings.WinnableMark || settings.WinningMoveHint;
    const bool playing = GameData::Instance().state == GameState::Playing && !run_.finishedDeal_;
    if (!wanted || !playing) {
        // The game ended or the aids were turned off: the search stops, the thread waits.
        if (run_.solver_ && run_.asked_) run_.solver_->Drop();
        run_.asked_ = false;
        run_.winnable_ = rules::SolveVerdict::Unknown;
        run_.winningMove_.reset();
        if (!wanted) run_.solver_.reset();
        ShowWinnableMark();
        return;
    }
    // Held cards are out of their column: the position is asked for once they are put down.
    if (!SelectedCardsList.empty()) return;
    if (!run_.solver_) run_.solver_ = std::make_unique<SolverWorker>();
    const rules::Position& now = model_.Position();
    if (!run_.asked_ || !(now == run_.askedPosition_)) {
        run_.askedPosition_ = now;
        run_.asked_ = true;
        run_.solver_->Ask(now);
        run_.winnable_ = rules::SolveVerdict::Unknown;
        run_.winningMove_.reset();
        ShowWinnableMark();
        return;
    }
    if (auto answer = run_.solver_->Latest(); answer && answer->ticket != run_.answered_) {
        run_.answered_ = answer->ticket;
        run_.winnable_ = answer->verdict;
        run_.winningMove_ = answer->firstMove;
        run_.winnableSeconds_ = answer->seconds;
        ShowWinnableMark();
    }
}

// Green: the game can still be won; red: it cannot; faint while the search runs or gave up.
void NewGamePage::ShowWinnableMark() {
    vt::Image* mark = view_.WinnableMark;
    if (!mark) return;
    const bool shown = CommonSetting::Instance().WinnableMark && run_.asked_;
    mark->GetNode()->SetActive(shown);
    if (!shown) return;
    switch (run_.winnable_) {
        case rules::SolveVerdict::Solved:
            mark->SetColor(vt::Color(0.36f, 0.86f, 0.42f, 1));
            break;
        case rules::SolveVerdict::Impossible:
            mark->SetColor(vt::Color(0.95f, 0.34f, 0.3f, 1));
            break;
        default:
            mark->SetColor(vt::Color(1, 1, 1, 0.35f));
            break;
    }
}

}  // namespace vantile
