/*
 * Lets the player type a deal number or have one picked at random or by difficulty, then starts
 * that deal. The pick buttons only fill the field; nothing is played until the play button sends
 * the field's text through ParseDeal. A number that fails there leaves the panel open with the
 * error line showing, and the next change to the field hides it. Unlike the new-game menu, this
 * panel is built from a registered template and destroys itself in Hide.
 */
#include "table/NumberPanel.h"

#include <charconv>
#include <cstdint>

#include "app/AppConfig.h"
#include "app/PanelOrder.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"
#include "table/NewGamePage.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr int kRandomDealLimit = 1000000;

int Pick(const std::vector<int>& deals) {
    // An empty list falls back to a draw over the whole range, which also keeps the indexing below
    // from running on no elements.
    if (deals.empty()) return vt::Random::Range(0, kRandomDealLimit);
    // The upper bound of Range is exclusive: a list of three gives index 0, 1 or 2.
    return deals[static_cast<size_t>(vt::Random::Range(0, static_cast<int>(deals.size())))];
}

vt::Button* KeyButton(vt::Node* parent, const char* name, const char* key, const char* fallback,
                      vt::Vec2 size, vt::Vec2 position, const char* directory, const char* sprite,
                      int fontSize) {
    vt::Button* b = ui::MakeButton(parent, name, fallback, size, position, ui::Palette::Blue,
                                   ui::SpriteOr(directory, sprite), fontSize);
    if (vt::Text* label = ui::ButtonLabel(b)) label->GetNode()->AddComponent<LanguageText>("UI", key);
    return b;
}

vt::Node* BuildNumberPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("NumberPanel", PanelOrder::NumberEntry);
    // Without a parent the root stays where MakePanelRoot put it.
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root);
    vt::Image* frame = ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_bg"), {620, 560}, {0, 20},
                                     vt::Color::White());
    vt::Node* panel = frame->GetNode();
    ui::MakeKeyText(panel, "Title", "Number.Title", "Choose a Deal", 38, {460, 60}, {0, 222},
                    ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
    vt::Button* close = ui::MakeButton(panel, "btnClose", "", {64, 64}, {262, 226}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));
    ui::MakeKeyText(panel, "Desc", "Number.Desc", "Enter a deal number from 1 to 1,000,000.", 26, {540, 70},
                    {0, 152});

    vt::Image* fieldBg = ui::MakeImage(panel, "NumberText", ui::SpriteOr("Setting", "input_bg"), {400, 84},
                                       {0, 66}, vt::Color::White());
    vt::Text* value = ui::MakeText(fieldBg->GetNode(), "Text", "", 40, {360, 70}, {}, ui::Palette::Title,
                                   vt::TextAnchor::MiddleCenter, true);
    vt::Text* placeholder =
        ui::MakeKeyText(fieldBg->GetNode(), "Placeholder", "Number.Placeholder", "Deal number", 30, {360, 70},
                        {}, vt::Color(0.55f, 0.58f, 0.63f, 1));
    auto* field = fieldBg->GetNode()->AddComponent<vt::InputField>();
    field->contentType = vt::InputField::ContentType::IntegerNumber;
    // The longest number in range, 1000000, has 7 digits. The limit still lets through numbers too
    // large for 32 bits, and ParseDeal turns those away.
    field->characterLimit = 10;
    field->SetTextComponent(value);
    field->SetPlaceholder(placeholder);

    vt::Text* error =
        ui::MakeKeyText(panel, "ErrorText", "Number.Error", "Please enter a number from 1 to 1,000,000.", 24,
                        {560, 40}, {0, 6}, ui::Palette::Red);

    // The four pick buttons are 128 wide with centres 136 apart, so 8 is left between neighbours
    // and the row takes 536 of the panel's 620.
    vt::Button* random = KeyButton(panel, "btnRandom", "Number.Random", "Random", {128, 64}, {-204, -62},
                                   "Setting", "btn_purple", 24);
    vt::Button* easy =
        KeyButton(panel, "btnEasy", "Number.Easy", "Easy", {128, 64}, {-68, -62}, "Setting", "btn_green", 24);
    vt::Button* normal = KeyButton(panel, "btnNormal", "Number.Normal", "Medium", {128, 64}, {68, -62},
                                   "GameOver", "btn_blue", 24);
    vt::Button* hard =
        KeyButton(panel, "btnHard", "Number.Hard", "Hard", {128, 64}, {204, -62}, "Setting", "btn_red", 24);
    vt::Button* ok =
        KeyButton(panel, "btnOK", "UI.Play", "Play", {300, 84}, {0, -180}, "Setting", "btn_orange", 34);

    auto* p = root->AddComponent<NumberPanel>();
    p->ErrorText = error;
    p->NumberText = field;
    // These indexes are the cases of OnClick. The order of 3, 4 and 5 matters there, as both the
    // deal list and the logged type are worked out from it.
    close->onClick.Add([p] { p->OnClick(0); });
    ok->onClick.Add([p] { p->OnClick(1); });
    random->onClick.Add([p] { p->OnClick(2); });
    easy->onClick.Add([p] { p->OnClick(3); });
    normal->onClick.Add([p] { p->OnClick(4); });
    hard->onClick.Add([p] { p->OnClick(5); });
    field->onValueChanged.Add([p](const std::string&) { p->OnInputChange(); });
    return root;
}

}  // namespace

// Must run before the panel is first asked for by TemplatePath, since this is what ties the path
// to its builder.
void NumberPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildNumberPanel); }

std::optional<int> NumberPanel::ParseDeal(const std::string& text) {
    std::int32_t n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // The whole text has to be one number. For "12a" the parse stops at the "a", so ptr is not the
    // end; "9999999999" does not fit in 32 bits and sets ec; empty text is refused as well.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (n < MinDeal || n > MaxDeal) return std::nullopt;
    return n;
}

void NumberPanel::Show() {
    if (ErrorText) ErrorText->GetNode()->SetActive(false);
    // The field is filled without notice to its listeners, so OnInputChange does not run; the
    // error line was already hidden above.
    if (NumberText) NumberText->SetTextWithoutNotify(std::to_string(vt::Random::Range(0, kRandomDealLimit)));
    // Shown again while open (a second tap on the menu): one back-key entry is enough.
    if (shown_) return;
    shown_ = true;
    // The four ways to choose a deal share one size of words.
    if (vt::Node* panel = GetNode()->Find("Panel"))
        ui::ShareButtonRow({panel->Find("btnRandom"), panel->Find("btnEasy"), panel->Find("btnNormal"),
                            panel->Find("btnHard")},
                           24);
    RegisterBackKey();
    RegisterScreenChangeAction();
}

void NumberPanel::OnClick(int index) {
    PlayBtnClick();
    switch (index) {
        case 0:
            Hide();
            break;
        case 1: {
            const std::optional<int> deal = ParseDeal(NumberText ? NumberText->GetText() : std::string());
            if (!deal) {
                if (ErrorText) ErrorText->GetNode()->SetActive(true);
                // Returns with the panel open and the text untouched, so the player can correct
                // the number.
                return;
            }
            if (NewGamePage* table = NewGamePage::Instance()) table->StartChosenGame(*deal);
            // The type logged is that of the pick button used last. Typing over the number
            // afterwards does not change it, as OnInputChange leaves lastAction alone.
            TableServices::Get().LogChooseLevel({{"type", lastAction}, {"id", *deal}});
            Hide();
            break;
        }
        case 2:
            lastAction = 0;
            if (NumberText) NumberText->SetText(std::to_string(vt::Random::Range(0, kRandomDealLimit)));
            break;
        case 3:
        case 4:
        case 5: {
            // Random is logged as 0, so the three difficulties follow on: easy is 3 - 2 = 1,
            // medium 2 and hard 3.
            lastAction = index - 2;
            const std::vector<int>& deals = index == 3   ? AppConfig::EasyString()
                                            : index == 4 ? AppConfig::NormalString()
                                                         : AppConfig::HardString();
            if (NumberText) NumberText->SetText(std::to_string(Pick(deals)));
            break;
        }
        default:
            break;
    }
}

void NumberPanel::OnInputChange() {
    if (ErrorText) ErrorText->GetNode()->SetActive(false);
}

void NumberPanel::Hide() {
    // Hide can be reached more than once, for example by the close button and then the back key;
    // the flag lets the teardown below run a single time.
    if (hidden_) return;
    hidden_ = true;
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    // Comes last: the back key and screen-change registrations must be gone before the object they
    // refer to is destroyed.
    DestroySelfGo();
}

bool NumberPanel::OnBackKeyPressed(const std::string&) {
    // Works as a press of the close button, click sound included.
    OnClick(0);
    return false;
}

}  // namespace vantile
