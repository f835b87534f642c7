#pragma once
// Two layout aids: an image beside a text, centred as a pair, and an underline sized to a text.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vt {
class Node;
class Text;
}  // namespace vt

namespace vantile {

// On start (or SetSize): the text and the image side by side around the middle, `offset` apart,
// the text on the TextSite side. Their y stays.
class ImageTextElement : public vt::Component {
public:
    enum class Site { Left = 0, Right = 1 };

    vt::Weak<vt::Node> Image;  // the image's node: its width times its x scale is what counts
    vt::Weak<vt::Text> Text;
    Site TextSite = Site::Left;
    float offset = 0.f;

    void SetSize();

protected:
    void Start() override { SetSize(); }
    bool WantsUpdate() const override { return false; }
};

// On start (or SetSize): its node becomes the linked text's width + 10 by 2 units.
class TextLineElement : public vt::Component {
public:
    vt::Weak<vt::Text> LinkText;

    void SetSize();

protected:
    void Start() override { SetSize(); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace vantile
