#pragma once
// The table controller of the main scene: it owns the eight columns, the four free cells and the
// four foundations with every card on them, lays the table out for portrait or landscape (and
// mirrored for the left hand), deals the numbered deals and runs a game from its start to its
// end. One instance, on the scene's root canvas "UIParent".
//
// Its shared state is TableState and its scene objects TableView; the hint show, the collection
// loops and the deal run in HintShow, CollectAllLoop, SafeCollectLoop and DealAnimation. The
// operations are defined by concern in NewGamePage<Concern>.cpp, as the section headings say.
#include <array>
#include <memory>
#include <string>

#include "app/AppGameRoot.h"
#include "app/GameState.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "rules/Collect.h"
#include "rules/Snapshot.h"
#include "table/CollectionLoops.h"
#include "table/DealAnimation.h"
#include "table/HintShow.h"
#include "table/SolverWorker.h"
#include "table/TableState.h"
#include "table/TableView.h"

namespace vantile {

class BasePanel;
class GameData;
class MagicEffect;
struct OpenPanelData;

class NewGamePage : public vt::Component, public ITableLink, public TableState {
public:
    static NewGamePage* Instance() { return instance_.Get(); }

    // ---- View objects (set by the scene) --------------------------------------------------------
    TableView& View() { return view_; }
    const TableView& View() const { return view_; }

    // ---- Deck (NewGamePageDeck.cpp) -------------------------------------------------------------
    void InitialCards();
    void WashCards();
    void DealCards();
    void InitCards();
    void InitialRestartCards();
    void RefreshCardFace();
    PokerCard* MakeCard(vt::Node* container, rules::Suit suit, int number);
    rules::Position TablePosition() const;
    // The solver's verdict on the table as it is, for the winnable mark and the winning-move hint:
    // Solved, Impossible, or Unknown while the search runs or when it gave up.
    rules::SolveVerdict WinnableVerdict() const { return winnable_; }
    // The time from the last move to its verdict, in seconds (0 before the first one).
    double WinnableSeconds() const { return winnableSeconds_; }
    const SolverWorker* Worker() const { return solver_.get(); }
    int EmptyTempCellCount() const;
    int EmptyColumnCount() const;
    int MaxMoveNumber() const;
    int MaxNumberToEmpty() const;

    // ---- Layout (NewGamePageLayout.cpp) ---------------------------------------------------------
    vt::Node* PlaceContainer(int place) const;
    bool CalcColumnSpaceAvg(int column);
    vt::Vec3 RefreshColumnSite(int column, bool quick, int expect, bool downUpQuick, float delay);
    vt::Vec3 RefreshDealCardListSiteWithoutIndex(int column, int magicIndex);
    void RefreshColumnMask(int column, bool maskenable);
    void RefreshAllColumnMask();
    void RefreshCollectPostion();
    vt::Vec3 EndPositionGet(int collectIndex) const;
    void UpdateCollectSite();
    void RefreshBackground();
    void RefreshLeftHand();
    void RefreshLeftHandButRefreshOtherPos();
    void RefreshPositionAfterLhOrDeviceChange();
    void DeviceChangeOnOnOrientationChange();
    void LayOutForOrientation(int orientation);
    void SetDealCardEffect(bool iseffect, int index);
    void SetCardCollectionEffect(bool iseffect, int index);
    void CheckEffectSetFalse();
    void MeasureScreen();
    // The canvas height in design units.
    float CanvasHeight() const;
    float LowestCardY() const;
    // The play area's scale for a canvas of this size (design units) and orientation.
    static float PlayAreaScale(vt::Vec2 canvas, bool portrait);
    void RefreshStatusTime();
    // Slides the magic button into or out of view.
    void MagicMoveIn(bool quick);
    void MagicMoveOut(bool quick);

    // ---- Game flow (NewGamePageFlow.cpp) --------------------------------------------------------
    void GameStartShow();
    void BeginTable();
    void Show(bool show);
    void StartGame(bool showAd, bool firstGame);
    void ShowGuide();
    void StartDailyChallenge(const std::string& date);
    // The ways the new-game menu and the number panel begin a game.
    void StartNewRandomGame();
    void StartRestartGame();
    void StartChosenGame(int dealNumber);
    void ClearGame();
    void ClearLists();
    void ScoreChange(int points);
    void StepChange(int n);
    bool CheckIsWin();
    void WinGame();
    // The won deal's foundations, each king on top, back on the table after its show took the
    // cards; it stays until the table is cleared or another game starts.
    void ShowFinishedDeal();
    // A won deal lies on the table: in its show, under its win panel, or finished.
    bool FinishedDealOnTable() const { return finishedDeal_; }
    void Lose();
    // Testers: every card goes up to its foundation in order and the deal is won through the
    // same test as a real last card, so it is shown, booked and stored once. False when no
    // deal is being played (dealing, already won, nothing on the table).
    bool ForceWin();
    void SetNewGameEffect(bool on);
    void UpdateGameTime(float dt);
    void SetPopStepButton(bool interactable);
    // A game is dealt and neither won nor over: undo and hint can act.
    bool GamePlayable() const;
    void RefreshPlayButtons();
    void OnStartGameRelease();
    void OnMoreGameRelease();
    void OnSettingRelease();
    void OnStatisticsRelease();
    void OnChallengeRelease();
    void OnBackKeyRelease();
    void OnAddCoin() {}
    static BasePanel* ShowPanel(PanelPath path, vt::Node* parent = nullptr,
                                std::shared_ptr<OpenPanelData> data = nullptr);
    // Starts deal n once the table has been laid out for the first time (command line).
    static void RequestDealAtStart(int dealNumber);
    // Forgets a request not laid out yet (the end of a run).
    static void ForgetDealRequest();
    // A deal asked for at start-up that is not laid out yet.
    static bool DealRequestPending() { return dealRequested_; }
    // The deal-number label's text for the current deal.
    std::string DealNumberLabel() const;

    // ---- The held run (NewGamePageSelection.cpp) ------------------------------------------------
    void OnPlayerSelected(PokerCard* card);
    void RefreshSelected(int selectIndex);
    // The card's release: OnPlayerRelease(card's place, -99, true, false, false).
    void OnPlayerRelease(PokerCard* card);
    void OnPlayerRelease(int cardColumn, int toColumn, bool reselect, bool cantmovecancelselect, bool click);
    // Fills DealCardsMoveInAllowState for the held run; columnIndex has no effect.
    void SetPokerCardList_Deal_ParaList_isMoveIn_Allowed(int selectColumn, int columnIndex);
    int FindDropPlace(vt::Vec2 dropPoint) const;
    void BackToTheOriginColumn(bool quickSite);
    void CancelSelectCardList(bool quick);
    void OnCardAreaRelease(int toColumn);
    void OnCollectAreaRelease(int n);
    bool AtRest() const;

    // ---- Moves (NewGamePageMoves.cpp) -----------------------------------------------------------
    // Each is true when a move was made; otherwise the held cards went back.
    bool CardsFromSelectedToPlayPool(int index, bool click, bool quickBackSite);
    bool CardsFromSelectedToCollections(int toColumn);
    bool CardFromSelectedToTempArea(int toColumn);
    static bool BelongToTheSameListPattern(const PokerCard* one, const PokerCard* two);
    // Only a foundation's top card can be pressed.
    void RefreshCollectionListsCollider(int column);
    void ShowErrorMoveToEmptyArea();
    // Takes the empty-place toast off before its time.
    void HideEmptyError();
    void PlayCollectionEffect(int index, bool delay);
    void PlayCollectSound();
    // The records, the step count and the score of one move.
    void RecordMove(int from, int to, int count);

    // ---- Tap moves (NewGamePageTap.cpp) ---------------------------------------------------------
    // The held run goes to its best place, or shakes; the arguments have no effect.
    void AutoMoveToAvaiblePlace(int cardColumn, int toColumn, bool reselect, bool cantmovecancelselect,
                                bool click);
    void OnBgDoubleClick();

    // ---- Automatic collection (NewGamePageCollect.cpp) -----------------------------------------
    // The solved-position test; when solved it also starts the caption and collect-all.
    bool CheckCanAutoCollect();
    bool CheckCanAutoCollectCard(const rules::FoundationLevels& numberList, int cardsuit,
                                 const PokerCard* tempCard) const;
    void AutoCollectColumnCard();
    void AutoCollectTempCard();
    void CheckDealAreaCollectArea(int column);
    void CheckTempAreaToCollectArea(int column);
    void OnAutoCompleteRelease();
    void AutoCompleteAction(bool complete) { (void)complete; }
    // The two collection loops (CollectionLoops.h), from the per-frame update.
    void UpdateCollection(float dt);
    // The caption's fade-in is running: collect-all starts when it ends.
    bool AutoCompletePending() const { return autoCompleteWaiting_; }
    void OfferAutoComplete();
    // Takes the solved-position caption off at once (a new game begins).
    void HideAutoCompleteCaption();

    // ---- Undo (NewGamePageUndo.cpp) -------------------------------------------------------------
    void OnPopStepRelease();
    void SetBtnPopStepEnable();
    // Reverses one record on the table (cards, containers and score); the list is not changed.
    void UserUndo(const rules::StepAction& action);

    // ---- Magic card (NewGamePageMagic.cpp) ------------------------------------------------------
    // The magic button: spends a charge and sends the next needed card up, or opens the shop.
    void OnMagicRelease();
    // The card the magic takes: a missing ace at random, else the next card of the lowest
    // foundation; CardNumber -1 when none.
    rules::Card FindOnCardToCollection() const;
    // The wand flies to the card, then UseMagicToCollect; the table takes no press meanwhile.
    void ShowMagicEffect(PokerCard* tCard, int column, int index);
    // The card goes from its place (a column at row index, or a free cell) to its foundation,
    // recorded as a magic move.
    void UseMagicToCollect(PokerCard* tempCard, int column, int index);
    // Shakes the magic button to draw the player's eye (for players who have it).
    void MagicBtnShowEffect();
    void MagicShowEffect();
    // Shows the charges left on the button.
    void RefreshMagicCount();
    // A wand is on its way to a card.
    bool MagicRunning() const;

    // ---- Move search (NewGamePageSearch.cpp) ----------------------------------------------------
    bool OperateHint(bool checkAll);

    // ---- Hints (NewGamePageHint.cpp) ------------------------------------------------------------
    // The hint button.
    void OnHintRelease();
    // Lists every move and starts showing them one after another; a game without a move is lost.
    void Hint();
    // The show's update, its end and one hint on show (HintShow).
    void UpdateHintShow(float dt);
    void StopHintShow();
    void ShowHint(const rules::HintCardInfo& hint);

    // ---- Saving (NewGamePageSnapshot.cpp) -------------------------------------------------------
    // Takes the snapshot into the game record and saves the records (a snapshot save point).
    void GameDataSave();
    void SnapshotIntoRecord() override;
    bool GameDataGet();
    void ResumeStoredGame();
    // The finished table of a stored won deal with New Game offered; false when the stored
    // game is not a finished deal.
    bool ShowStoredFinishedDeal();
    static rules::SnapshotCheck StoredSnapshotCheck(const GameData& game);

    // ITableLink: the state to save in; a won deal on the table is saved as won.
    GameState CurrentState() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;

private:
    void LayOutPortrait();
    void LayOutLandscape();
    void OpenWinPanel();
    void ReportAbandonedGame(int next);
    void StartOpeningDeal();
    bool ScheduleLayoutPass();
    void SetDealNumberLabel(bool show);
    void ShowCounters();
    void CollectCard(int from, int foundation);
    // Asks the worker after each change of the table and shows its answer; never waits for it.
    void UpdateSolver();
    void ShowWinnableMark();
    // Four foundations of ace to king in these suits, made anew (false when the cards cannot be made).
    bool LayFinishedFoundations(const std::array<rules::Suit, rules::kFoundationCount>& suits);

    static inline vt::Weak<NewGamePage> instance_;
    TableView view_;
    static inline int requestedDeal_ = 0;
    static inline bool dealRequested_ = false;
    bool duplicate_ = false;
    bool begun_ = false;
    vt::Subscription orientationSubscription_;
    vt::Subscription sizeSubscription_;
    vt::Subscription backKeySubscription_;
    bool layoutPending_ = false;
    bool openingDone_ = false;
    bool guidePending_ = false;
    bool newDealPending_ = false;
    float statusClock_ = 0;
    vt::Sequence winBlink_;
    vt::Tween magicSlide_;
    vt::Tween magicShake_;
    vt::Sequence magicMask_;
    vt::Weak<MagicEffect> magicEffect_;
    vt::Subscription magicChargesSubscription_;
    HintShow hintShow_{*this};
    CollectAllLoop collectAll_{*this};
    SafeCollectLoop safeCollect_{*this};
    DealAnimation deal_{*this};
    vt::Tween emptyErrorHide_;
    vt::Sequence autoCompleteCaption_;
    bool autoCompleteWaiting_ = false;
    // A won deal lies on the table, its foundations in these suits, until the table is cleared.
    bool finishedDeal_ = false;
    std::array<rules::Suit, rules::kFoundationCount> wonSuits_{};
    std::unique_ptr<SolverWorker> solver_;
    rules::Position askedPosition_;
    bool asked_ = false;
    std::uint64_t answered_ = 0;
    rules::SolveVerdict winnable_ = rules::SolveVerdict::Unknown;
    double winnableSeconds_ = 0;
    std::optional<rules::HintCardInfo> winningMove_;
};

}  // namespace vantile
