#pragma once
// The table controller of the main scene ("UIParent", one instance): the game's truth is its
// TableModel, whose signals the cards follow; it lays the table out for portrait or landscape,
// turns the player's input into the model's moves and runs a game from its deal to its end. Its
// scene objects are TableView, its card lists and layout values TableState, its running state
// TableRun. The operations are defined by concern in NewGamePage<Concern>.cpp (section headings).
#include <array>
#include <memory>
#include <string>

#include "app/AppGameRoot.h"
#include "app/GameState.h"
#include "engine/core/Component.h"
#include "rules/Collect.h"
#include "rules/Snapshot.h"
#include "table/TableModel.h"
#include "table/TableRun.h"
#include "table/TableState.h"
#include "table/TableView.h"

namespace vantile {

class BasePanel;
class GameData;
struct OpenPanelData;

class NewGamePage : public vt::Component, public ITableLink, public TableState {
public:
    static NewGamePage* Instance() { return instance_.Get(); }

    // ---- The game as values, and the view objects (set by the scene) ---------------------------
    TableModel& Model() { return model_; }
    const TableModel& Model() const { return model_; }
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
    // The model's position with the held run, if any, lifted out of its place.
    rules::Position HeldPosition() const;
    // The solver's verdict on the table as it is: Solved, Impossible, or Unknown (running, gave up).
    rules::SolveVerdict WinnableVerdict() const { return run_.winnable_; }
    // The time from the last move to its verdict, in seconds (0 before the first one).
    double WinnableSeconds() const { return run_.winnableSeconds_; }
    const SolverWorker* Worker() const { return run_.solver_.get(); }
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
    float CanvasHeight() const;
    float LowestCardY() const;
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
    // The won deal's foundations back on the table after its show, until another game starts.
    void ShowFinishedDeal();
    // A won deal lies on the table: in its show, under its win panel, or finished.
    bool FinishedDealOnTable() const { return run_.finishedDeal_; }
    void Lose();
    // Testers: every card goes up and the deal is won as by a real last card; false when no deal
    // is being played.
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
    // A deal asked for at start-up that is not laid out yet.
    static bool DealRequestPending() { return TableRun::dealRequested_; }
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
    // Tap moves (NewGamePageTap.cpp).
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
    bool AutoCompletePending() const { return run_.autoCompleteWaiting_; }
    void OfferAutoComplete();
    // Takes the solved-position caption off at once (a new game begins).
    void HideAutoCompleteCaption();

    // ---- Undo (NewGamePageUndo.cpp) -------------------------------------------------------------
    void OnPopStepRelease();
    void SetBtnPopStepEnable();
    // ---- Magic card (NewGamePageMagic.cpp) ------------------------------------------------------
    // The magic button: spends a charge and sends the next needed card up, or opens the shop.
    void OnMagicRelease();
    // A missing ace at random, else the lowest foundation's next card; CardNumber -1 when none.
    rules::Card FindOnCardToCollection() const;
    // The wand flies to the card, then UseMagicToCollect; the table takes no press meanwhile.
    void ShowMagicEffect(PokerCard* tCard, int column, int index);
    // The card goes up from wherever it lies (the model's Collect), recorded as a magic move.
    void UseMagicToCollect(PokerCard* tempCard, int column, int index);
    // Shakes the magic button to draw the player's eye (for players who have it).
    void MagicBtnShowEffect();
    void MagicShowEffect();
    void RefreshMagicCount();
    bool MagicRunning() const;

    // ---- Hints (NewGamePageHint.cpp, the move search in NewGamePageSearch.cpp) -----------------
    bool OperateHint(bool checkAll);
    void OnHintRelease();
    // Lists every move and starts showing them one after another; a game without a move is lost.
    void Hint();
    // The show's end and one hint on show (HintShow).
    void StopHintShow();
    void ShowHint(const rules::HintCardInfo& hint);

    // ---- Saving (NewGamePageSnapshot.cpp) -------------------------------------------------------
    // Takes the snapshot into the game record and saves the records (a snapshot save point).
    void GameDataSave();
    void SnapshotIntoRecord() override;
    bool GameDataGet();
    void ResumeStoredGame();
    // The finished table of a stored won deal; false when the stored game is not one.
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
    // The counters and the stored record show the model's tally.
    void FollowTally();
    void OpenWinPanel();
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
    TableModel model_;
    TableView view_;
    TableRun run_{*this};
};

}  // namespace vantile
