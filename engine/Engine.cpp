/*
 * Runs the program from start-up to shutdown: it opens a window or an off-screen surface, turns
 * SDL events into game input, advances the world and draws it. Frame is the single step shared by
 * both modes, and it takes events, layout, input, updates, tweens, network and registered systems
 * in that order. Headless runs feed it a fixed time step and a simulated clock, while the desktop
 * loop measures real time, sleeps when idle and presents only changed frames. Start has to succeed
 * before Render can draw, and the destructor also cleans up after a Start that failed halfway.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Dirty.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/input/Input.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowState.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Fonts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace vt {
namespace {
// The innermost living engine. Each engine remembers the one before it and puts it back on
// destruction, so nested engines must end in reverse order of their creation.
Engine* gEngine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), previous_(gEngine) {
    // previous_ took the old value in the initialiser list, so the outer engine is not lost here.
    gEngine = this;
    Screen::Reset();
    Input::Reset();
    EventSystem::Reset();
    Platform& p = Platform::Instance();
    p.headless = options_.headless;
    p.assetsDir = options_.assetsDir;
    if (!options_.dataDir.empty()) p.dataDir = Platform::ResolveDataDir(options_.dataDir);
    // In headless mode the clock moves only by the time passed to Frame, which makes runs
    // independent of the machine's speed.
    p.SetFakeRealtime(options_.headless);
    Screen::Instance().SetOutputSize(options_.width, options_.height);
}

Engine::~Engine() {
    // Running requests and tweens go first: their callbacks may touch the scene.
    WebClient::Instance().Shutdown();
    TweenManager::Instance().Reset();
    // Scenes go while the renderer and fonts still exist.
    world_.Scenes().Clear();
    world_.FlushDestroyed();
    // The renderer draws into the window, so it has to go before the window and SDL video do.
    renderer_.reset();
    if (started_) Fonts::Shutdown();
    if (window_) {
        // The saved rectangle is the last one NoteWindowPlace took, not the full-screen size, so
        // leaving full screen in the next run returns to a normal window.
        if (options_.keepWindow)
            WindowState{windowX_, windowY_, windowW_, windowH_, fullscreen_}.Save(options_.dataDir);
        SDL_DestroyWindow(window_);
    }
    if (sdlVideo_) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    EventSystem::Reset();
    Input::Reset();
    gEngine = previous_;
    // The run's single instances end with the outermost engine, so the next one (a test's)
    // starts as a fresh process would.
    if (!previous_) Singletons::ResetAll();
}

Engine* Engine::Instance() { return gEngine; }

// A second call after success does nothing. After a failure started_ stays false, and whatever was
// already opened is left to the destructor.
bool Engine::Start() {
    if (started_) return true;
    // SDL reads this hint while it initialises video, so it must be set first.
    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL is up, so that the destructor shuts it down even if a later step fails.
    sdlVideo_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (options_.headless) {
        renderer_ = Renderer::CreateSoftware(options_.width, options_.height);
    } else {
        // Keeps mouse input from arriving a second time as finger events. The other direction,
        // touch to mouse, stays on because HandleEvent depends on it.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // When the software renderer draws the window, show its frames through the system's
        // own window pixels: uploading each frame to a second, GL renderer costs more than
        // drawing it once nothing but the clock changes (Mesa's software GL under X).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        // Makes Android deliver its back button as the key SDLK_AC_BACK, which HandleEvent turns
        // into the game's back key.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        int width = options_.width, height = options_.height;
        const auto kept = options_.keepWindow ? WindowState::Load(options_.dataDir) : std::nullopt;
        // The kept size is used even when the kept position is not.
        if (kept) {
            width = kept->width;
            height = kept->height;
            // Where it was, if a screen still shows its top-left part (a monitor may be gone).
            for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
                SDL_Rect bounds;
                // On a single screen 1920 wide, a window kept at x = 1900 still overlaps by 20 and
                // returns there; at x = 1920 nothing overlaps and it is centred.
                const SDL_Rect corner{kept->x, kept->y, 64, 64};
                if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_HasIntersection(&bounds, &corner)) {
                    x = kept->x;
                    y = kept->y;
                    break;
                }
            }
        }
        window_ = SDL_CreateWindow(options_.title.c_str(), x, y, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error(std::string("cannot open the window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, WindowState::kMinWidth, WindowState::kMinHeight);
        // The windowed place must be noted before going full screen, because NoteWindowPlace
        // ignores a full-screen window and there would be nothing to save at exit.
        NoteWindowPlace();
        if (kept && kept->fullscreen) ToggleFullscreen();
        renderer_ = Renderer::CreateForWindow(window_);
        if (renderer_) {
            // The renderer reports pixels, which on a high-density display are more than the
            // window's size in points.
            Screen::Instance().SetOutputSize(renderer_->OutputWidth(), renderer_->OutputHeight());
            LogDrawableSize();
        }
    }
    if (!renderer_) return false;
    if (!options_.assetsDir.empty()) Fonts::Init(options_.assetsDir + "/Fonts");
    started_ = true;
    return true;
}

// The function gets the scaled and the unscaled frame time. Ids come from the counter that busy
// checks also use, so an id belongs to one list only.
int Engine::AddFrameSystem(std::function<void(float, float)> fn) {
    systems_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void Engine::RemoveFrameSystem(int id) {
    std::erase_if(systems_, [id](auto& s) { return s.first == id; });
}

int Engine::AddBusyCheck(std::function<bool()> fn) {
    busy_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

// The weak pointer lets the subscription outlive the engine: once alive_ is gone, ending it does
// nothing instead of touching a destroyed object.
Subscription Engine::SubscribeBusyCheck(std::function<bool()> fn) {
    const int id = AddBusyCheck(std::move(fn));
    return Subscription([this, alive = std::weak_ptr<char>(alive_), id] {
        if (!alive.expired()) RemoveBusyCheck(id);
    });
}

void Engine::RemoveBusyCheck(int id) {
    std::erase_if(busy_, [id](auto& s) { return s.first == id; });
}

// Running tweens answer first, without asking the checks. The list is walked directly, so a check
// must not add or remove checks.
bool Engine::Busy() const {
    if (TweenManager::Instance().ActiveCount() > 0) return true;
    return std::any_of(busy_.begin(), busy_.end(), [](auto& b) { return b.second(); });
}

void Engine::Frame(float dt) {
    Input& input = Input::Instance();
    PollPlatformEvents();
    Platform& platform = Platform::Instance();
    if (options_.headless) {
        // The simulated clock moves before BeginFrame reads it, so the updates see this frame's
        // time and not the last one's.
        platform.AdvanceFakeRealtime(dt);
        // The step is converted to whole microseconds: 0.5 s adds 500000.
        if (platform.FakeNow()) platform.AdvanceFakeNow(static_cast<int64_t>(dt * 1e6));
    }
    world_.BeginFrame(dt, platform.RealtimeSinceStartup());
    // Layout comes before input handling, so that pointers are matched against up-to-date
    // positions.
    UiSystem::LayoutRootCanvases();
    EventSystem::Instance().Process(input);
    world_.RunUpdates();
    const float scaled = world_.GetTime().deltaTime;
    TweenManager::Instance().Update(scaled, dt);
    if (options_.headless && options_.awaitNetwork)
        WebClient::Instance().PollUntilIdle();
    else
        WebClient::Instance().Poll();
    // Systems may add or remove systems while running, hence the copy. One removed by an earlier
    // system still runs in this frame, and one added starts with the next.
    auto systems = systems_;
    for (auto& [id, fn] : systems) fn(scaled, dt);
    world_.EndFrame();
    // Done last, so that input pushed between two frames, as by InjectPointer, is still there for
    // the next one.
    input.BeginFrame();
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame(options_.fixedDelta);
}

// Rounds to whole frames but runs at least one. With a step of 0.02 s, 0.5 s is 25 frames, while
// 0.005 s rounds to 0 and is raised to 1.
void Engine::StepSeconds(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / options_.fixedDelta));
    Step(std::max(1, frames));
}

// Returns whether there is a new picture to present; without a renderer there is none.
bool Engine::Render() {
    if (!renderer_) return false;
    renderer_->Stats().Reset();
    renderer_->BeginFrame(clearColor);
    // Updates, tweens and systems may have moved nodes since the layout in Frame.
    UiSystem::LayoutRootCanvases();
    UiSystem::Draw(*renderer_);
    return renderer_->EndFrame();
}

// The result of Render is ignored on purpose: an unchanged picture can be saved too.
bool Engine::Screenshot(const std::string& path) {
    Render();
    return renderer_ && renderer_->SaveScreenshot(path);
}

// The phase is cast unchecked, so it must be a PointerPhase value. The point is already in the
// game's screen coordinates; it skips the conversion that mouse events get.
void Engine::InjectPointer(int phase, Vec2 p) {
    Input::Instance().PushPointer(static_cast<PointerPhase>(phase), p);
}

void Engine::InjectBackKey() { Input::Instance().PushBackKeyReleased(); }

// Remembers only the normal window's rectangle. Both the own flag and SDL's are asked, because
// they can differ while the window is changing over.
void Engine::NoteWindowPlace() {
    if (!window_ || fullscreen_ ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
        return;
    SDL_GetWindowPosition(window_, &windowX_, &windowY_);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
}

// The pixels the game draws, and whether they are a full screen's: what a maintainer asks first
// of a blurred or cut-off window.
void Engine::LogDrawableSize() const {
    Log::Info("window: drawn at " + std::to_string(renderer_->OutputWidth()) + "x" +
              std::to_string(renderer_->OutputHeight()) + (fullscreen_ ? ", full screen" : ""));
}

void Engine::ToggleFullscreen() {
    // The flag flips before SDL is called, so move and size events caused by going full screen do
    // not overwrite the remembered place.
    fullscreen_ = !fullscreen_;
    if (window_ && SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot change to or from full screen: ") + SDL_GetError());
        // After a failure the flag follows the window's real state. The mask also matches desktop
        // full screen, whose value contains this bit.
        fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    MarkDirty();
}

namespace {
// The command keys of keyboard play and panel walking; 0 for the others.
char32_t StrokeCode(const SDL_Keysym& k) {
    const SDL_Keycode sym = k.sym;
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    // Letters are lower case even with Shift, which travels separately in the pushed key.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<char32_t>(sym);
    if (sym == SDLK_SLASH && shift) return U'?';
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<char32_t>(sym);
    // Keypad 3 gives '1' + 2 = '3'. Keypad 0 lies outside this range and yields no code.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return U'1' + static_cast<char32_t>(sym - SDLK_KP_1);
    switch (sym) {
        case SDLK_QUESTION:
            return U'?';
        case SDLK_SPACE:
            return U' ';
        case SDLK_TAB:
            return KeyStroke::kTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyStroke::kEnter;
        default:
            return 0;
    }
}
}  // namespace

// Headless, the new size holds at once. With a window it is only requested, and Screen learns of
// it from the size event in HandleEvent.
void Engine::SetScreenSize(int width, int height) {
    if (options_.headless) {
        // The surface holds the start-up size turned either way; a larger screen is drawn cut.
        if (renderer_) renderer_->ResizeSoftware(width, height);
        options_.width = width;
        options_.height = height;
        Screen::Instance().SetOutputSize(width, height);
    } else if (window_) {
        SDL_SetWindowSize(window_, width, height);
    }
}

void Engine::PollPlatformEvents() {
    if (!sdlVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

// Reached from PollPlatformEvents and also from the idle wait in RunDesktop, so it may run outside
// Frame.
void Engine::HandleEvent(const SDL_Event& e) {
    Input& input = Input::Instance();
    const Screen& screen = Screen::Instance();
    auto toScreen = [&](int x, int y) {
        // Window points to drawable pixels, then into the game's screen.
        int ww = 1, wh = 1;
        // With a window 800 points wide and an output of 1600 pixels, x = 100 becomes 200 before
        // the conversion to screen units. The lower bound of 1 avoids dividing by zero.
        if (window_) SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = static_cast<float>(screen.OutputWidth()) / std::max(1, ww);
        const float sy = static_cast<float>(screen.OutputHeight()) / std::max(1, wh);
        return screen.OutputToScreen({x * sx, y * sy});
    };
    switch (e.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Going to the background and being minimised share paused_, so a pause reported by
            // both is announced once, and Resume only follows a Pause.
            if (!paused_) {
                paused_ = true;
                NotifyLifecycle(AppLifecycle::Pause);
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) {
                paused_ = false;
                NotifyLifecycle(AppLifecycle::Resume);
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused_) {
                paused_ = true;
                NotifyLifecycle(AppLifecycle::Pause);
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       paused_) {
                paused_ = false;
                NotifyLifecycle(AppLifecycle::Resume);
            } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                NoteWindowPlace();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
                NoteWindowPlace();
                Screen::Instance().SetOutputSize(renderer_->OutputWidth(), renderer_->OutputHeight());
                LogDrawableSize();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED && renderer_) {
                // The window's pixels may be gone: draw and show it whole.
                renderer_->Invalidate();
                MarkDirty();
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (renderer_) renderer_->Invalidate();
            // Invalidating alone would not bring a new picture while idle: RunDesktop draws only
            // when something is marked dirty or busy.
            MarkDirty();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.PushPointer(PointerPhase::Down, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.PushPointer(PointerPhase::Up, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            input.PushPointer(PointerPhase::Move, toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touches also arrive as synthetic mouse events; those are the ones handled.
            break;
        }
        case SDL_MOUSEWHEEL:
            input.PushWheel(static_cast<float>(e.wheel.y));
            break;
        case SDL_KEYUP:
            // Back counts on release, so holding the key down sends it once.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                input.PushBackKeyReleased();
            break;
        case SDL_KEYDOWN:
            // Ignoring repeats keeps a held F11 from switching back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                ToggleFullscreen();
                break;
            }
            if (const char32_t code = StrokeCode(e.key.keysym); code != 0 && !e.key.repeat)
                input.PushKey(
                    {code, (e.key.keysym.mod & KMOD_CTRL) != 0, (e.key.keysym.mod & KMOD_SHIFT) != 0});
            // One press can count twice: Enter is both a key stroke above and an edit key here.
            // Repeats are let through here, so holding Backspace keeps deleting.
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    input.PushEditKey(EditKey::Backspace);
                    break;
                case SDLK_DELETE:
                    input.PushEditKey(EditKey::Delete);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input.PushEditKey(EditKey::Enter);
                    break;
                case SDLK_LEFT:
                    input.PushEditKey(EditKey::Left);
                    break;
                case SDLK_RIGHT:
                    input.PushEditKey(EditKey::Right);
                    break;
                case SDLK_HOME:
                    input.PushEditKey(EditKey::Home);
                    break;
                case SDLK_END:
                    input.PushEditKey(EditKey::End);
                    break;
                case SDLK_F12:
                    input.PushEditKey(EditKey::F12);
                    break;
                default:
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            input.PushText(e.text.text);
            break;
        default:
            break;
    }
}

// A negative maxFrames runs until quit is requested. The limit applies to headless runs only.
int Engine::Run(int maxFrames) {
    if (!options_.headless) return RunDesktop();
    for (int i = 0; (maxFrames < 0 || i < maxFrames) && !quitRequested_; ++i) Frame(options_.fixedDelta);
    // Quit is announced once, even if Run is called again.
    if (!quitNotified_) {
        quitNotified_ = true;
        NotifyLifecycle(AppLifecycle::Quit);
    }
    return 0;
}

int Engine::RunDesktop() {
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool changed = true;
    std::string shownScene;
    while (!quitRequested_) {
        // Sleep while nothing moves: the last frame changed nothing and no tween runs. Wake for
        // input or, at the latest, every quarter second so timers and clocks still advance.
        if (!changed && !Busy()) {
            SDL_Event e;
            // The wait takes the event off the queue, so it must be handled here or it would be
            // lost; Frame polls the rest.
            if (SDL_WaitEventTimeout(&e, 250) == 1) HandleEvent(e);
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        // After an idle wait of 0.25 s the game advances by only 0.1 s, which avoids large jumps.
        // Game time can therefore fall behind real time.
        dt = std::clamp(dt, 0.f, 0.1f);
        Frame(dt);
        changed = gRenderDirty;
        if (changed || Busy()) {
            // Cleared before drawing, so that anything marked dirty during Render is still noticed
            // after the next Frame.
            gRenderDirty = false;
            // Only what differs from the frame on screen is drawn; an unchanged frame is not
            // presented again.
            if (Render()) renderer_->Present();
            // Start-up time as a player sees it: when each scene's first frame reaches the screen.
            const Scene* scene = world_.Scenes().Active();
            const std::string name = scene ? scene->Name() : std::string();
            if (name != shownScene) {
                shownScene = name;
                char line[160];
                std::snprintf(line, sizeof line, "first frame of %s after %.2f s", name.c_str(),
                              Platform::Instance().RealtimeSinceStartup());
                Log::Info(line);
            }
        }
        if (paused_) SDL_Delay(50);
        // Without vsync (software rendering) keep to about 60 frames a second.
        const double spent = (SDL_GetPerformanceCounter() - now) / freq;
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
    if (!quitNotified_) {
        quitNotified_ = true;
        NotifyLifecycle(AppLifecycle::Quit);
    }
    return 0;
}

}  // namespace vt
