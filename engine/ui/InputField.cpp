/*
 * Turns keys and typed text into an edited string, shown through a Text with a caret bar appended
 * while it blinks on. Text set from code and text typed by the user both pass through Filter
 * before being stored in value_, and Refresh then pushes the value to the text and the
 * placeholder. Editing starts in ActivateInputField and ends in DeactivateInputField, whether by
 * enter, deselection or disabling, and Update edits only in between.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace vt {
namespace {
// Removes the last UTF-8 code point.
void PopCodePoint(std::string& s) {
    // Drops continuation bytes until a lead byte has gone too, so a three-byte character takes
    // three passes. An empty string stays empty.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void InputField::SetTextWithoutNotify(const std::string& value) {
    value_ = Filter(value);
    Refresh();
}

void InputField::SetText(const std::string& value) {
    const std::string old = value_;
    SetTextWithoutNotify(value);
    // Compares after filtering, so input that filters down to the current value raises nothing.
    if (old != value_) onValueChanged.Invoke(value_);
}

std::string InputField::Filter(const std::string& typed) const {
    // One pass that stops at the limit: a long paste costs its length once, not once a character.
    const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX;
    std::string out;
    size_t points = 0;
    for (const char c : typed) {
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (contentType == ContentType::IntegerNumber) {
            // A minus is kept only as the first character: "-1-2" becomes "-12".
            const bool sign = c == '-' && out.empty();
            if (!(c >= '0' && c <= '9') && !sign) continue;
        }
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Tested at lead bytes only, so the last allowed character keeps its continuation bytes.
        if (starts && points == limit) break;
        points += starts;
        out += c;
    }
    return out;
}

void InputField::ActivateInputField() {
    if (focused_ || !interactable) return;
    focused_ = true;
    blink_ = 0;
    EventSystem::Instance().SetSelected(GetNode());
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection, so an OnDeselect that comes back from SetSelected stops at the
    // guard above and onEndEdit is raised once.
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    if (EventSystem::Instance().Selected() == GetNode()) EventSystem::Instance().SetSelected(nullptr);
    Refresh();
    onEndEdit.Invoke(value_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

bool InputField::CaretVisible() const { return focused_ && std::fmod(blink_, 1.f) < 0.5f; }

void InputField::Update(float, float unscaledDt) {
    if (!focused_) return;
    const Input& in = Input::Instance();
    const std::string old = value_;
    const bool caretWas = CaretVisible();
    bool end = false;
    for (EditKey k : in.EditKeys()) {
        if (k == EditKey::Backspace) PopCodePoint(value_);
        if (k == EditKey::Enter) end = true;
    }
    // The joined text is filtered, not just the new piece, so the limit and the sign rule cover
    // the whole value.
    if (!in.TextTyped().empty()) value_ = Filter(value_ + in.TextTyped());
    blink_ += unscaledDt;
    if (value_ != old) {
        // Restarts the blink so the caret shows right after an edit.
        blink_ = 0;
        Refresh();
        onValueChanged.Invoke(value_);
    } else if (caretWas != CaretVisible()) {
        Refresh();
    }
    // Comes last, so onValueChanged is raised before onEndEdit when text and enter arrive
    // together.
    if (end) DeactivateInputField();
}

void InputField::Refresh() {
    if (text_) text_->SetText(CaretVisible() ? value_ + "|" : value_);
    if (placeholder_) placeholder_->GetNode()->SetActive(value_.empty() && !focused_);
}

}  // namespace vt
