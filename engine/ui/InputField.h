#pragma once
// A one-line text entry. A tap starts editing (the platform's text input turns on); typed text,
// backspace and enter arrive through Input; a press elsewhere or enter ends the editing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"

namespace vt {

class Text;

class InputField : public Component, public IPointerClickHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: none
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    void SetTextComponent(Text* t) { text_ = t; }
    void SetPlaceholder(Text* t) { placeholder_ = t; }
    const std::string& GetText() const { return value_; }
    // Sets the text without raising onValueChanged.
    void SetTextWithoutNotify(const std::string& value);
    void SetText(const std::string& value);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    bool interactable = true;

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;

protected:
    void Update(float dt, float unscaledDt) override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& typed) const;
    bool CaretVisible() const;
    void Refresh();
    Text* text_ = nullptr;
    Text* placeholder_ = nullptr;
    std::string value_;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace vt
