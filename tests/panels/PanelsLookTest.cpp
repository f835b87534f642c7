// Every panel a player can reach, opened the way the game opens it, on the phone and tablet
// screens in both orientations and in the nine languages: each lies on the screen between the
// top bar and the banner's strip (the banner may be on under any panel), each text inside its
// place without a word broken, each row of buttons in one size of words, and no title under
// the close button. A new panel joins with one line in kPanels. VANTILE_LOOK_OUT keeps the
// pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/CmpAlertPanel.h"
#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "daily/Daily.h"
#include "daily/DailyChallengePanel.h"
#include "daily/YearPanel.h"
#include "economy/Economy.h"
#include "economy/SpinPanel.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "media/look/SpriteCatalogue.h"
#include "panels/DebugPanel.h"
#include "panels/DebugTools.h"
#include "panels/LookPanels.h"
#include "panels/MoreGamePanel1.h"
#include "panels/Panels.h"
#include "panels/ThemePanel.h"
#include "results/Results.h"
#include "table/AutoCompeltePanel.h"
#include "table/NewGamePanel.h"
#include "table/TableView.h"
#include "tests/daily/DailySupport.h"
#include "tests/support/LineRules.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class PanelsLookTest;

// A panel and the way a player reaches it: `open` returns the panel's root once it shows.
struct PanelCase {
    const char* name;
    std::function<vt::Node*(PanelsLookTest&)> open;
    bool card = true;  // false: what it shows floats over the dim without a card
};

struct ScreenCase {
    int width, height;
    const char* language;
};

std::ostream& operator<<(std::ostream& os, const ScreenCase& c) {
    return os << c.language << "_" << c.width << "x" << c.height;
}

// Every picture of the look, drawn once for all cases.
const std::map<std::string, vt::Bitmap>& AllArt() {
    static const std::unique_ptr<look::LookGenerator> art =
        testsupport::DrawArt([](const look::SpriteEntry& e) {
            // One face set and one background are enough for the table under the panels.
            if (e.directory == "Textures/GameScreen") return e.name == "background_0";
            return testsupport::TableArt(e) ||
                   (e.directory != "GameScreen" && e.directory.rfind("Card", 0) != 0);
        });
    return art->Bitmaps();
}

bool Overlap(const vt::Rect& a, const vt::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where a text's letters are, on the screen: the drawn box, narrowed to its widest line at the
// size it was drawn (a wrapped text's box spans its whole place).
vt::Rect DrawnOnScreen(const vt::Text* t) {
    vt::Rect d = t->DrawnRect();
    vt::Node* probe = vt::Node::Create("Probe");
    auto* m = probe->AddComponent<vt::Text>();
    m->SetFont(t->Font());
    m->SetFontSize(t->DrawnFontSize());
    m->SetWrap(false);
    float widest = 0;
    std::string line;
    std::istringstream lines(t->GetText());
    while (std::getline(lines, line)) {
        m->SetText(line);
        widest = std::max(widest, m->PreferredWidth());
    }
    vt::Node::Destroy(probe);
    if (widest < d.w) {
        const vt::TextAnchor a = t->Alignment();
        const bool left = a == vt::TextAnchor::UpperLeft || a == vt::TextAnchor::MiddleLeft ||
                          a == vt::TextAnchor::LowerLeft;
        const bool right = a == vt::TextAnchor::UpperRight || a == vt::TextAnchor::MiddleRight ||
                           a == vt::TextAnchor::LowerRight;
        d.x += left ? 0 : right ? d.w - widest : (d.w - widest) / 2;
        d.w = widest;
    }
    const vt::Vec2 a = vt::UiSystem::LocalToScreen(t->GetNode(), d.Min()),
                   b = vt::UiSystem::LocalToScreen(t->GetNode(), d.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The words of a text that a line may not break: runs of letters between spaces, where every
// Chinese character stands alone (a line may break between two of them).
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words(1);
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = text.substr(i, len);
        i += len;
        if (ch == " " || ch == "\n" || ch == "\t") {
            words.emplace_back();
            continue;
        }
        // Ideographs, kana and the full-width punctuation stand alone.
        if (len == 3 && static_cast<unsigned char>(ch[0]) >= 0xE3) {
            words.push_back(ch);
            words.emplace_back();
            continue;
        }
        words.back() += ch;
    }
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
    return words;
}

class PanelsLookTest : public testsupport::TableFixture, public ::testing::WithParamInterface<ScreenCase> {
public:
    using TableFixture::Seconds;
    PanelsLookTest() : TableFixture(GetParam().width, GetParam().height, true, false) {
        DeviceLanguage::SetLanguage(GetParam().language);
        LanguageService::RefreshLanguage();
        testsupport::UploadArt(AllArt());
        for (const char* clip : {"fireboom", "addcoins", "lost", "unlock", "coin_fly", "magic"})
            if (!vt::Audio::Instance().Has(clip))
                vt::Audio::Instance().Add(clip, std::vector<int16_t>(64), 22050);
        AppGameRoot::ServiceHooks().rewardVideoReady = [] { return true; };
        AlertPanel::RegisterTemplate();
        CmpAlertPanel::RegisterTemplate();
        // The testers' page joins the panels as with --debug.
        DebugTools::Enable();
        RegisterEconomyContent();
        RegisterResultsContent();
        RegisterDailyContent();
        RegisterPanelsContent();
        PlayerData::Instance().MonthDailyInfoDic["20243"] = 9;
        Build();
        SettleStart();
        DealAndWait(4711);
    }
    ~PanelsLookTest() override {
        AppGameRoot::ServiceHooks() = {};
        TableServices::Reset();
        DebugTools::Reset();
        for (const look::SpriteEntry& e : look::AllSprites())
            if (AllArt().count(e.Key())) vt::SpriteRegistry::Instance().Remove(e.directory, e.name);
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }

    // A panel shown through the table's opener, as the bar's buttons and the game's flow do.
    vt::Node* Show(PanelPath path, vt::Node* parent = nullptr,
                   std::shared_ptr<OpenPanelData> data = nullptr) {
        BasePanel* p = NewGamePage::ShowPanel(path, parent, std::move(data));
        return p ? p->GetNode() : nullptr;
    }
    // A panel that shows itself when made.
    static vt::Node* Open(PanelPath path, std::shared_ptr<OpenPanelData> data = nullptr) {
        return BasePanel::OpenPanel(path, std::move(data));
    }
    // Deal 4711 laid out as won and booked, the way the table's win ends.
    void Won(bool daily) {
        GameData& game = GameData::Instance();
        game.DailyChallenge = daily;
        game.DailyDateTime = DateTime(2024, 3, 15);
        game.steps = 96;
        game.playTotalTime = 245;
    }
    bool Synchronised() {
        return server.Synchronise([this] { Frame(); });
    }

    vt::Node* UIParent() { return table->View().UIParent; }

    // The theme window on one of its tabs, opened with the bar's button.
    vt::Node* Themes(int tab) {
        vt::Node* root = Show(ThemePanel::TemplatePath);
        if (ThemePanel* w = ThemePanel::Instance(); w && tab > 0) {
            Seconds(0.6f);
            w->BtnAllList[static_cast<size_t>(tab)]->onClick.Invoke();
        }
        return root;
    }

    void Check(const PanelCase& c, vt::Node* root);
    void Close(vt::Node* root);

    testsupport::TimeServer server;
};

const PanelCase kPanels[] = {
    {"new_game",
     [](PanelsLookTest&) {
         NewGamePanel::Instance()->Show();
         return NewGamePanel::Instance()->GetNode();
     }},
    {"number",
     [](PanelsLookTest& t) {
         NewGamePanel::Instance()->Show();
         t.Seconds(0.6f);
         NewGamePanel::Instance()->OnClick(3);
         vt::Scene* scene = vt::World::Get().Scenes().Active();
         return scene ? scene->FindRoot("NumberPanel") : nullptr;
     }},
    {"auto_complete",
     [](PanelsLookTest&) {
         AutoCompeltePanel* p = AutoCompeltePanel::Open();
         if (p) p->Show();
         return p ? p->GetNode() : nullptr;
     }},
    {"settings", [](PanelsLookTest& t) { return t.Show(Panels::Setting); }},
    {"statistics", [](PanelsLookTest& t) { return t.Show(Panels::Statistics); }},
    {"rules",
     [](PanelsLookTest& t) { return t.Show(Panels::Rules, nullptr, std::make_shared<RulePanelData>()); }},
    {"privacy", [](PanelsLookTest& t) { return t.Show(Panels::PrivacyPolicy); }},
    {"rate_us", [](PanelsLookTest& t) { return t.Show(Panels::RateUs); }},
    {"quit", [](PanelsLookTest& t) { return t.Show(Panels::Quit, t.UIParent()); }},
    {"more_games", [](PanelsLookTest&) { return PanelsLookTest::Open(Panels::MoreGame); }},
    {"more_games_strip",
     [](PanelsLookTest&) {
         MoreGamePanel1* p = MoreGamePanel1::Open();
         return p ? p->GetNode() : nullptr;
     }},
    {"win",
     [](PanelsLookTest& t) {
         t.Won(false);
         return t.Show(Panels::Win, t.UIParent());
     }},
    {"game_over", [](PanelsLookTest& t) { return t.Show(Panels::GameOver, t.UIParent()); }},
    {"daily_calendar",
     [](PanelsLookTest& t) {
         if (!t.Synchronised()) return static_cast<vt::Node*>(nullptr);
         return t.Show(Panels::DailyChallenge);
     }},
    {"daily_win",
     [](PanelsLookTest& t) {
         if (!t.Synchronised()) return static_cast<vt::Node*>(nullptr);
         t.Won(true);
         return t.Show(Panels::DailyChallengeWin);
     }},
    {"year",
     [](PanelsLookTest& t) {
         if (!t.Synchronised()) return static_cast<vt::Node*>(nullptr);
         YearPanel* y = YearPanel::Open();
         return y ? y->GetNode() : nullptr;
     }},
    {"shop", [](PanelsLookTest&) { return PanelsLookTest::Open(Panels::Shop); }},
    {"shop_not_enough_coins",
     [](PanelsLookTest&) {
         auto data = std::make_shared<ShopPanelData>();
         data->NotEnoughCoins = true;
         return PanelsLookTest::Open(Panels::Shop, data);
     }},
    {"magic_shop", [](PanelsLookTest&) { return PanelsLookTest::Open(Panels::BuyMagic); }},
    {"magic_introduction", [](PanelsLookTest&) { return PanelsLookTest::Open(Panels::UnlockMagic); }},
    {"mission", [](PanelsLookTest&) { return PanelsLookTest::Open(Panels::Mission); }},
    {"spin", [](PanelsLookTest& t) { return t.Show(SpinPanel::TemplatePath); }},
    {"spin_prize",
     [](PanelsLookTest& t) {
         vt::Node* root = t.Show(SpinPanel::TemplatePath);
         vt::Node* spin = root ? root->Find("btnSpin") : nullptr;
         if (!spin) return static_cast<vt::Node*>(nullptr);
         t.Seconds(0.6f);
         spin->GetComponent<vt::Button>()->onClick.Invoke();
         // Until the wheel has stopped on the prize and its claim shows.
         t.Seconds(6);
         return root;
     }},
    {"themes", [](PanelsLookTest& t) { return t.Themes(0); }},
    {"themes_backgrounds", [](PanelsLookTest& t) { return t.Themes(1); }},
    {"themes_card_faces", [](PanelsLookTest& t) { return t.Themes(2); }},
    {"background_page", [](PanelsLookTest& t) { return t.Show(BackGroundPanel::TemplatePath); }},
    {"card_face_page", [](PanelsLookTest& t) { return t.Show(CardFacePanel::TemplatePath); }},
    {"testers",
     [](PanelsLookTest& t) {
         vt::Input::Instance().PushEditKey(vt::EditKey::F12);
         t.Seconds(0.4f);
         DebugPanel* p = DebugPanel::Instance();
         return p ? p->GetNode() : nullptr;
     }},
    {"no_video", [](PanelsLookTest&) { return PanelsLookTest::Open(Panels::NoVideo); }},
    {"reward",
     [](PanelsLookTest&) {
         auto data = std::make_shared<RewardPanelData>();
         data->RewardItems = {{RewardType::Gold, 100}, {RewardType::Magic, 3}};
         return PanelsLookTest::Open(Panels::Reward, data);
     },
     false},
    {"alert",
     [](PanelsLookTest&) {
         AlertPanel* a = AlertPanel::Instance();
         if (a) a->Show(AlertStatus::NetFailAlert);
         return a ? a->GetNode() : nullptr;
     }},
    {"cup_alert",
     [](PanelsLookTest&) {
         AlertPanel* a = AlertPanel::Instance();
         if (a) a->Show(DailyChallengePanel::CupInfoText(9, 31));
         return a ? a->GetNode() : nullptr;
     }},
    {"privacy_options_alert",
     [](PanelsLookTest&) {
         CmpAlertPanel* p = CmpAlertPanel::Open();
         return p ? p->GetNode() : nullptr;
     }},
};

// Nodes that stand outside a panel's card on purpose: its dim over the whole screen, its
// celebration, and the counters it moves up to the top bar.
bool Decoration(const vt::Node* n, const vt::Rect& r, const vt::Vec2& screen) {
    if (r.w >= screen.x - 1 && r.h >= screen.y - 1) return true;
    const std::string& name = n->Name();
    return name == "Firework" || name.find("Glow") != std::string::npos ||
           name.find("Light") != std::string::npos;
}

bool Under(const vt::Node* n, const std::string& name) {
    for (; n; n = n->Parent())
        if (n->Name() == name) return true;
    return false;
}

void PanelsLookTest::Check(const PanelCase& c, vt::Node* root) {
    const vt::Vec2 screen = vt::Screen::Instance().Size();
    const bool landscape = screen.x > screen.y;
    // The banner's strip along the bottom, in the overlay's own scale.
    const float bannerTop = screen.y - AdSize::AnchoredAdaptiveFullWidth(landscape).height *
                                           vt::CanvasScaler::ScaleFactorFor(screen.x, screen.y, !landscape);
    // The bar's counters and words as drawn.
    float top = 0;
    std::function<void(const vt::Node*)> bar = [&](const vt::Node* n) {
        if (!n->ActiveInHierarchy()) return;
        if (n->GetComponent<vt::Graphic>()) {
            const vt::Rect r = testsupport::ScreenRect(n);
            top = std::max(top, r.y + r.h);
        }
        for (size_t i = 0; i < n->ChildCount(); ++i) bar(n->Child(i));
    };
    bar(table->View().TopUI);
    const vt::Rect room{0, top, screen.x, bannerTop - top};

    // The panel's card: its largest picture short of the whole screen. What the panel shows
    // lies on it (a counter it lifts to the top of the screen excepted).
    vt::Rect card{};
    std::function<void(const vt::Node*)> largest = [&](const vt::Node* n) {
        if (!n->ActiveInHierarchy() || n->Name() == "Firework") return;
        const vt::Rect r = testsupport::ScreenRect(n);
        if (n->GetComponent<vt::Graphic>() && !Decoration(n, r, screen) && r.w * r.h > card.w * card.h)
            card = r;
        if (n->GetComponent<vt::RectMask>()) return;
        for (size_t i = 0; i < n->ChildCount(); ++i) largest(n->Child(i));
    };
    largest(root);
    std::vector<const vt::Button*> buttons;
    std::vector<const vt::Text*> texts;
    std::function<void(const vt::Node*)> walk = [&](const vt::Node* n) {
        if (!n->ActiveInHierarchy() || n->Name() == "Firework") return;
        const vt::Rect r = testsupport::ScreenRect(n);
        const bool drawn = n->GetComponent<vt::Graphic>() != nullptr;
        if (drawn && !Decoration(n, r, screen)) {
            EXPECT_TRUE(r.x >= room.x - 0.5f && r.y >= room.y - 0.5f && r.x + r.w <= room.x + room.w + 0.5f &&
                        r.y + r.h <= room.y + room.h + 0.5f)
                << c.name << ": " << n->Path() << " at " << r.x << " " << r.y << " " << r.w << " " << r.h
                << ", room " << room.y << " to " << room.y + room.h;
            // A ribbon across the card's top and a badge on a button's corner stand out on purpose.
            const auto* text = n->GetComponent<vt::Text>();
            const vt::Rect shown = text ? DrawnOnScreen(text) : r;
            if (c.card && !Under(n, "UserCoin") && !Under(n, "Ribbon") && n->Name() != "RedPoint" &&
                !(text && text->GetText().empty())) {
                EXPECT_TRUE(shown.x >= card.x - 0.5f && shown.y >= card.y - 0.5f &&
                            shown.x + shown.w <= card.x + card.w + 0.5f &&
                            shown.y + shown.h <= card.y + card.h + 0.5f)
                    << c.name << ": " << n->Path() << " at " << r.x << " " << r.y << " " << r.w << " " << r.h
                    << " off the card " << card.x << " " << card.y << " " << card.w << " " << card.h;
            }
        }
        if (const auto* b = n->GetComponent<vt::Button>()) buttons.push_back(b);
        if (const auto* t = n->GetComponent<vt::Text>(); t && !t->GetText().empty()) {
            texts.push_back(t);
            const vt::Rect place = n->LocalRect(), d = t->DrawnRect();
            EXPECT_LE(d.w, place.w + 1.5f) << c.name << ": " << n->Path() << " \"" << t->GetText() << "\"";
            EXPECT_LE(d.h, place.h + 1.5f) << c.name << ": " << n->Path() << " \"" << t->GetText() << "\"";
            // Lines break where the language allows: never before a closing mark, numbers kept
            // with their word.
            EXPECT_EQ(testsupport::LabelLineFault(*t), "") << c.name << ": " << n->Path();
            if (const size_t breaks = std::count(t->GetText().begin(), t->GetText().end(), '\n')) {
                // Lines given by the text stay whole: none runs on to a second.
                vt::Node* probe = vt::Node::Create("Probe");
                auto* m = probe->AddComponent<vt::Text>();
                m->SetFont(t->Font());
                m->SetFontSize(t->DrawnFontSize());
                m->SetWrap(false);
                m->SetText("Ag");
                const float line = m->PreferredHeight() * vt::UiSystem::PixelsPerUnit(n);
                vt::Node::Destroy(probe);
                EXPECT_LE(DrawnOnScreen(t).h, (breaks + 1.5f) * line)
                    << c.name << ": " << n->Path() << " runs a line on: \"" << t->GetText() << "\"";
            }
            if (t->Wrap()) {
                // Each word on one line: none wider than the place at the size it was drawn.
                vt::Node* probe = vt::Node::Create("Probe");
                auto* m = probe->AddComponent<vt::Text>();
                m->SetFont(t->Font());
                m->SetFontSize(t->DrawnFontSize());
                m->SetWrap(false);
                for (const std::string& w : Words(t->GetText())) {
                    m->SetText(w);
                    EXPECT_LE(m->PreferredWidth(), place.w + 1.5f)
                        << c.name << ": " << n->Path() << " breaks \"" << w << "\"";
                }
                vt::Node::Destroy(probe);
            }
        }
        // What a mask clips away is not on the screen.
        if (n->GetComponent<vt::RectMask>()) return;
        for (size_t i = 0; i < n->ChildCount(); ++i) walk(n->Child(i));
    };
    walk(root);

    // The labelled buttons of one row (centres on one line, alike in height) share one size.
    std::vector<std::pair<const vt::Button*, const vt::Text*>> labelled;
    for (const vt::Button* b : buttons)
        for (const vt::Text* t : texts)
            if (t->GetNode()->Parent() == b->GetNode()) labelled.push_back({b, t});
    for (size_t i = 0; i < labelled.size(); ++i)
        for (size_t j = i + 1; j < labelled.size(); ++j) {
            const vt::Rect a = testsupport::ScreenRect(labelled[i].first->GetNode()),
                           b = testsupport::ScreenRect(labelled[j].first->GetNode());
            if (std::abs(a.Center().y - b.Center().y) > 2 || std::abs(a.h - b.h) > 2) continue;
            EXPECT_EQ(labelled[i].second->DrawnFontSize(), labelled[j].second->DrawnFontSize())
                << c.name << ": " << labelled[i].second->GetNode()->Path() << " \""
                << labelled[i].second->GetText() << "\" beside " << labelled[j].second->GetNode()->Path()
                << " \"" << labelled[j].second->GetText() << "\"";
        }

    // No text under the close button.
    for (const vt::Button* b : buttons) {
        const std::string& name = b->GetNode()->Name();
        if (name != "btnClose" && name != "BtnClose" && name != "CloseButton") continue;
        // A little air between them: a title touching the button reads as a fault too.
        const float air = 12 * vt::UiSystem::PixelsPerUnit(b->GetNode());
        vt::Rect close = testsupport::ScreenRect(b->GetNode());
        close = {close.x - air, close.y, close.w + 2 * air, close.h};
        for (const vt::Text* t : texts)
            if (!t->GetNode()->IsChildOf(b->GetNode())) {
                EXPECT_FALSE(Overlap(DrawnOnScreen(t), close))
                    << c.name << ": " << t->GetNode()->Path() << " \"" << t->GetText()
                    << "\" under the close";
            }
    }
}

void PanelsLookTest::Close(vt::Node* root) {
    // The back key closes the topmost panel until only the table holds it; a panel that
    // ignores the key (the reward's) goes at once.
    vt::Weak<vt::Node> kept(root);
    auto& stack = BackKeyManager::Init().Stack;
    for (int i = 0; i < 3 && stack.size() > 1; ++i) {
        engine->InjectBackKey();
        Seconds(0.6f);
    }
    if (vt::Node* still = kept.Get(); still && stack.size() > 1) {
        vt::Node::Destroy(still);
        Frame(2);
    }
    ASSERT_EQ(stack.size(), 1u) << "the panel's back key entry stays";
}

TEST_P(PanelsLookTest, EveryPanelFitsBetweenTheBarsWithItsWordsWhole) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        vt::Node* root = c.open(*this);
        ASSERT_NE(root, nullptr) << c.name;
        // Past every panel's opening effect.
        Seconds(1.2f);
        std::ostringstream name;
        name << "panel_" << c.name << "_" << GetParam();
        testsupport::KeepShot(*engine, name.str());
        Check(c, root);
        Close(root);
    }
}

std::vector<ScreenCase> AllScreens() {
    std::vector<ScreenCase> out;
    for (const char* language : {"English", "German", "Russian", "French", "Spanish", "Portuguese", "Italian",
                                 "Chinese", "Traditional"})
        for (auto [w, h] : {std::pair{800, 450}, {720, 1280}, {1280, 720}, {1536, 2048}, {2048, 1536}})
            out.push_back({w, h, language});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelsLookTest, ::testing::ValuesIn(AllScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             std::ostringstream s;
                             s << param.param;
                             return s.str();
                         });

}  // namespace
