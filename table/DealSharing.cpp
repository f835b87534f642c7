/*
 * Carries a game to and from the clipboard as text and tells the player the result in one reused
 * toast. Copying builds the line from the deal number and the model's records. Pasting parses the
 * line, starts the deal and hangs a node under the table with two components: a MoveScript that
 * plays the moves over later frames, and a watcher that reports a refusal and then removes the
 * node.
 */
#include "table/DealSharing.h"

#include <algorithm>

#include "app/GameData.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "rules/ShareLine.h"
#include "table/MoveScript.h"
#include "table/NewGamePage.h"

namespace vantile {
namespace {

// The next paste finds a player still at work by this name.
constexpr const char* kPlayerNode = "PastedDeal";
constexpr float kToastSeconds = 2.5f, kToastFadeSeconds = 0.3f;

std::string Say(const char* key, const char* fallback, const FormatArgs& args = {}) {
    return LanguageService::Instance().GetFromFile("UI", key, fallback, args);
}

// A short message over the table that goes by itself, a little below the middle of the screen:
// what a copy or a paste did. Shown again, it starts over with the new words.
class ShareToast : public vt::Component {
public:
    // Both pointers are set by Toast() right after the component is added; Show and Update use
    // them unchecked.
    vt::Text* text = nullptr;
    vt::CanvasGroup* group = nullptr;

    void Show(const std::string& words) {
        const vt::Node* canvas = GetNode()->Parent();
        const vt::Vec2 room = canvas ? canvas->Size() : vt::Vec2{720, 1280};
        // As wide as the words, on one line where the screen allows, else on two.
        const float widest = std::min(660.f, room.x - 48);
        // The text gets its widest box before it is measured, then is narrowed to the final width.
        // On a canvas 720 wide the limit is 660, and words that prefer 400 give a toast of 472
        // with a text box of 432.
        text->GetNode()->SetSize({widest - 40, 84});
        text->SetText(words);
        // The lower bound is itself capped at widest, because std::clamp needs its bounds in order
        // even on a very narrow canvas.
        const float width = std::clamp(text->PreferredWidth() + 72, std::min(300.f, widest), widest);
        GetNode()->SetSize({width, 96});
        GetNode()->SetAnchoredPosition({0, -room.y * 0.18f});
        text->GetNode()->SetSize({width - 40, 84});
        group->SetAlpha(1);
        left_ = kToastSeconds;
        GetNode()->SetAsLastSibling();
        GetNode()->SetActive(true);
    }

protected:
    void Update(float, float unscaledDt) override {
        left_ -= unscaledDt;
        // The quotient stays above 1 until the last 0.3 seconds, so the toast is opaque until then
        // and fades linearly: with 0.15 seconds left, alpha is 0.5.
        group->SetAlpha(std::clamp(left_ / kToastFadeSeconds, 0.f, 1.f));
        if (left_ <= 0) GetNode()->SetActive(false);
    }

private:
    float left_ = 0;
};

// Finds the canvas's toast or builds it on first use; null when the table has no UI parent, in
// which case Tell shows nothing.
ShareToast* Toast(const NewGamePage& table) {
    vt::Node* canvas = table.View().UIParent;
    if (!canvas) return nullptr;
    if (vt::Node* old = canvas->Find("ShareToast")) return old->GetComponent<ShareToast>();
    vt::Image* bg = ui::MakeImage(canvas, "ShareToast", ui::SpriteOr("GameScreen", "toast_bg"), {620, 96}, {},
                                  vt::Color(0, 0, 0, 0.78f));
    // The toast lies over the table, so neither its picture nor its text may take presses meant
    // for what is beneath.
    bg->SetRaycastTarget(false);
    vt::Node* node = bg->GetNode();
    vt::Text* text = ui::MakeText(node, "Text", "", 28, {580, 84}, {}, vt::Color::White(),
                                  vt::TextAnchor::MiddleCenter, true);
    text->SetWrap(true);
    text->SetBestFit(true, 16);
    text->SetRaycastTarget(false);
    auto* toast = node->AddComponent<ShareToast>();
    toast->text = text;
    toast->group = node->AddComponent<vt::CanvasGroup>();
    toast->group->SetBlocksRaycasts(false);
    return toast;
}

void Tell(const NewGamePage& table, const std::string& words) {
    if (ShareToast* toast = Toast(table)) toast->Show(words);
}

// Watches the pasted moves: says why they stopped when the table refused one, then goes.
class PastedDeal : public vt::Component {
public:
    // Weak, since the script or the table can go before this watcher does; with the script gone,
    // it just removes its node.
    vt::Weak<MoveScript> moves;
    vt::Weak<NewGamePage> table;
    std::vector<rules::NotationMove> line;

protected:
    void Update(float, float) override {
        MoveScript* m = moves.Get();
        if (m && !m->Finished()) return;
        if (m && m->Refused()) {
            vt::Log::Warning("## paste deal: " + m->Message());
            // RefusedMove counts from zero and is checked against the line before use; the player
            // sees it counted from one, so index 4 reads as move 5.
            const int at = m->RefusedMove();
            if (NewGamePage* t = table.Get(); t && at >= 0 && at < static_cast<int>(line.size()))
                Tell(*t, Say("Share.Refused", "Move {0} \"{1}\" cannot be played; the game stops before it",
                             {at + 1, line[at].ToString()}));
        }
        if (m) vt::Log::Info("paste deal: " + std::to_string(m->Played()) + " moves played");
        // The MoveScript sits on this same node and goes with it, so its results are read first.
        vt::Node::Destroy(GetNode());
    }
};

std::string FaultWords(const rules::ShareLineFault& fault) {
    using Kind = rules::ShareLineFault::Kind;
    switch (fault.kind) {
        case Kind::TooLong:
            return Say("Share.TooLong", "The pasted text is too long to be a deal");
        case Kind::NotADealNumber:
            return Say("Share.NotADealNumber", "\"{0}\" is not a deal number", {fault.word});
        case Kind::NotAMove:
            return Say("Share.NotAMove", "\"{0}\" is not a move", {fault.word});
        default:
            return Say("Share.Empty", "The clipboard holds no deal");
    }
}

}  // namespace

bool CopyDeal(const NewGamePage& table, std::string& why) {
    const auto line = rules::ShareLine(GameData::Instance().RandomNumber, table.Model().Records(), &why);
    if (!line) {
        vt::Log::Warning("## copy deal: " + why);
        Tell(table, Say("Share.Magic", "A game with a magic move cannot be copied"));
        return false;
    }
    vt::Platform::Instance().SetClipboardText(*line);
    vt::Log::Info("copy deal: " + *line);
    Tell(table, Say("Share.Copied", "Deal copied"));
    return true;
}

// True means that the line was parsed and play has begun, not that every move was accepted: a
// refusal turns up later, through PastedDeal.
bool PasteDeal(NewGamePage& table, const std::string& line, std::string& why) {
    rules::ShareLineFault fault;
    const auto game = rules::ParseShareLine(line, &why, &fault);
    // Nothing on the table has been touched yet, so a bad line leaves the current game as it was.
    // The log gets the parser's reason, the player the translated words for the fault.
    if (!game) {
        vt::Log::Warning("## paste deal: not a deal line: " + why);
        Tell(table, FaultWords(fault));
        return false;
    }
    vt::Node* root = table.GetNode();
    // A player left from an earlier paste would go on making its moves on the new deal.
    if (vt::Node* old = root->Find(kPlayerNode)) vt::Node::Destroy(old);
    table.StartChosenGame(game->Deal);
    vt::Node* player = vt::Node::Create(kPlayerNode, root);
    auto* moves = player->AddComponent<MoveScript>();
    // Every recorded move, the table's own collections included, is in the line: none is made
    // for it while it plays.
    moves->Play(game->Moves, game->Deal, false);
    auto* watch = player->AddComponent<PastedDeal>();
    watch->moves = moves;
    watch->table = &table;
    // The watcher keeps its own copy of the moves to quote the refused one, as game ends with this
    // function.
    watch->line = game->Moves;
    vt::Log::Info("paste deal: deal " + std::to_string(game->Deal) + ", " +
                  std::to_string(game->Moves.size()) + " moves");
    Tell(table, Say("Share.Pasted", "Deal #{0} pasted", {game->Deal}));
    return true;
}

}  // namespace vantile
