/*
 * Checks the component that binds a label to a group and key, and the one that sets its font.
 * Labels are built in a small world with an in-memory English and French source. A label fills
 * itself when it becomes active, or is given a key and arguments by SetText(), which it keeps for
 * later refills. A language switch goes through the static registry of labels, which is how hidden
 * ones are reached too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "localisation/TextFontHelper.h"

using namespace vantile;

namespace {

struct LanguageTextTest : ::testing::Test {
    // Declared first, so it is destroyed last, after the fixture's destructor has detached the
    // source and reset the language.
    vt::World world;
    std::shared_ptr<MemoryTextSource> files = std::make_shared<MemoryTextSource>();

    LanguageTextTest() {
        world.Scenes().Register("Main", [](vt::Scene&) {});
        world.Scenes().Load("Main");
        files->Set("LocalizationConfig", R"({"Default":"English","French":"French"})");
        files->Set("Localization/English/UI",
                   R"({"Play.Hint":"Hint","Play.DealNumber":"Deal #{0}","Settings.Title":"Settings"})");
        files->Set("Localization/French/UI",
                   R"({"Play.Hint":"Indice","Play.DealNumber":"Donne n° {0}","Settings.Title":"Réglages"})");
        DeviceLanguage::Reset();
        DeviceLanguage::SetSystemLocaleForTests("en_US");
        LanguageService::SetResourceSource(files);
    }
    ~LanguageTextTest() override {
        LanguageService::SetResourceSource(nullptr);
        DeviceLanguage::SetSystemLocaleForTests(std::nullopt);
        DeviceLanguage::Reset();
    }

    // A label as a template makes it: a text with its own words, then the binding.
    static LanguageText* Label(vt::Node* parent, const char* name, const char* templateText, const char* key,
                               bool active = true) {
        vt::Node* n = vt::Node::Create(name, parent);
        // Comes before the components are added, so a label made hidden isn't filled at once and
        // keeps its template text.
        n->SetActive(active);
        // The template text must be in place before the binding is added, because the binding
        // fills the label as soon as it is active. In the other order the template would overwrite
        // the translation.
        n->AddComponent<vt::Text>()->SetText(templateText);
        return n->AddComponent<LanguageText>("UI", key);
    }
    static std::string Shown(LanguageText* t) { return t->Label()->GetText(); }

    static void SwitchTo(const char* language) {
        // The order matters: the override names the language, the refresh drops the old service,
        // and the labels are refilled last so that they read from the new one.
        DeviceLanguage::SetLanguage(language);
        LanguageService::RefreshLanguage();
        LanguageService::ResetAllTexts();
    }
};

}  // namespace

TEST_F(LanguageTextTest, FillsWhenActiveAndKeepsTheTemplateTextForMissingKeys) {
    vt::Node* panel = vt::Node::Create("Panel");
    LanguageText* hint = Label(panel, "Hint", "template", "Play.Hint");
    LanguageText* missing = Label(panel, "Missing", "kept as made", "Play.NoSuchKey");
    LanguageText* hidden = Label(panel, "Hidden", "waiting", "Settings.Title", false);
    EXPECT_EQ(Shown(hint), "Hint");
    EXPECT_EQ(Shown(missing), "kept as made");
    EXPECT_EQ(Shown(hidden), "waiting");
    // The first showing does the filling that was held back while the node was inactive.
    hidden->GetNode()->SetActive(true);
    EXPECT_EQ(Shown(hidden), "Settings");
    // Filling from the label's own key doesn't count as set; a call to SetText() does.
    EXPECT_FALSE(hint->AlreadySet());
}

TEST_F(LanguageTextTest, SetTextKeepsItsArgumentsThroughHideShowAndRefresh) {
    vt::Node* panel = vt::Node::Create("Panel");
    // With an empty key the label has nothing to fill in by itself, so its text comes from the
    // SetText() call.
    LanguageText* deal = Label(panel, "Deal", "", "");
    EXPECT_EQ(deal->SetText("UI", "Play.DealNumber", {4711}), "Deal #4711");
    EXPECT_TRUE(deal->AlreadySet());
    deal->Label()->SetText("changed by code");
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Shown(deal), "changed by code");  // set labels are not refilled on showing
    // Formats again from the kept group, key and arguments, which replaces the direct change, and
    // clears the set mark.
    deal->Refresh();
    EXPECT_EQ(Shown(deal), "Deal #4711");
    EXPECT_FALSE(deal->AlreadySet());
    // A key the group lacks leaves the label as it is.
    EXPECT_EQ(deal->SetText("UI", "Play.Unknown", {1}), "Deal #4711");
}

TEST_F(LanguageTextTest, ResetAllTextsReachesHiddenLabelsInTheNewLanguage) {
    vt::Node* panel = vt::Node::Create("Panel");
    LanguageText* hint = Label(panel, "Hint", "", "Play.Hint");
    LanguageText* deal = Label(panel, "Deal", "", "");
    deal->SetText("UI", "Play.DealNumber", {12});
    vt::Node* closed = vt::Node::Create("ClosedPanel");
    LanguageText* title = Label(closed, "Title", "", "Settings.Title");
    // Closed after it was filled with "Settings", so the French text can get there only while the
    // panel is hidden.
    closed->SetActive(false);

    SwitchTo("French");
    EXPECT_EQ(Shown(hint), "Indice");
    EXPECT_EQ(Shown(deal), "Donne n° 12");
    EXPECT_EQ(Shown(title), "Réglages");
    SwitchTo("English");
    EXPECT_EQ(Shown(title), "Settings");
}

TEST_F(LanguageTextTest, RegistryHoldsExactlyTheLiveLabels) {
    // The registry is static, so sizes are measured against what it held at the start.
    const size_t before = LanguageText::All().size();
    vt::Node* panel = vt::Node::Create("Panel");
    LanguageText* a = Label(panel, "A", "", "Play.Hint");
    Label(panel, "B", "", "Play.Hint", false);
    EXPECT_EQ(LanguageText::All().size(), before + 2);
    // New labels go to the end in the order they are made, so the first lands at the old size. The
    // inactive one counts as well.
    EXPECT_EQ(LanguageText::All()[before], a);
    // Destroys the nodes at once, so the labels must have left the registry by the next line.
    vt::Node::DestroyImmediate(panel);
    EXPECT_EQ(LanguageText::All().size(), before);
    LanguageService::ResetAllTexts();  // nothing dangling is touched
}

TEST_F(LanguageTextTest, FontHelperGivesTheGameFont) {
    EXPECT_EQ(TextFontHelper::GameFont(), "Bold");
    // A font path that isn't known gives the regular font, not the bold one used for the game
    // font.
    EXPECT_EQ(TextFontHelper::EngineFontFor("Fonts/SomethingElse"), "Regular");
    vt::Node* n = vt::Node::Create("Label");
    auto* text = n->AddComponent<vt::Text>();
    n->AddComponent<TextFontHelper>();
    EXPECT_EQ(text->Font(), "Bold");
    // Added before its label: the first activation after the label exists sets the font.
    vt::Node* m = vt::Node::Create("Late");
    m->SetActive(false);
    m->AddComponent<TextFontHelper>();
    auto* late = m->AddComponent<vt::Text>();
    m->SetActive(true);
    EXPECT_EQ(late->Font(), "Bold");
}
