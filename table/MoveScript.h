#pragma once
// Plays written moves on the table as a player would: for each move it waits until the table is
// still, presses the card that heads the moved cards, drags it to the destination's place and
// lets go there, through the same pointer events as a finger. It stops at the first move the
// table refuses; a move left once the game is won is refused too, but for the foundation moves
// of cards the table sent up by itself (a solved position finishes itself). Used by
// "vantile --moves", the script's "move" lines and "vantile-cli replay", so a line of moves reads
// the same in all three.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "rules/Notation.h"
#include "rules/StepAction.h"

namespace vantile {

class NewGamePage;
class PokerCard;

class MoveScript : public vt::Component {
public:
    // Plays the moves once deal dealNumber is on the table and can be played. The automatic
    // collection of safe cards follows quickPlay while the moves play; the player's own setting
    // comes back when they end.
    void Play(std::vector<rules::NotationMove> moves, int dealNumber, bool quickPlay);
    // Plays further moves after those already played on the same deal, as if the line went on:
    // cards the table sent up by itself after the last move played still stand for the
    // foundation moves that follow. After a refusal, or on another deal, it starts afresh as Play.
    void Continue(std::vector<rules::NotationMove> moves, int dealNumber, bool quickPlay);

    bool Finished() const { return phase_ == Phase::Done; }
    bool Refused() const { return refused_; }
    // Why the moves stopped early: the refused move and its reason.
    const std::string& Message() const { return message_; }
    // The reason alone, and the refused move's place in the moves given so far (from 0).
    const std::string& Reason() const { return reason_; }
    int RefusedMove() const { return static_cast<int>(next_); }
    // Moves played; those the table's own collection made for them are not counted.
    int Played() const { return played_; }
    int MoveCount() const { return static_cast<int>(moves_.size()); }

    // Where a move presses and lets go, in screen pixels, on the table as it is now; false with
    // the reason when the move names no cards to press.
    struct Gesture {
        PokerCard* head = nullptr;
        int count = 0;     // cards that should move
        int from = 0;      // their place
        int to = 0;        // the destination (a foundation when "h")
        vt::Vec2 press;    // pixels
        vt::Vec2 release;  // pixels
    };
    static bool PlanGesture(const NewGamePage& table, const rules::NotationMove& move, Gesture& out,
                            std::string& why);

protected:
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, Waiting, Pressed, Dragged, Done };
    void Pointer(vt::PointerPhase phase, vt::Vec2 pixel);
    void Refuse(const std::string& why);
    void Finish();
    void MarkLastMove(const NewGamePage& table);
    size_t SentUpSinceLastMove(const NewGamePage& table) const;

    std::vector<rules::NotationMove> moves_;
    int deal_ = 0;
    bool quickPlay_ = false;
    bool savedQuickPlay_ = true;
    bool settingChanged_ = false;
    Phase phase_ = Phase::Idle;
    size_t next_ = 0;
    size_t recordsBefore_ = 0;
    // Undo records after the last move played; the table's own collection adds to them.
    static constexpr size_t kNoRecordCount = static_cast<size_t>(-1);
    size_t recordsAfterMove_ = kNoRecordCount;
    // The record just before them, to tell that history from another (an undo, a new game).
    rules::StepAction lastRecord_;
    // Foundation moves of the line already taken as made for cards sent up since then.
    size_t takenAsMade_ = 0;
    Gesture gesture_;
    vt::Input input_;
    bool refused_ = false;
    std::string message_;
    std::string reason_;
    int played_ = 0;
};

}  // namespace vantile
