#include "main/MainScene.h"

#include <memory>

#include "app/AlertPanel.h"
#include "app/LoadPage.h"
#include "app/sound/SoundGenerator.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace vantile {

void RegisterGameContent(vt::SceneManager& scenes) {
    AlertPanel::RegisterTemplate();
    LoadPage::RegisterScene(scenes);
    // Sounds are made while the loading bar fills.
    auto sounds = std::make_shared<sound::SoundGenerator>();
    LoadPage::StartUpJobs().push_back([sounds](double budget) { return sounds->Step(budget * 1000); });
    scenes.Register("NewMain", [](vt::Scene&) {
        vt::Node* root = vt::Node::Create("UIParent");
        root->AddComponent<vt::Canvas>();
        root->AddComponent<vt::CanvasScaler>()->followScreenShape = true;
        vt::Node* bg = vt::Node::Create("GameBg", root);
        bg->SetStretch();
        bg->AddComponent<vt::Image>(ui::WhiteSprite())->SetColor(vt::Color::Rgb255(71, 184, 248));
        vt::Log::Info("NewMain loaded");
    });
}

bool WriteGallery(const std::string&, const std::string&) {
    vt::Log::Error("the sprite gallery is not available in this build");
    return false;
}

}  // namespace vantile
