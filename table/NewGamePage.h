#pragma once
// The table controller of the main scene: it owns the eight columns, the four free cells and the
// four foundations with every card on them, lays the table out for portrait or landscape (and
// mirrored for the left hand), deals the numbered deals and runs a game from its start to its
// end. One instance, on the scene's root canvas "UIParent".
//
// Its shared state is TableState and its scene objects TableView; the hint show, the collection
// loops and the deal run in HintShow, CollectAllLoop, SafeCollectLoop and DealAnimation. The
// operations are defined by concern in NewGamePage<Concern>.cpp, as the section headings say.
#include <memory>
#include <string>

#include "app/AppGameRoot.h"
#include "app/GameState.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "table/CollectionLoops.h"
#include "table/DealAnimation.h"
#include "table/HintShow.h"
#include "table/TableState.h"
#include "table/TableView.h"
#include "table/rules/Collect.h"
#include "table/rules/Snapshot.h"

namespace vantile {

class BasePanel;
class GameData;
struct OpenPanelData;
class PokerCard;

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
    // Picks the face picture again on every card of the table (card face or theme changed).
    void RefreshCardFace();
    // A new card from the template in container, with its press and release bound to the table.
    PokerCard* MakeCard(vt::Node* container, rules::Suit suit, int number);
    // The card values of the columns, free cells and foundations (the held run is not on it).
    rules::Position TablePosition() const;
    int EmptyTempCellCount() const;
    int EmptyColumnCount() const;
    int MaxMoveNumber() const;
    int MaxNumberToEmpty() const;

    // ---- Layout (NewGamePageLayout.cpp) ---------------------------------------------------------
    // The container cards of a place join on arrival: a column's, a foundation's or a free
    // cell's; null for any other value.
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
    // Hears the orientation watcher: held cards go back, the table is laid out at the end of
    // the frame.
    void DeviceChangeOnOnOrientationChange();
    // The layout itself for the watcher's orientation value (below 3: portrait).
    void LayOutForOrientation(int orientation);
    void SetDealCardEffect(bool iseffect, int index);
    void SetCardCollectionEffect(bool iseffect, int index);
    void CheckEffectSetFalse();
    void MeasureScreen();
    // The canvas height in design units.
    float CanvasHeight() const;
    // The lowest y a column's card may take: 150 canvas units above the canvas's lower edge,
    // 790 - the canvas height in a play area drawn at its design size.
    float LowestCardY() const;
    // The play area's scale for a canvas of this size (design units) and orientation.
    static float PlayAreaScale(vt::Vec2 canvas, bool portrait);
    // The time of day in the status area.
    void RefreshStatusTime();
    // Slides the magic button into or out of view.
    void MagicMoveIn(bool quick);
    void MagicMoveOut(bool quick);

    // ---- Game flow (NewGamePageFlow.cpp) --------------------------------------------------------
    void GameStartShow();
    // The table's start (GameStartShow), once: from the scene's building, so that its first
    // drawn frame is already laid out, or at the latest from Start.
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
    void Lose();
    void SetNewGameEffect(bool on);
    void UpdateGameTime(float dt);
    // The undo button: disabled with its label in the button's disabled colour, or enabled
    // with a white label.
    void SetPopStepButton(bool interactable);
    // A game is dealt and neither won nor over: undo and hint can act.
    bool GamePlayable() const;
    // Undo and hint look as they act: disabled while no game is playable (and undo while there
    // is nothing to undo). Every frame, after the moves and collections of the frame.
    void RefreshPlayButtons();
    void OnStartGameRelease();
    void OnMoreGameRelease();
    void OnSettingRelease();
    void OnStatisticsRelease();
    void OnChallengeRelease();
    void OnBackKeyRelease();
    void OnAddCoin() {}
    // Shows the panel made from the template at path (made under parent when absent, found
    // there by name otherwise). Null, logged, while that panel does not exist in this build.
    static BasePanel* ShowPanel(const std::string& path, vt::Node* parent = nullptr,
                                std::shared_ptr<OpenPanelData> data = nullptr);
    // Starts deal n once the table has been laid out for the first time (command line).
    static void RequestDealAtStart(int dealNumber);
    // A deal asked for at start-up that is not laid out yet.
    static bool DealRequestPending() { return dealRequested_; }
    // The deal-number label's text for the current deal.
    std::string DealNumberLabel() const;

    // ---- The held run (NewGamePageSelection.cpp) ------------------------------------------------
    void OnPlayerSelected(PokerCard* card);
    void RefreshSelected(int selectIndex);
    // The card's release: OnPlayerRelease(card's place, -99, true, false, false).
    void OnPlayerRelease(PokerCard* card);
    // toColumn -99: the drop place is found from the pressed card's position. reselect and
    // cantmovecancelselect have no effect.
    void OnPlayerRelease(int cardColumn, int toColumn, bool reselect, bool cantmovecancelselect,
                         bool click);
    // Fills DealCardsMoveInAllowState for the held run; columnIndex has no effect.
    void SetPokerCardList_Deal_ParaList_isMoveIn_Allowed(int selectColumn, int columnIndex);
    // The allowed place nearest to the drop point (x, y) within the tolerance of the held run's
    // first card, or -1.
    int FindDropPlace(vt::Vec2 dropPoint) const;
    void BackToTheOriginColumn(bool quickSite);
    void CancelSelectCardList(bool quick);
    // Releases on the backgrounds: an empty column (0-7), or a foundation (1-4) or free cell
    // (5-8), whose place is n + 7.
    void OnCardAreaRelease(int toColumn);
    void OnCollectAreaRelease(int n);
    // Nothing held, no card in flight or shaking, no deal or collection running or about to
    // start: the next player input acts on a still table.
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
    void AutoMoveToAvaiblePlace(int cardColumn, int toColumn, bool reselect,
                                bool cantmovecancelselect, bool click);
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
    // A solved position offered to the player (a resumed game): the auto-complete panel, or the
    // finish button when there is no panel.
    void OfferAutoComplete();
    // Takes the solved-position caption off at once (a new game begins).
    void HideAutoCompleteCaption();

    // ---- Undo (NewGamePageUndo.cpp) -------------------------------------------------------------
    void OnPopStepRelease();
    void SetBtnPopStepEnable();
    // Reverses one record on the table (cards, containers and score); the list is not changed.
    void UserUndo(const rules::StepAction& action);

    // ---- Move search (NewGamePageSearch.cpp) ----------------------------------------------------
    // Whether any move is left (sets haveCanMoveCards when one is); with checkAll the hints are
    // also listed in HintObjList. Reads the columns' movable runs from CardListAbleToMoveNumber.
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
    void GameDataSave() override;
    // Rebuilds the table from the stored game; false (logged, the stored text left as it is)
    // when the stored snapshot does not describe a table.
    bool GameDataGet();
    // At the table's start: resumes the stored game in progress, or, when there is none or it is
    // refused, leaves the table without a game.
    void ResumeStoredGame();
    // The check a loaded game record's snapshot passes before the table is rebuilt from it.
    static rules::SnapshotCheck StoredSnapshotCheck(const GameData& game);

    // ITableLink.
    GameState CurrentState() const override;

  protected:
    void Awake() override;
    void Start() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;

  private:
    void LayOutPortrait();
    void LayOutLandscape();
    void LayOutTopBar(bool portrait);
    void ScalePlayArea(bool portrait);
    void PlaceDeckMarker();
    void OpenWinPanel();
    void ReportAbandonedGame(int next);
    void StartOpeningDeal();
    bool ScheduleLayoutPass();
    void SetDealNumberLabel(bool show);
    void ShowCounters();

    static inline vt::Weak<NewGamePage> instance_;
    TableView view_;
    static inline int requestedDeal_ = 0;
    static inline bool dealRequested_ = false;
    bool duplicate_ = false;
    bool begun_ = false;
    int orientationSubscription_ = 0;
    int sizeSubscription_ = 0;
    bool layoutPending_ = false;
    bool openingDone_ = false;
    bool guidePending_ = false;
    float statusClock_ = 0;
    vt::Sequence winBlink_;
    vt::Tween magicSlide_;
    HintShow hintShow_{*this};
    CollectAllLoop collectAll_{*this};
    SafeCollectLoop safeCollect_{*this};
    DealAnimation deal_{*this};
    // Moves and collection (NewGamePageMoves.cpp, NewGamePageCollect.cpp).
    void CollectCard(int from, int foundation);
    vt::Tween emptyErrorHide_;
    vt::Sequence autoCompleteCaption_;
    bool autoCompleteWaiting_ = false;
};

}  // namespace vantile
