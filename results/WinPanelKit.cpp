/*
 * Builds the win panels' repeated card parts and runs the reward label's flight. MakeStats fills
 * three rows with pairs of Value figures and hands back the text pointers, so the numbers can be
 * set later. RewardFlight chains two tweens: the wait set up by Start creates the move, and the
 * move's end hides the label and updates the gold counter. The label's active flag links the two
 * to Turned, which reads it as "not landed yet".
 */
#include "results/WinPanelKit.h"

#include <string>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localisation/LanguageText.h"

namespace vantile::winkit {

vt::Text* Value(vt::Node* parent, const char* name, vt::Vec2 position, float width) {
    vt::Text* t = ui::MakeText(parent, name, "0", 30, {width, 50}, position, vt::Color::White(),
                               vt::TextAnchor::MiddleCenter, true);
    t->SetBestFit(true, 18);
    t->SetShadow(true, vt::Color(0, 0, 0, 0.35f), {0, -2});
    return t;
}

// The amount is read from the config once, when the capsule is made.
vt::Text* MakeCoinLabel(vt::Node* parent, const char* name, vt::Vec2 position) {
    vt::Image* capsule =
        ui::MakeImage(parent, name, ui::SpriteOr("GameOver", "coin_label"), {150, 64}, position);
    capsule->SetType(vt::Image::Type::Sliced);
    ui::MakeImage(capsule->GetNode(), "Icon", ui::SpriteOr("Setting", "coin0"), {50, 50}, {-44, 0});
    vt::Text* amount =
        ui::MakeText(capsule->GetNode(), "CoinText", std::to_string(AppConfig::WinCoin()), 32, {80, 50},
                     {24, 0}, vt::Color::White(), vt::TextAnchor::MiddleCenter, true);
    amount->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    return amount;
}

StatRows MakeStats(vt::Node* frame, const StatsLayout& layout) {
    StatRows s;
    s.group = ui::MakeNode(frame, "Stats", {580, layout.height});
    ui::FitText(s.group, "ThisGame", "Win.ThisGame", "This Game", 24, {170, 40}, {50, layout.headerY},
                kRowLabel, {.wrap = true, .smallest = 16});
    ui::FitText(s.group, "Best", "Win.Best", "Best", 24, {150, 40}, {200, layout.headerY}, kRowLabel,
                {.wrap = true, .smallest = 16});
    // The three arrays share one order with StatRows: 0 score, 1 time, 2 moves. A name serves both
    // as part of the row's node name and as the caption's fallback text.
    const char* names[3] = {"Score", "Time", "Moves"};
    const char* keys[3] = {"Win.Score", "Win.Time", "Win.Moves"};
    const char* icons[3] = {"stat_score", "stat_time", "stat_moves"};
    for (int i = 0; i < 3; ++i) {
        // Rows go downwards: a first row at 100 with a step of 60 gives 100, 40 and -20.
        const float y = layout.firstRowY - layout.rowStep * static_cast<float>(i);
        vt::Image* row =
            ui::MakeImage(s.group, std::string("Row") + names[i], ui::SpriteOr("GameOver", "stat_row"),
                          {580, layout.rowHeight}, {0, y}, kRowTint);
        row->SetType(vt::Image::Type::Sliced);
        vt::Node* r = row->GetNode();
        ui::MakeImage(r, "Icon", ui::SpriteOr("GameOver", icons[i]), {44, 44}, {-252, 0});
        ui::FitText(r, "Label", keys[i], names[i], 26, {150, 44}, {-140, 0}, kRowLabel,
                    {.align = vt::TextAnchor::MiddleLeft, .wrap = true, .smallest = 17});
        // The x places 50 and 200 repeat those of the two headers, so the figures stand under
        // their captions.
        s.yours[i] = Value(r, "Yours", {50, 0}, 170);
        s.best[i] = Value(r, "BestValue", {200, 0}, 150);
    }
    return s;
}

void RewardFlight::Start(vt::Node* label, const vt::Vec2* target) {
    // Without this, a wait left from an earlier Start could launch a second flight and update the
    // counter twice.
    Kill();
    label->SetActive(true);
    // The callback keeps this object, the label and the target by address, so all three must
    // outlive the wait or the wait must be killed first.
    wait_ =
        vt::DelayedCall(kDelay, [this, label, target] {
            if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot("addcoins");
            move_ =
                vt::DoLocalMove(label, *target, kFlight).SetUnscaled().SetTarget(label).OnComplete([label] {
                    label->SetActive(false);
                    AppGameRoot::ResourceUpdateAmount(RewardType::Gold);
                });
        }).SetTarget(label);
}

void RewardFlight::Turned(vt::Node* label, vt::Vec2 rest) {
    if (!label || !label->ActiveSelf()) return;
    // A move in flight is completed, not moved to the rest place, because its end point was taken
    // from the old layout when it left.
    if (move_.IsActive())
        move_.Complete();
    else
        label->SetAnchoredPosition(rest);
}

// Either stage may be the one running, so both are stopped.
void RewardFlight::Kill() {
    wait_.Kill();
    move_.Kill();
}

}  // namespace vantile::winkit
