#include <array>
#include <string>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "app/BasePanel.h"
#include "app/CommonSetting.h"
#include "app/Counters.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/GameData.h"
#include "app/PanelPaths.h"
#include "app/PlayerData.h"
#include "app/RecordStore.h"
#include "app/ResourceLoadHelper.h"
#include "app/effects/ScaleEffects.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "rules/ProvenDeals.h"
#include "table/NewGamePage.h"
#include "table/NewGamePanel.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr int kRandomDealLimit = 1000000;  // random deals are 0-999999

void PlayOneShot(const std::string& sound) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(sound);
}

void SetText(vt::Text* t, const std::string& text) {
    if (t) t->SetText(text);
}

void SetShown(vt::Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

// A random deal; with "winnable deals only" on, one proven to have no winning line gives way to
// the next number.
int RandomDeal() {
    const int deal = vt::Random::Range(0, kRandomDealLimit);
    if (!CommonSetting::Instance().WinnableDealsOnly) return deal;
    return rules::NextWinnableDeal(deal, kRandomDealLimit);
}

int PickFrom(const std::vector<int>& deals) {
    if (deals.empty()) return RandomDeal();
    return deals[static_cast<size_t>(vt::Random::Range(0, static_cast<int>(deals.size())))];
}

// A stored day's deal number, or none when the key is absent or does not hold a number.
bool StoredDailyDeal(const std::string& key, int& deal) {
    vt::Prefs& prefs = vt::Prefs::Instance();
    if (!prefs.HasKey(key)) return false;
    // Reading twice with different defaults reveals a value that is not a number: the defaults
    // come back as -1 and -2 and differ. A real number is the same both times, so even a stored -1
    // is accepted as a deal.
    const int a = prefs.GetInt(key, -1), b = prefs.GetInt(key, -2);
    if (a != b) {
        vt::Log::Warning(key + " does not hold a deal number; a new one is drawn");
        return false;
    }
    deal = a;
    return true;
}

// The bars and the bottom bar's buttons, found under the canvas where the scene left them out.
void FindBars(TableView& v) {
    if (!v.TopUI && v.UIParent) v.TopUI = v.UIParent->Find("Top");
    if (!v.MiddleUI && v.UIParent) v.MiddleUI = v.UIParent->Find("Middle");
    if (!v.BottomUI && v.UIParent) v.BottomUI = v.UIParent->Find("Bottom");
    // Gives null when the canvas, the node or its Button is absent, so users of these fields test
    // them first.
    auto button = [&v](const char* path) -> vt::Button* {
        vt::Node* n = v.UIParent ? v.UIParent->Find(path) : nullptr;
        return n ? n->GetComponent<vt::Button>() : nullptr;
    };
    // Unlike the three bars above, the buttons are looked up on each call and replace whatever the
    // fields held.
    v.btnHint = button("Bottom/btnHint");
    v.btnStartGame = button("Bottom/btnStartGame");
    v.btnMoreGame = button("Bottom/btnMoreGame");
    v.btnSetting = button("Bottom/btnSetting");
    v.btnDaily = button("Bottom/btnDailyChallenge");
    v.btnMagic = button("Bottom/btnMagic");
    if (v.btnMagic) v.magicRect = v.btnMagic->GetNode();
}

// The layout values read from the places as they stand: the first card's position, the line
// between the top row and the columns, the distance between columns.
void ReadPlaceValues(NewGamePage& t) {
    const TableView& v = t.View();
    if (v.dealcardbgground[0]) {
        const vt::Vec2 p = v.dealcardbgground[0]->LocalPosition();
        t.dealCardsPosition = {p.x, p.y, 0};
        // The dividing line lies 35 units above the first column's place: with that place at y =
        // 200, it is at 235.
        t.checkCollectAreaY = p.y + 35;
    }
    // Measured between the second and third places, so with these at x = -300 and x = -200 the
    // interval is 100. If either is absent the earlier value stays.
    if (v.dealcardbgground[1] && v.dealcardbgground[2])
        t.dealcardAreaIntervalX =
            v.dealcardbgground[2]->LocalPosition().x - v.dealcardbgground[1]->LocalPosition().x;
}

// The pulses of the column and foundation backgrounds, made switched off.
void MakePlacePulses(TableView& v) {
    for (int c = 0; c < rules::kColumnCount; ++c) {
        if (!v.dealcardbgground[c]) continue;
        // An effect already on the node is reused, so running this again does not stack a second
        // pulse on it.
        ScaleEff* e = v.dealcardbgground[c]->GetComponent<ScaleEff>();
        if (!e) e = v.dealcardbgground[c]->AddComponent<ScaleEff>();
        e->Init(0.8f, 0.7f, 0.2f, false);
        v.dealcardbggroundScaleEffs[c] = e;
    }
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        if (!v.cardCollectionbgground[f]) continue;
        ScaleEff* e = v.cardCollectionbgground[f]->GetComponent<ScaleEff>();
        if (!e) e = v.cardCollectionbgground[f]->AddComponent<ScaleEff>();
        e->Init(0.8f, 0.7f, 0.15f, false);
        v.cardCollectionbggroundScaleEff[f] = e;
    }
}

// A game given up for another is reported with the way the next one began (next 1-3).
void ReportAbandonedGame(int next) {
    const GameData& game = GameData::Instance();
    if (game.state != GameState::Playing) return;
    TableServices::Get().LogEventLevel(game.RandomNumber, {{"id", game.RandomNumber},
                                                           {"result", 3},
                                                           {"step", game.steps},
                                                           {"next", next},
                                                           {"magic", game.MagicUse},
                                                           {"revive", game.Revive}});
}

}  // namespace

// ---- Start of the table -----------------------------------------------------------------------

void NewGamePage::RequestDealAtStart(int dealNumber) {
    TableRun::requestedDeal_ = dealNumber;
    TableRun::dealRequested_ = true;
}

namespace {
// A request not laid out yet ends with its run.
const vt::ResetWith kResetDealRequest([] {
    TableRun::requestedDeal_ = 0;
    TableRun::dealRequested_ = false;
});
}  // namespace

void NewGamePage::GameStartShow() {
    MeasureScreen();
    if (view_.btnAutoComplete) view_.btnAutoComplete->GetNode()->SetActive(false);
    FindBars(view_);

    // The places stand where the present orientation wants them before the values are read, so
    // a game begun at once deals to the right places.
    LayOutForOrientation(PhoneScreenChange::DeviceOrientation);
    RefreshCollectPostion();
    ReadPlaceValues(*this);

    SetText(view_.stepCountsNumber, "0");
    SetText(view_.scoreValueNumber, "0");
    SetText(view_.clockValueNumber, "00:00");
    SetDealNumberLabel(false);
    MakePlacePulses(view_);
    for (auto& column : DealCardsTotalList) column.clear();
    for (auto& foundation : CollectionCardsTotalList) foundation.clear();
    SelectedCardColumn = rules::kDeckPlace;
    SetShown(view_.maskForDealCard, false);
    SetShown(view_.maskForWin, false);
    model_.Clear();
    MagicMoveOut(true);
    SetNewGameEffect(true);
    SetPopStepButton(false);
    RefreshBackground();
    if (view_.btnMagic) view_.btnMagic->GetNode()->SetActive(false);
    RefreshStatusTime();

    BackKeySubscription backKey = BackKeyManager::Init().Subscribe(
        "NewGamePage",
        [this](const std::string&) {
            OnBackKeyRelease();
            return false;
        },
        false, 1);
    // A refused key leaves the entry this table already holds in place.
    if (backKey.Active()) run_.backKeySubscription_ = std::move(backKey);

    PlayerData& player = PlayerData::Instance();
    if (TableRun::dealRequested_) GameData::Instance().IsContinue = false;
    if (!player.NotFirstGame) {
        // Closing the new-player panel begins the guide deal; without that panel the guide deal
        // begins as soon as the table is laid out. A deal asked for at start-up is the first
        // game instead: the question, whose closing deals, is not asked over it. The panel
        // marks the player as started once answered, so a game left while it asks asks again
        // at the next start rather than open on an empty table.
        const bool ask = !TableRun::dealRequested_ && AppConfig::NewPlayerQuestion();
        if (!TableRun::dealRequested_ && !ask)
            vt::Log::Info(
                "new player: the first-launch question is off (NewPlayerQuestion=off); the guide "
                "deal begins at once");
        if (!ask || !ShowPanel(Panels::NewPlayer)) {
            player.NotFirstGame = true;
            if (!TableRun::dealRequested_) run_.guidePending_ = true;
        }
    }
    Show(false);

    run_.orientationSubscription_ =
        PhoneScreenChange::OnOrientationChange().Subscribe([this] { DeviceChangeOnOnOrientationChange(); });
    // A window resized without turning changes the canvas too: the play area's scale and the
    // columns' room follow it.
    run_.magicChargesSubscription_ = DispatcherHelper::Instance().Subscribe(
        EventKey::Event_Magic_Change, {this, &NewGamePage::RefreshMagicCount});
    RefreshMagicCount();
    run_.sizeSubscription_ = vt::Screen::Instance().OnSizeChanged().Subscribe(
        [this](int, int) { DeviceChangeOnOnOrientationChange(); });
    vt::NewSequence()
        .AppendInterval(0.1f)
        .AppendCallback([this] {
            PhoneScreenChange::InitScreenSetting();
            if (CommonSetting::Instance().ScreenOrientation == 0) PhoneScreenChange::startCheck = true;
            PhoneScreenChange::ScreenAutoRotateSetting(true);
            DeviceChangeOnOnOrientationChange();
            vt::World::Get().AtEndOfFrame([self = vt::Weak<NewGamePage>(this)] {
                if (NewGamePage* table = self.Get()) table->StartOpeningDeal();
            });
        })
        .AppendInterval(0.2f)
        .AppendCallback([] {
            PhoneScreenChange::startCheck = true;
            PhoneScreenChange::InitAutoRotate();
        })
        .SetTarget(GetNode())
        .SetUnscaled();
    if (AppGameRoot* root = AppGameRoot::Instance()) root->ShowRateUs();
    UpdateCollectSite();
    RefreshPlayButtons();
}

void NewGamePage::StartOpeningDeal() {
    if (run_.openingDone_) return;
    run_.openingDone_ = true;
    if (TableRun::dealRequested_) {
        TableRun::dealRequested_ = false;
        StartChosenGame(TableRun::requestedDeal_);
    } else if (run_.guidePending_) {
        run_.guidePending_ = false;
        ShowGuide();
    } else if (run_.newDealPending_) {
        // After a stored won deal whose table was not kept: a random deal, without an
        // advertisement at start-up.
        run_.newDealPending_ = false;
        GameData& game = GameData::Instance();
        game.DailyChallenge = false;
        game.Intial();
        game.RandomNumber = RandomDeal();
        StartGame(false, true);
    }
}

// The argument has no effect. GameOver is cleared before the stored game is resumed, so that a
// finished earlier game cannot block the new one's win test.
void NewGamePage::Show(bool) {
    GameOver = false;
    SetText(view_.HintDescText, "");
    ResumeStoredGame();
}

// ---- Starting a game --------------------------------------------------------------------------

void NewGamePage::StartGame(bool showAd, bool firstGame) {
    TableServices& services = TableServices::Get();
    services.BannerShow(false);
    GameOver = false;
    HideAutoCompleteCaption();
    SetNewGameEffect(false);
    SetPopStepButton(false);
    CardListAbleToMoveNumber.fill(-1);
    DealAreaShowSpaceList.fill(dealcardAreaIntervalY);

    PlayerData& player = PlayerData::Instance();
    const int played = player.GetPlayGameCount();
    const bool magic = played >= AppConfig::NoMagicGameCount();
    if (view_.btnMagic) view_.btnMagic->GetNode()->SetActive(magic);
    if (magic && !player.MagicGuide) {
        player.MagicGuide = true;
        ShowPanel(Panels::UnlockMagic);
    }
    SetText(view_.HintDescText, "");

    GameData& game = GameData::Instance();
    bool resumed = false;
    if (game.IsContinue) {
        game.StartCalcTime = false;
        resumed = GameDataGet();
        if (resumed) {
            RefreshAllColumnMask();
            for (int c = 0; c < rules::kColumnCount; ++c) {
                CalcColumnSpaceAvg(c);
                RefreshColumnSite(c, true, 99, true, 0);
            }
            if (!CheckIsWin()) OfferAutoComplete();
        } else {
            // Nothing to rebuild from: the stored deal is laid out afresh.
            game.IsContinue = false;
        }
    }
    if (!resumed) {
        model_.Clear();
        ClearLists();
        ShowCounters();
        SetShown(view_.maskForDealCard, true);
        game.StartCalcTime = false;
        if (game.IsRestart) {
            std::string why;
            if (rules::IsValidRestartList(game.PokerCardsListForRestart, &why)) {
                InitialRestartCards();
                game.Intial();
            } else {
                if (!game.PokerCardsListForRestart.empty())
                    vt::Log::Warning("the restart list cannot lay out a deal (" + why + "); deal " +
                                     std::to_string(game.RandomNumber) + " is shuffled again");
                InitCards();
            }
            game.IsRestart = false;
        } else {
            InitCards();
        }
        const bool adShown = showAd && played >= AppConfig::NoAdsGameCount() &&
                             vt::Random::Range(0, 100) < 50 && services.ShowInterstitial("NewDeal");
        if (!adShown) PlayOneShot("deal");
    }
    SetDealNumberLabel(true);
    if (washedCardsList.size() != static_cast<size_t>(rules::kDeckSize))
        SetShown(view_.maskForDealCard, false);
    MagicMoveIn(firstGame);
    DealCardsMoveInAllowState.fill(false);
}

void NewGamePage::ShowGuide() {
    GameData& game = GameData::Instance();
    game.Intial();
    game.RandomNumber = PickFrom(AppConfig::EasyString());
    StartGame(false, false);
    game.state = GameState::Start;
    if (PlayerData::Instance().NeedGuide) {
        auto data = std::make_shared<RulePanelData>();
        data->ShowAd = false;
        ShowPanel(Panels::Rules, nullptr, data);
    }
}

void NewGamePage::StartNewRandomGame() {
    ReportAbandonedGame(1);
    GameData& game = GameData::Instance();
    game.DailyChallenge = false;
    game.Intial();
    game.RandomNumber = RandomDeal();
    StartGame(true, false);
}

// Keeps the recorded card order and leaves DailyChallenge as Intial has it, so unlike the random
// and chosen starts it does not switch daily mode off itself.
void NewGamePage::StartRestartGame() {
    ReportAbandonedGame(2);
    GameData& game = GameData::Instance();
    game.Intial();
    // Set after Intial, so that StartGame finds it true whatever the reset does to the flag.
    game.IsRestart = true;
    StartGame(true, false);
}

void NewGamePage::StartChosenGame(int dealNumber) {
    ReportAbandonedGame(3);
    GameData& game = GameData::Instance();
    game.DailyChallenge = false;
    game.Intial();
    // Follows the reset for the same reason as in the other starts: StartGame shuffles from the
    // number it finds here.
    game.RandomNumber = dealNumber;
    StartGame(true, false);
}

void NewGamePage::StartDailyChallenge(const std::string& date) {
    TableServices::Get().LogEvent("Challenge_play");
    model_.Clear();
    ClearGame();
    GameData& game = GameData::Instance();
    game.state = GameState::LevelClear;
    game.Intial();
    const std::string key = AppConfig::DailyChallengePath() + date;
    int deal = 0;
    if (!StoredDailyDeal(key, deal)) {
        deal = RandomDeal();
        vt::Prefs::Instance().SetInt(key, deal);
        records::SaveAll();
    }
    game.RandomNumber = deal;
    StartGame(true, false);
}

// ---- Clearing ---------------------------------------------------------------------------------

void NewGamePage::ClearGame() {
    GameOver = false;
    ClearLists();
    SetText(view_.stepCountsNumber, "0");
    SetText(view_.scoreValueNumber, "0");
    SetText(view_.clockValueNumber, AppGameHelper::CaculateTime(0));
    model_.Clear();
    SetPopStepButton(false);
    SetDealNumberLabel(GameData::Instance().state != GameState::LevelClear);
}

void NewGamePage::ClearLists() {
    auto destroy = [](PokerCard* card) {
        if (card) vt::Node::Destroy(card->GetNode());
    };
    for (PokerCard* card : SelectedCardsList) destroy(card);
    SelectedCardsList.clear();
    for (auto& column : DealCardsTotalList) {
        for (PokerCard* card : column) destroy(card);
        column.clear();
    }
    for (auto& foundation : CollectionCardsTotalList) {
        for (PokerCard* card : foundation) destroy(card);
        foundation.clear();
    }
    for (PokerCard*& card : TempAreaPokerCards) {
        destroy(card);
        card = nullptr;
    }
    // A deck not dealt yet goes too: two starts in one frame must not leave 104 cards to deal.
    for (PokerCard* card : initialCardsList) destroy(card);
    initialCardsList.clear();
    for (PokerCard* card : washedCardsList) destroy(card);
    washedCardsList.clear();
    run_.finishedDeal_ = false;
}

void NewGamePage::ShowFinishedDeal() {
    if (!run_.finishedDeal_) return;
    bool whole = true;
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        const auto& foundation = CollectionCardsTotalList[f];
        whole = whole && foundation.size() == static_cast<size_t>(rules::kKing) &&
                foundation.back()->GetNode()->ActiveSelf();
    }
    if (whole) return;
    const auto suits = run_.wonSuits_;
    ClearLists();
    // A show that played only some cards left the others hidden where they lay; they go, as
    // the played ones go with the show's layers.
    for (vt::Node* container : view_.CollectAreaStorageTransforms) {
        if (!container) continue;
        for (const auto& child : container->Children())
            if (child->GetComponent<PokerCard>()) vt::Node::Destroy(child.get());
    }
    if (!LayFinishedFoundations(suits)) {
        vt::Log::Error("## the finished deal's cards could not be made");
        ClearLists();
        return;
    }
    run_.finishedDeal_ = true;
    run_.wonSuits_ = suits;
}

// ---- Counters and clock -----------------------------------------------------------------------

void NewGamePage::ShowCounters() {
    const GameData& game = GameData::Instance();
    SetText(view_.stepCountsNumber, std::to_string(game.steps));
    SetText(view_.scoreValueNumber, std::to_string(game.score));
    SetText(view_.clockValueNumber, AppGameHelper::CaculateTime(static_cast<float>(game.playTotalTime)));
}

void NewGamePage::ScoreChange(int points) { model_.AddScore(points); }

void NewGamePage::StepChange(int n) { model_.AddSteps(n); }

void NewGamePage::UpdateGameTime(float dt) { model_.Tick(dt); }

// The stored record and the counters show the model's tally.
void NewGamePage::FollowTally() {
    GameData& game = GameData::Instance();
    game.score = model_.Score();
    game.steps = model_.Steps();
    game.playTotalTime = model_.Seconds();
    ShowCounters();
}

std::string NewGamePage::DealNumberLabel() const {
    return LanguageService::Instance().GetFromFile("UI", "Play.DealNumber", "#{0}",
                                                   {GameData::Instance().RandomNumber});
}

void NewGamePage::SetDealNumberLabel(bool show) {
    if (!view_.DealNumberText) return;
    if (show) {
        // A LanguageText on the node is given the key and number and produces the text itself; a
        // plain text gets the finished string. Hiding the label leaves its text untouched.
        if (auto* label = view_.DealNumberText->GetNode()->GetComponent<LanguageText>()) {
            label->SetText("UI", "Play.DealNumber", {GameData::Instance().RandomNumber});
        } else {
            view_.DealNumberText->SetText(DealNumberLabel());
        }
    }
    view_.DealNumberText->GetNode()->SetActive(show);
}

// ---- Win and loss -----------------------------------------------------------------------------

bool NewGamePage::CheckIsWin() {
    if (!rules::CheckIsWin(model_.Position())) return false;
    // The win sequence runs once, however often the test is made after the last card went up.
    if (GameOver) return true;
    GameOver = true;
    SetShown(view_.maskForWin, true);
    MagicMoveOut(false);
    PlayOneShot("win");
    GameData& game = GameData::Instance();
    game.state = GameState::Win;
    game.StartCalcTime = false;
    // A snapshot stored before the win must not bring the won game back at the next start.
    game.IsContinue = false;
    for (int f = 0; f < rules::kFoundationCount; ++f)
        run_.wonSuits_[f] = CollectionCardsTotalList[f].front()->CardSuit;
    run_.finishedDeal_ = true;
    // The win is booked now, before any show, and stored at the end of this frame: a game closed
    // at any instant after the last card keeps it. The panels only show what was booked.
    const TableServices& services = TableServices::Get();
    if (services.bookWin) services.bookWin();
    if (game.DailyChallenge && services.bookDailyWin) services.bookDailyWin();
    // What counts wins (the missions) hears of it now too, so it is stored with the booking.
    DispatcherHelper::Instance().SendEvent(EventKey::Event_Game_Win);
    // The score now holds the time bonus.
    ShowCounters();
    vt::World::Get().AtEndOfFrame([] {
        if (AppGameRoot* root = AppGameRoot::Instance()) root->DataSave();
    });
    if (view_.WinText) view_.WinText->GetNode()->SetActive(true);
    startwintext = 5;
    run_.winBlink_.Kill();
    run_.winBlink_ = vt::NewSequence();
    run_.winBlink_.AppendInterval(0.2f)
        .AppendCallback([this] {
            if (!view_.WinText) return;
            if (startwintext < 0) {
                view_.WinText->GetNode()->SetActive(false);
                run_.winBlink_.Kill();
                return;
            }
            --startwintext;
            view_.WinText->GetNode()->SetActive(!view_.WinText->GetNode()->ActiveSelf());
        })
        .SetLoops(-1)
        .SetTarget(GetNode())
        .SetUnscaled();
    auto self = vt::Weak<NewGamePage>(this);
    if (CommonSetting::Instance().WinAnimation) {
        PhoneScreenChange::ScreenAutoRotateSetting(false);
        vt::DelayedCall(1.0f, [self] {
            if (!self) return;
            if (auto& play = TableServices::Get().playWinAnimation) {
                play([self] {
                    if (NewGamePage* table = self.Get()) table->WinGame();
                });
            } else {
                self->WinGame();
            }
        });
    } else {
        vt::DelayedCall(1.5f, [self] {
            if (NewGamePage* table = self.Get()) table->OpenWinPanel();
        });
    }
    return true;
}

void NewGamePage::WinGame() {
    GameData::Instance().state = GameState::LevelClear;
    SetShown(view_.maskForWin, false);
    // The show took the cards; the finished deal comes back under the win panel.
    ShowFinishedDeal();
    PhoneScreenChange::ScreenAutoRotateSetting(true);
    PhoneScreenChange::InitAutoRotate();
    vt::DelayedCall(0.3f, [self = vt::Weak<NewGamePage>(this)] {
        if (NewGamePage* table = self.Get()) table->OpenWinPanel();
    });
}

void NewGamePage::OpenWinPanel() {
    SetShown(view_.maskForWin, false);
    ShowFinishedDeal();
    GameData& game = GameData::Instance();
    game.state = GameState::LevelClear;
    BasePanel* panel =
        game.DailyChallenge ? ShowPanel(Panels::DailyChallengeWin) : ShowPanel(Panels::Win, view_.UIParent);
    // Without a win panel the table waits for the next deal.
    if (!panel) SetNewGameEffect(true);
}

void NewGamePage::Lose() {
    if (CheckIsWin()) return;
    ShowPanel(Panels::GameOver, view_.UIParent);
}

bool NewGamePage::ForceWin() {
    if (GameData::Instance().state != GameState::Playing || GameOver || !AtRest()) return false;
    CancelSelectCardList(true);
    StopHintShow();
    // Each foundation keeps the suit it was begun with; the empty ones take the suits left.
    std::array<int, 4> foundationOf{-1, -1, -1, -1};
    std::array<bool, rules::kFoundationCount> taken{};
    for (int f = 0; f < rules::kFoundationCount; ++f)
        if (!CollectionCardsTotalList[f].empty()) {
            foundationOf[static_cast<int>(CollectionCardsTotalList[f].front()->CardSuit)] = f;
            taken[f] = true;
        }
    for (int suit = 0; suit < 4; ++suit)
        for (int f = 0; f < rules::kFoundationCount && foundationOf[suit] < 0; ++f)
            if (!taken[f]) {
                foundationOf[suit] = f;
                taken[f] = true;
            }
    auto take = [this](rules::Suit suit, int number) -> PokerCard* {
        for (auto& column : DealCardsTotalList)
            for (auto it = column.begin(); it != column.end(); ++it)
                if ((*it)->CardSuit == suit && (*it)->CardNumber == number) {
                    PokerCard* card = *it;
                    column.erase(it);
                    return card;
                }
        for (PokerCard*& cell : TempAreaPokerCards)
            if (cell && cell->CardSuit == suit && cell->CardNumber == number) {
                PokerCard* card = cell;
                cell = nullptr;
                return card;
            }
        return nullptr;
    };
    int moved = 0;
    for (int number = 1; number <= rules::kKing; ++number)
        for (int suit = 0; suit < 4; ++suit) {
            const int f = foundationOf[suit];
            if (static_cast<int>(CollectionCardsTotalList[f].size()) >= number) continue;
            PokerCard* card = take(static_cast<rules::Suit>(suit), number);
            if (!card) continue;
            card->SetCardColumn(rules::FoundationPlace(f));
            card->SetParent(view_.SelectListStorageTransform);
            card->MoveTo(EndPositionGet(f), 0, 0.2f, 0.01f * moved, true);
            CollectionCardsTotalList[f].push_back(card);
            ++moved;
        }
    vt::Log::Info("## testers: " + std::to_string(moved) + " cards sent up to win the deal");
    std::array<rules::Suit, rules::kFoundationCount> suits{};
    for (int suit = 0; suit < 4; ++suit) suits[foundationOf[suit]] = static_cast<rules::Suit>(suit);
    model_.Restore(TableModel::WonPosition(suits), model_.Records(), model_.Score(), model_.Steps(),
                   model_.Seconds());
    RefreshAllColumnMask();
    for (int f = 0; f < rules::kFoundationCount; ++f)
        RefreshCollectionListsCollider(rules::FoundationPlace(f));
    return CheckIsWin();
}

// ---- Buttons ----------------------------------------------------------------------------------

void NewGamePage::SetNewGameEffect(bool on) {
    if (!view_.btnNewGameEffect) return;
    view_.btnNewGameEffect->IsEnable = on;
    view_.btnNewGameEffect->SetEnabled(on);
    // Switched off in mid-pulse, the button could be left larger or smaller than normal.
    if (!on) view_.btnNewGameEffect->GetNode()->SetLocalScale(1);
}

// The undo button: disabled with its label in the button's disabled colour, or enabled
// with a white label.
void NewGamePage::SetPopStepButton(bool interactable) {
    if (!view_.btnPopStep) return;
    view_.btnPopStep->SetInteractable(interactable);
    if (view_.btnPopStepText)
        view_.btnPopStepText->SetColor(interactable ? vt::Color::White()
                                                    : vt::Color::White() * view_.btnPopStep->disabledTint);
}

bool NewGamePage::GamePlayable() const {
    return GameData::Instance().state == GameState::Playing && !GameOver;
}

// Undo and hint look as they act: disabled while no game is playable (and undo while there
// is nothing to undo). Every frame, after the moves and collections of the frame.
void NewGamePage::RefreshPlayButtons() {
    const bool playable = GamePlayable();
    if (view_.btnHint && view_.btnHint->Interactable() != playable) {
        view_.btnHint->SetInteractable(playable);
        if (vt::Node* n = view_.btnHint->GetNode()->Find("Text"))
            if (auto* label = n->GetComponent<vt::Text>())
                label->SetColor(playable ? vt::Color::White()
                                         : vt::Color::White() * view_.btnHint->disabledTint);
    }
    const bool undo = playable && !model_.Records().empty();
    if (view_.btnPopStep && view_.btnPopStep->Interactable() != undo) SetPopStepButton(undo);
}

void NewGamePage::OnStartGameRelease() {
    TableServices::Get().ClosePromotion();
    PlayOneShot("button_click");
    if (NewGamePanel* menu = NewGamePanel::Instance()) menu->Show();
}

void NewGamePage::OnMoreGameRelease() { ShowPanel(Panels::Theme); }

void NewGamePage::OnSettingRelease() {
    TableServices::Get().ClosePromotion();
    PlayOneShot("button_click");
    ShowPanel(Panels::Setting);
}

void NewGamePage::OnStatisticsRelease() { ShowPanel(Panels::Statistics); }

void NewGamePage::OnChallengeRelease() {
    TableServices::Get().ClosePromotion();
    PlayOneShot("button_click");
    switch (TableServices::Get().NetworkTime()) {
        case NetworkTimeStatus::Valid:
            ShowPanel(Panels::DailyChallenge);
            break;
        case NetworkTimeStatus::Checking:
            if (AlertPanel* alert = AlertPanel::Instance()) alert->Show(AlertStatus::DailyNetCheckTimeAlert);
            break;
        case NetworkTimeStatus::Failed:
            if (AlertPanel* alert = AlertPanel::Instance()) alert->Show(AlertStatus::NetFailAlert);
            break;
    }
}

void NewGamePage::OnBackKeyRelease() { ShowPanel(Panels::Quit, view_.UIParent); }

// Shows the panel made from the template at path (made under parent when absent, found
// there by name otherwise). Null, logged, while that panel does not exist in this build.
BasePanel* NewGamePage::ShowPanel(PanelPath panelPath, vt::Node* parent,
                                  std::shared_ptr<OpenPanelData> data) {
    const std::string path = panelPath;
    const std::string name = path.substr(path.rfind('/') + 1);
    vt::Node* node = nullptr;
    if (parent) {
        node = parent->Find(name);
    } else if (vt::Scene* scene = vt::World::Get().Scenes().Active()) {
        node = scene->FindRoot(name);
    }
    if (!node) {
        if (!vt::Templates::Has(path)) {
            vt::Log::Info(path + " is not in this build");
            return nullptr;
        }
        node = ResourceLoadHelper::GetTemplate(path, parent);
        if (!node) return nullptr;
    }
    node->SetActive(true);
    BasePanel* panel = node->GetComponent<BasePanel>();
    if (!panel) return nullptr;
    if (data) panel->OpenPanelData_ = std::move(data);
    panel->Show();
    return panel;
}

}  // namespace vantile
