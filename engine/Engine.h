#pragma once
// The frame loop and the backends. Frame order: platform events and input, pointer events to
// the UI, component updates, frame systems (tweens, web polling), end-of-frame callbacks and
// deferred destruction, then drawing.
// Headless: frames are stepped with a fixed delta, input is injected, and frames are drawn into
// a software surface only when a screenshot is asked for. Desktop: a resizable window whose shape
// decides portrait or landscape; when nothing moves the loop sleeps until an event comes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"

struct SDL_Window;
union SDL_Event;

namespace vt {

class Renderer;

struct EngineOptions {
    bool headless = true;
    int width = 720;  // screen pixels (window size on desktop)
    int height = 1280;
    float fixedDelta = 1.f / 60.f;  // headless frame time
    std::string title = "Vantile";
    std::string dataDir;    // empty: no data folder set up (tests)
    std::string assetsDir;  // where Fonts/ lives; empty: no fonts
    bool audio = false;
    // Headless only: each frame waits for the web requests in flight to end before it goes on,
    // so an answer lands in the frame that asked, however slow the machine is (scripted runs).
    bool awaitNetwork = false;
    // Desktop: open the window where the last run left it, and keep it for the next (dataDir).
    bool keepWindow = false;
};

enum class AppLifecycle { Pause, Resume, Quit };

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance();

    // Video, renderer and fonts; false when they cannot start (logged).
    bool Start();
    const EngineOptions& Options() const { return options_; }
    World& GetWorld() { return world_; }
    Renderer* GetRenderer() const { return renderer_.get(); }

    // One frame of `dt` seconds of unscaled time.
    void Frame(float dt);
    // Headless: n frames of the fixed delta.
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Runs until quit (desktop) or for maxFrames frames (headless; then quits through the normal
    // quit path). Returns the exit status.
    int Run(int maxFrames = -1);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // The pause (going to the background), resume and quit notifications.
    Signal<AppLifecycle>& Lifecycle() { return lifecycle_; }
    void NotifyLifecycle(AppLifecycle e) { lifecycle_.Invoke(e); }

    // Systems run every frame after component updates (tweens, web polling), in order.
    int AddFrameSystem(std::function<void(float scaledDt, float unscaledDt)> fn);
    void RemoveFrameSystem(int id);
    // Something still moving keeps the desktop loop at full rate.
    int AddBusyCheck(std::function<bool()> fn);
    void RemoveBusyCheck(int id);
    // AddBusyCheck held by the returned handle; safe to let go after the engine is gone.
    [[nodiscard]] Subscription SubscribeBusyCheck(std::function<bool()> fn);
    bool Busy() const;

    Color clearColor{0.05f, 0.08f, 0.1f, 1};
    // Draws the current state (headless: into the surface): only what differs from the frame
    // drawn before. True when the output changed.
    bool Render();
    bool Screenshot(const std::string& path);

    // Headless input in game-screen pixels (y down).
    void InjectPointer(int phase, Vec2 screenPixel);
    void InjectBackKey();

    // Full screen on the desktop (F11); headless runs only keep the state.
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }

    // Desktop/headless screen resize (window resized, or a test "rotating the device").
    void SetScreenSize(int width, int height);

private:
    void PollPlatformEvents();
    void HandleEvent(const SDL_Event& e);
    int RunDesktop();

    EngineOptions options_;
    World world_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Signal<AppLifecycle> lifecycle_;
    std::vector<std::pair<int, std::function<void(float, float)>>> systems_;
    std::vector<std::pair<int, std::function<bool()>>> busy_;
    int nextId_ = 1;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    // The window's place when not full screen: what is kept for the next run.
    int windowX_ = 0, windowY_ = 0, windowW_ = 0, windowH_ = 0;
    void NoteWindowPlace();
    void LogDrawableSize() const;
    bool quitNotified_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool sdlVideo_ = false;
    Engine* previous_ = nullptr;
    // Last, so it expires before the lists that handles remove from are destroyed.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace vt
