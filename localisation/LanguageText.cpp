/*
 * Filling runs from a group and key through LanguageService into the label. Activation fills a
 * label only while SetText has not, so text with arguments survives hiding and showing. Awake puts
 * the instance in one shared list of raw pointers, which the destructor must take it out of again,
 * and RefreshAll works through that list.
 */
#include "localisation/LanguageText.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"

namespace vantile {

namespace {

std::vector<LanguageText*>& Registry() {
    static std::vector<LanguageText*> all;
    return all;
}

}  // namespace

LanguageText::~LanguageText() {
    // An instance whose Awake never ran is not in the list, so there is nothing to remove.
    if (!registered_) return;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void LanguageText::Awake() {
    Registry().push_back(this);
    registered_ = true;
}

vt::Text* LanguageText::Label() const {
    if (vt::Text* t = label_.Get()) return t;
    return GetNode() ? GetNode()->GetComponent<vt::Text>() : nullptr;
}

void LanguageText::OnEnable() {
    if (!alreadySet_) Fill();
}

void LanguageText::Fill() {
    vt::Text* label = Label();
    if (!label || File.empty() || Key.empty()) return;
    // The label's current text is the fallback, so a missing key leaves it unchanged.
    label->SetText(LanguageService::Instance().GetFromFile(File, Key, label->GetText(), param_));
}

std::string LanguageText::SetText(std::string file, std::string key, FormatArgs args) {
    File = std::move(file);
    Key = std::move(key);
    param_ = std::move(args);
    alreadySet_ = true;
    vt::Text* label = Label();
    // Without a label the text is still looked up and returned, and the arguments are kept for a
    // later Refresh.
    if (!label) return LanguageService::Instance().GetFromFile(File, Key, "", param_);
    label->SetText(LanguageService::Instance().GetFromFile(File, Key, label->GetText(), param_));
    return label->GetText();
}

void LanguageText::Refresh() {
    // Clearing the flag also lets the next activation fill the label again; param_ is kept, so the
    // arguments still apply.
    alreadySet_ = false;
    Fill();
}

std::vector<LanguageText*> LanguageText::All() { return Registry(); }

void LanguageText::RefreshAll() {
    // A copy: a label's refresh may not add or remove labels, but nothing here relies on it.
    for (LanguageText* t : All()) t->Refresh();
}

}  // namespace vantile
