#pragma once
// The building blocks the win panels share: their buttons' captions, figures that shrink to
// fit, the coin capsule, and the table of this game's score, time and moves beside the best.
#include "app/ui/UiKit.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace vt {
class Button;
class Node;
}  // namespace vt

namespace vantile::winkit {

inline constexpr vt::Color kRowLabel{0.85f, 0.9f, 1, 1};
// The light row picture tinted to a blue a shade above the panel's, under white figures.
inline constexpr vt::Color kRowTint{0.36f, 0.5f, 0.82f, 1};
inline constexpr vt::Color kPanelTint{0.2f, 0.3f, 0.52f, 1};

// The win panels' buttons: a one-line caption shrunk to fit (a wrapped one would leave the
// button), its box `rim` clear of the button's rim when given.
inline ui::CaptionFit Caption(vt::Color face, vt::Vec2 rim = {}) {
    return {.face = face, .fontSize = 32, .smallest = 16, .oneLine = true, .rim = rim};
}
// A white bold figure of a stats row.
vt::Text* Value(vt::Node* parent, const char* name, vt::Vec2 position, float width);
// A capsule with the coin and the win reward; returns the amount's text.
vt::Text* MakeCoinLabel(vt::Node* parent, const char* name, vt::Vec2 position);

// The stats table: a header row and the score, time and moves rows, each this game and best.
struct StatRows {
    vt::Node* group = nullptr;
    vt::Text* yours[3] = {};
    vt::Text* best[3] = {};
};
// Where the table's parts sit: the group's height, the header's y, the first row's y, the step
// down to the next row and a row's height.
struct StatsLayout {
    float height, headerY, firstRowY, rowStep, rowHeight;
};
StatRows MakeStats(vt::Node* frame, const StatsLayout& layout);

// The reward label's way into the coin counter: it waits beside the reward caption, then flies
// to the counter of the orientation it flies in and pays the counter when it lands.
class RewardFlight {
public:
    static constexpr float kDelay = 1.f;
    static constexpr float kFlight = 0.5f;

    // Shows the label; after kDelay it flies to `*target`, read as it leaves, with the coins'
    // sound. The label's node is the tweens' target.
    void Start(vt::Node* label, const vt::Vec2* target);
    // After a turn: a label in flight lands at once; one still waiting moves to `rest`, beside
    // its caption in the new layout. Nothing when the label has landed.
    void Turned(vt::Node* label, vt::Vec2 rest);
    bool Flying() const { return move_.IsActive(); }
    void Kill();

private:
    vt::Tween wait_, move_;
};

}  // namespace vantile::winkit
