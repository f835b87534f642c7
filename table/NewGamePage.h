#pragma once
// The table controller of the main scene: it owns the eight columns, the four free cells and the
// four foundations with every card on them, lays the table out for portrait or landscape (and
// mirrored for the left hand), deals the numbered deals and runs a game from its start to its
// end. One instance, on the scene's root canvas "UIParent".
//
// The members are grouped by concern, each group defined in its own source file:
//   NewGamePage.cpp           the instance, the per-frame update and the save link
//   NewGamePageDeck.cpp       the new deck, the numbered shuffle, the deal, the restart deck
//   NewGamePageLayout.cpp     places, spacing, slots, grey masks, rotation, mirroring, background
//   NewGamePageFlow.cpp       how games begin and end, score, moves, clock, bottom bar
//   NewGamePageSelection.cpp  the held run: picking it up and putting it back
//   NewGamePageSnapshot.cpp   the saved game in progress
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGameRoot.h"
#include "app/GameState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "table/rules/Hint.h"
#include "table/rules/Moves.h"
#include "table/rules/Position.h"
#include "table/rules/StepAction.h"

namespace vt {
class Button;
class CanvasGroup;
class CanvasScaler;
class Image;
class Node;
class ParticleBurst;
class Text;
}  // namespace vt

namespace vantile {

class BasePanel;
struct OpenPanelData;
class PokerCard;
class ScaleEff;

class NewGamePage : public vt::Component, public ITableLink {
  public:
    static NewGamePage* Instance() { return instance_.Get(); }

    // ---- Places and containers ----------------------------------------------------------------
    std::array<std::vector<PokerCard*>, rules::kColumnCount> DealCardsTotalList;
    std::array<std::vector<PokerCard*>, rules::kFoundationCount> CollectionCardsTotalList;
    std::array<PokerCard*, rules::kFreeCellCount> TempAreaPokerCards{};
    std::vector<PokerCard*> initialCardsList;
    std::vector<PokerCard*> washedCardsList;
    // Per column, the index of the first card of the movable run (-1 for an empty column).
    std::array<int, rules::kColumnCount> CardListAbleToMoveNumber;
    // Per column, the vertical distance between consecutive cards.
    std::array<float, rules::kColumnCount> DealAreaShowSpaceList;
    // The undo history, oldest first.
    std::vector<rules::StepAction> StepActions;
    // The hints on show and their timing.
    std::vector<rules::HintCardInfo> HintObjList;
    int currentHint = -1;
    bool showHint = false;
    float hintDelay = 2;
    bool haveCanMoveCards = false;
    // Scratch of the solved-position test: per foundation, the suit and the number reached.
    std::vector<rules::Card> PokerCardsForRestartForCheckAuto;

    // ---- The held run ---------------------------------------------------------------------------
    std::vector<PokerCard*> SelectedCardsList;
    int SelectedCardColumn = rules::kDeckPlace;
    vt::Weak<vt::Node> SelectedCardTransform;
    rules::MoveInAllowState DealCardsMoveInAllowState{};

    // ---- View objects (set by the scene) --------------------------------------------------------
    vt::Node* UIParent = nullptr;
    vt::Node* BackgroundRect = nullptr;
    vt::CanvasScaler* UIScaler = nullptr;
    vt::Node* TopUI = nullptr;
    vt::Node* MiddleUI = nullptr;
    vt::Node* BottomUI = nullptr;
    vt::Image* BottomUIBg = nullptr;
    vt::Node* WashCardsStorageTransform = nullptr;
    vt::Node* DealCardsStorageTransform = nullptr;
    vt::Node* SelectListStorageTransform = nullptr;
    vt::Node* CheckStorageTransform = nullptr;
    vt::Node* AnimationTransform = nullptr;
    vt::Node* OpenListAreaTransform = nullptr;
    std::array<vt::Node*, rules::kColumnCount> DealAreaStorageTransforms{};
    std::array<vt::Node*, rules::kFoundationCount> CollectAreaStorageTransforms{};
    std::array<vt::Node*, rules::kFreeCellCount> TempAreaStorageTransforms{};
    std::array<vt::Node*, rules::kColumnCount> dealcardbgground{};
    std::array<vt::Node*, rules::kFoundationCount> cardCollectionbgground{};
    std::array<vt::Node*, rules::kFreeCellCount> cardTempbgground{};
    std::array<ScaleEff*, rules::kColumnCount> dealcardbggroundScaleEffs{};
    std::array<ScaleEff*, rules::kFoundationCount> cardCollectionbggroundScaleEff{};
    vt::Image* GameBg = nullptr;
    vt::Node* bgDoubleClickButton = nullptr;
    vt::Node* BatteryBgTransform = nullptr;
    vt::Text* currentTimeText = nullptr;
    vt::Text* stepCountsNumber = nullptr;
    vt::Text* scoreValueNumber = nullptr;
    vt::Text* clockValueNumber = nullptr;
    vt::Text* DealNumberText = nullptr;
    vt::Text* HintDescText = nullptr;
    vt::Text* EmptyErrorText = nullptr;
    vt::Text* WinText = nullptr;
    vt::CanvasGroup* AutoCompleteGroup = nullptr;
    vt::Button* btnAutoComplete = nullptr;
    std::array<vt::ParticleBurst*, rules::kFoundationCount> CollectEffectList{};
    vt::Button* btnPopStep = nullptr;
    vt::Text* btnPopStepText = nullptr;
    ScaleEff* btnNewGameEffect = nullptr;
    vt::Button* btnHint = nullptr;
    vt::Button* btnStartGame = nullptr;
    vt::Button* btnMoreGame = nullptr;
    vt::Button* btnSetting = nullptr;
    vt::Button* btnDaily = nullptr;
    vt::Button* btnMagic = nullptr;
    vt::Node* magicRect = nullptr;
    vt::Node* maskForDealCard = nullptr;
    vt::Node* maskForWin = nullptr;

    // ---- Layout values ------------------------------------------------------------------------
    vt::Vec3 dealCardsPosition{0, -432, 0};
    float dealcardAreaIntervalX = 100;
    float dealcardAreaIntervalY = 40;
    float checkCollectAreaY = 130;
    vt::Vec2 firstEndPos, secondEndPos, thirdEndPos, fourthEndPos;
    vt::Vec3 initCardPos;
    bool IpadScreen = false;
    bool IphoneXScreen = false;

    // ---- Game values, timers and flags --------------------------------------------------------
    float dealCardTime = 1.9f;
    bool GameOver = false;
    float deltaTime = 0;
    int startwintext = 5;
    float popStepTime = 0.2f;
    bool tagForCheckCollection = false;
    bool tagForAutoCollection = false;
    float checkCollectionDelay = 0.1f;
    bool emptyErrorTextStatus = false;
    // The last foundation arrival sound (1-10); runs on across games.
    int scoresound = 0;
    // The wait before a foundation's arrival effect plays.
    float onehalfWaitForSeconds = 0.15f;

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
    int EmptyFreeCellCount() const;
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
    // The lowest y a column's card may take: 790 - the canvas height.
    float LowestCardY() const;
    // The time of day in the status area.
    void RefreshStatusTime();
    // Slides the magic button into or out of view.
    void MagicMoveIn(bool quick);
    void MagicMoveOut(bool quick);

    // ---- Game flow (NewGamePageFlow.cpp) --------------------------------------------------------
    void GameStartShow();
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
    void UpdateGameTime();
    // The undo button: disabled with its label in the button's disabled colour, or enabled
    // with a white label.
    void SetPopStepButton(bool interactable);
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
    // The deal-number label's text for the current deal.
    std::string DealNumberLabel() const;

    // ---- The held run (NewGamePageSelection.cpp) ------------------------------------------------
    void OnPlayerSelected(PokerCard* card);
    void RefreshSelected(int selectIndex);
    void OnPlayerRelease(PokerCard* card);
    void BackToTheOriginColumn(bool quickSite);
    void CancelSelectCardList(bool quick);

    // ---- Saving (NewGamePageSnapshot.cpp) -------------------------------------------------------
    void GameDataSave() override;
    // Rebuilds the table from the stored game; false when there is nothing to rebuild from.
    bool GameDataGet();

    // ITableLink.
    GameState CurrentState() const override;

  protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    void UpdateDealState(float dt);
    void LayOutPortrait();
    void LayOutLandscape();
    void LayOutTopBar(bool portrait);
    void PlaceDeckMarker();
    void OpenWinPanel();
    void ReportAbandonedGame(int next);
    void StartOpeningDeal();
    bool ScheduleLayoutPass();
    void SetDealNumberLabel(bool show);
    void ShowCounters();

    static inline vt::Weak<NewGamePage> instance_;
    static inline int requestedDeal_ = 0;
    static inline bool dealRequested_ = false;
    bool duplicate_ = false;
    int orientationSubscription_ = 0;
    bool layoutPending_ = false;
    bool openingDone_ = false;
    bool guidePending_ = false;
    float statusClock_ = 0;
    vt::Sequence winBlink_;
    vt::Tween magicSlide_;
    vt::Tween rotationUnlock_;
};

}  // namespace vantile
