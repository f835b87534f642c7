#include "app/LoadPage.h"

#include <chrono>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace vantile {

LoadPage::Services& LoadPage::StartUpServices() {
    static Services s;
    return s;
}

std::vector<LoadPage::Job>& LoadPage::StartUpJobs() {
    static std::vector<Job> jobs;
    return jobs;
}

namespace {
// Wired again by each run's content registration.
const vt::ResetWith kReset([] {
    LoadPage::StartUpServices() = LoadPage::Services{};
    LoadPage::StartUpJobs().clear();
});
}  // namespace

void LoadPage::RegisterScene(vt::SceneManager& scenes) {
    scenes.Register(SceneName, [](vt::Scene&) {
        // The objects that live for the whole run.
        AppGameRoot::Create();
        BackKeyManager::Init();
        if (!PhoneScreenChange::Instance())
            vt::Node::Create("PhoneScreenChange")->AddComponent<PhoneScreenChange>();

        vt::Node* root = vt::Node::Create("LoadCanvas");
        root->AddComponent<vt::Canvas>();
        root->AddComponent<vt::CanvasScaler>()->followScreenShape = true;
        vt::Node* bg = vt::Node::Create("Background", root);
        bg->SetStretch();
        bg->AddComponent<vt::Image>(ui::WhiteSprite())->SetColor(vt::Color::Rgb255(22, 96, 72));
        ui::MakeText(root, "Title", "Vantile", 110, {640, 160}, {0, 140}, ui::Palette::White,
                     vt::TextAnchor::MiddleCenter, true)
            ->SetShadow(true, vt::Color(0, 0, 0, 0.3f), {0, -4});
        ui::MakeKeyText(root, "Subtitle", "Load.Subtitle", "Card Patience", 44, {640, 70}, {0, 40},
                        vt::Color(1, 1, 1, 0.85f));
        vt::Image* frame = ui::MakeFrame(root, "BarFrame", {480, 36}, {0, -180}, vt::Color(0, 0, 0, 0.3f));
        vt::Image* bar = ui::MakeImage(frame->GetNode(), "Bar", ui::WhiteSprite(), {464, 20}, {},
                                       vt::Color::Rgb255(255, 214, 92));
        bar->SetType(vt::Image::Type::Filled);
        bar->SetFillMethod(vt::Image::FillMethod::Horizontal);
        auto* page = root->AddComponent<LoadPage>();
        page->BarImage = bar;
    });
}

void LoadPage::Start() {
    if (BarImage) BarImage->SetFillAmount(0);
    delta = 0;
    loading = false;
    // Once the bar is full nothing on screen changes, but jobs and the scene load are pending.
    if (vt::Engine* engine = vt::Engine::Instance(); engine && !busyCheck_.Active())
        busyCheck_ = engine->SubscribeBusyCheck([] { return true; });
}

void LoadPage::OnDestroy() { busyCheck_.Reset(); }

bool LoadPage::RunJobs() {
    auto& jobs = StartUpJobs();
    // About 10 ms of the 16 ms frame, so the bar keeps moving. Headless frames are stepped, not
    // watched: all the work goes into the first one, so a run of N frames ends the same on every
    // machine.
    const auto budget = vt::Platform::Instance().headless ? std::chrono::milliseconds(3600000)
                                                          : std::chrono::milliseconds(10);
    const auto until = std::chrono::steady_clock::now() + budget;
    if (job_ > 0 && job_ == jobs.size()) {
        // Done: the generators and their caches are not needed any more.
        jobs.clear();
        job_ = 0;
        return true;
    }
    while (job_ < jobs.size()) {
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        if (!jobs[job_] || jobs[job_](left)) {
            ++job_;
        } else {
            return false;
        }
    }
    return true;
}

void LoadPage::Update(float, float) {
    ++frames_;
    const bool jobsDone = RunJobs();
    if (loading) {
        // The load waits a frame, then the scene may become active once everything is made.
        if (load_ && !activationAllowed_ && jobsDone) {
            activationAllowed_ = true;
            load_->allowSceneActivation = true;
        }
        return;
    }
    delta += m_Offset;
    if (delta >= 0.5f && !loadData) {
        loadData = true;
        if (AppGameRoot* root = AppGameRoot::Instance()) root->Init();
        const Services& s = StartUpServices();
        for (const auto* fn :
             {&s.secondVideoLoad, &s.timeCheck, &s.adsAndConsent, &s.promotionConfig, &s.themeManager})
            if (*fn) (*fn)();
    }
    if (BarImage) BarImage->SetFillAmount(delta);
    if (delta >= 1.0f) {
        loading = true;
        load_ = vt::World::Get().Scenes().LoadAsync("NewMain");
        load_->allowSceneActivation = false;
        if (AppGameRoot* root = AppGameRoot::Instance()) root->CheckNewDay();
    }
}

}  // namespace vantile
