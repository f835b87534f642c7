#include "table/DealSharing.h"

#include "app/AlertPanel.h"
#include "app/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "rules/ShareLine.h"
#include "table/MoveScript.h"
#include "table/NewGamePage.h"

namespace vantile {
namespace {

constexpr const char* kPlayerNode = "PastedDeal";

void Tell(const std::string& message) {
    vt::Log::Warning("## " + message);
    if (AlertPanel* alert = AlertPanel::Instance()) alert->Show(message);
}

// Watches the pasted moves: says why they stopped when the table refused one, then goes.
class PastedDeal : public vt::Component {
public:
    vt::Weak<MoveScript> moves;

protected:
    void Update(float, float) override {
        MoveScript* m = moves.Get();
        if (m && !m->Finished()) return;
        if (m && m->Refused()) Tell("paste deal: " + m->Message());
        if (m) vt::Log::Info("paste deal: " + std::to_string(m->Played()) + " moves played");
        vt::Node::Destroy(GetNode());
    }
};

}  // namespace

bool CopyDeal(const NewGamePage& table, std::string& why) {
    const auto line = rules::ShareLine(GameData::Instance().RandomNumber, table.Model().Records(), &why);
    if (!line) return false;
    vt::Platform::Instance().SetClipboardText(*line);
    vt::Log::Info("copy deal: " + *line);
    return true;
}

bool PasteDeal(NewGamePage& table, const std::string& line, std::string& why) {
    const auto game = rules::ParseShareLine(line, &why);
    if (!game) {
        Tell("paste deal: not a deal line: " + why);
        return false;
    }
    vt::Node* root = table.GetNode();
    if (vt::Node* old = root->Find(kPlayerNode)) vt::Node::Destroy(old);
    table.StartChosenGame(game->Deal);
    vt::Node* player = vt::Node::Create(kPlayerNode, root);
    auto* moves = player->AddComponent<MoveScript>();
    // Every recorded move, the table's own collections included, is in the line: none is made
    // for it while it plays.
    moves->Play(game->Moves, game->Deal, false);
    player->AddComponent<PastedDeal>()->moves = moves;
    vt::Log::Info("paste deal: deal " + std::to_string(game->Deal) + ", " +
                  std::to_string(game->Moves.size()) + " moves");
    return true;
}

}  // namespace vantile
