#pragma once
// The loading screen: fills its bar by 0.02 a frame, starts the services on the 25th frame and
// loads the main scene on the 51st. The pictures and sounds are made meanwhile, a slice a frame;
// the main scene becomes active only once they are ready. While the page lives it keeps the
// desktop loop awake, so the work runs every frame rather than when the loop wakes for a timer.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"

namespace vt {
class Image;
}

namespace vantile {

class LoadPage : public vt::Component {
public:
    // The services started on the 25th frame after the root's Init, in this order; each is
    // optional until its subsystem exists.
    struct Services {
        std::function<void()> secondVideoLoad;
        std::function<void()> timeCheck;
        std::function<void()> adsAndConsent;
        std::function<void()> promotionConfig;
        std::function<void()> themeManager;
    };
    static Services& StartUpServices();
    // Work spread over the loading frames: each call does up to `budgetSeconds` of work and
    // answers whether it is finished.
    using Job = std::function<bool(double budgetSeconds)>;
    static std::vector<Job>& StartUpJobs();
    // Registers the loading scene's builder under this name.
    static constexpr const char* SceneName = "Loading";
    static void RegisterScene(vt::SceneManager& scenes);

    vt::Image* BarImage = nullptr;
    float m_Offset = 0.02f;
    float delta = 0;
    bool loadData = false;
    bool loading = false;
    int Frames() const { return frames_; }

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;

private:
    bool RunJobs();
    std::shared_ptr<vt::SceneLoad> load_;
    size_t job_ = 0;
    int frames_ = 0;
    bool activationAllowed_ = false;
    vt::Subscription busyCheck_;
};

}  // namespace vantile
