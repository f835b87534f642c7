/*
 * Places an image and a text as one centred pair, and sizes an underline, both from the text's
 * preferred width.
 */
#include "app/effects/LayoutAids.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace vantile {

void ImageTextElement::SetSize() {
    vt::Node* image = Image.Get();
    vt::Text* text = Text.Get();
    if (!image || !text) return;
    const float w = image->Size().x * image->LocalScale().x;
    const float t = text->PreferredWidth();
    const float side = TextSite == Site::Left ? -1.f : 1.f;
    vt::Node* textNode = text->GetNode();
    // Each part moves by half of the other's width plus the gap. Text 100, image 40, offset 10,
    // text left: text at -25, image at 55, together spanning -75 to 75.
    textNode->SetLocalPosition({side * (offset + w) / 2, textNode->LocalPosition().y});
    image->SetLocalPosition({-side * (offset + t) / 2, image->LocalPosition().y});
}

void TextLineElement::SetSize() {
    if (vt::Text* text = LinkText.Get()) GetNode()->SetSize({text->PreferredWidth() + 10.f, 2.f});
}

}  // namespace vantile
