// Full screen in a real window: the game on a virtual X screen (Xvfb) under a small window
// manager that takes full-screen requests (evilwm), as a desktop has one. F11 makes the window
// cover the screen and the game draw at the screen's size; closed and started again, the window
// opens full screen. Skipped where Xvfb, the window manager or Xlib is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/Process.h"

#if VANTILE_TEST_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace {

#if VANTILE_TEST_X11

constexpr int kScreenW = 1280, kScreenH = 800;

bool Installed(const char* program) {
    return vt::test::RunShell(std::string("command -v ") + program + " >/dev/null").status == 0;
}

// Starts a command line in the background; its process id.
pid_t Spawn(const std::string& command) {
    const auto r = vt::test::RunShell("(" + command + ") >/dev/null 2>&1 & echo $!");
    return static_cast<pid_t>(std::atoi(r.out.c_str()));
}

bool Alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

// Asks the question every 50 ms until it says yes or the seconds run out.
bool Within(double seconds, const std::function<bool()>& yes) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (yes()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return yes();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
};

class FullScreenWindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Installed("Xvfb")) GTEST_SKIP() << "Xvfb is missing (scripts/setup installs it)";
        if (!Installed("evilwm"))
            GTEST_SKIP() << "evilwm, the window manager under Xvfb, is missing (scripts/setup)";
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-window-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // A display number of this process's own, clear of a desktop's :0.
        for (int n = 100 + ::getpid() % 300; n < 500 && display_.empty(); ++n)
            if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                display_ = ":" + std::to_string(n);
        ASSERT_FALSE(display_.empty());
        xvfb_ = Spawn("exec Xvfb " + display_ + " -screen 0 " + std::to_string(kScreenW) + "x" +
                      std::to_string(kScreenH) + "x24 -nolisten tcp");
        ASSERT_TRUE(Within(10, [&] { return (x_ = XOpenDisplay(display_.c_str())) != nullptr; }))
            << "Xvfb did not start on " << display_;
        wm_ = Spawn("DISPLAY=" + display_ + " exec evilwm -fn fixed");
        const Atom check = XInternAtom(x_, "_NET_SUPPORTING_WM_CHECK", False);
        ASSERT_TRUE(Within(10, [&] { return HasProperty(DefaultRootWindow(x_), check); }))
            << "the window manager did not start";
    }
    void TearDown() override {
        if (Alive(game_)) ::kill(game_, SIGKILL);
        if (x_) XCloseDisplay(x_);
        for (pid_t p : {wm_, xvfb_})
            if (Alive(p)) ::kill(p, SIGTERM);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    bool HasProperty(Window w, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool has = XGetWindowProperty(x_, w, property, 0, 1, False, AnyPropertyType, &type, &format,
                                            &count, &after, &data) == Success &&
                         type != None;
        if (data) XFree(data);
        return has;
    }

    // The game's window: the shown one named Vantile.
    Window Find(Window w) {
        XSync(x_, False);
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(x_, w, &name) && name) {
            const bool ours = std::strcmp(name, "Vantile") == 0;
            XFree(name);
            if (ours && XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable) return w;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(x_, w, &root, &parent, &children, &count))
            for (unsigned int i = 0; i < count && !found; ++i) found = Find(children[i]);
        if (children) XFree(children);
        return found;
    }

    Geometry Place(Window w) {
        XSync(x_, False);
        XWindowAttributes a{};
        Geometry g;
        Window child = 0;
        if (!XGetWindowAttributes(x_, w, &a)) return g;
        XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &g.x, &g.y, &child);
        g.w = a.width;
        g.h = a.height;
        return g;
    }
    bool CoversTheScreen(Window w) {
        const Geometry g = Place(w);
        return g.x == 0 && g.y == 0 && g.w == kScreenW && g.h == kScreenH;
    }
    // Whether the window manager holds the window as full screen.
    bool MarkedFullScreen(Window w) {
        const Atom state = XInternAtom(x_, "_NET_WM_STATE", False);
        const Atom full = XInternAtom(x_, "_NET_WM_STATE_FULLSCREEN", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool marked = false;
        if (XGetWindowProperty(x_, w, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
                Success &&
            data) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) marked = marked || atoms[i] == full;
        }
        if (data) XFree(data);
        return marked;
    }

    // The key as the X server hands it to the focused window.
    void PressF11(Window w) {
        XSetInputFocus(x_, w, RevertToParent, CurrentTime);
        for (const bool press : {true, false}) {
            XKeyEvent e{};
            e.type = press ? KeyPress : KeyRelease;
            e.display = x_;
            e.window = w;
            e.root = DefaultRootWindow(x_);
            e.time = CurrentTime;
            e.same_screen = True;
            e.keycode = XKeysymToKeycode(x_, XK_F11);
            XSendEvent(x_, w, True, press ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
        }
        XSync(x_, False);
    }
    // The window's close button, as the window manager sends it.
    void Close(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, w, False, NoEventMask, &e);
        XSync(x_, False);
    }

    // Starts the game in a window on the virtual screen; its window once the table shows.
    Window Launch(const std::string& log) {
        // The tests' own dummy video driver is not for this one; nor are the internet's time
        // servers and content host: closed ports on this machine stand in for them.
        const std::string nowhere = "http://127.0.0.1:9";
        game_ =
            Spawn("DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LANGUAGE=en exec " +
                  std::string(VANTILE_GAME_PATH) + " --data-dir " + dir_ +
                  " --set ConsentRegion=other --set NewPlayerQuestion=off --set WebHost=" + nowhere +
                  " --set CheckTimeUrl=" + nowhere + "," + nowhere + "," + nowhere + " >" + log + " 2>&1");
        Window w = 0;
        Within(30, [&] {
            return ReadFile(log).find("first frame of NewMain") != std::string::npos &&
                   (w = Find(DefaultRootWindow(x_))) != 0;
        });
        return w;
    }
    void Quit(Window w, const std::string& log) {
        Close(w);
        EXPECT_TRUE(Within(20, [&] { return !Alive(game_); })) << "the game did not quit\n" << ReadFile(log);
    }

    std::string dir_, display_;
    pid_t xvfb_ = 0, wm_ = 0, game_ = 0;
    Display* x_ = nullptr;
};

TEST_F(FullScreenWindowRun, F11FillsTheScreenAndTheNextRunOpensFullScreen) {
    const std::string full =
        "window: drawn at " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + ", full screen";
    const std::string first = dir_ + "/first.log";
    Window w = Launch(first);
    ASSERT_NE(w, 0u) << "no window\n" << ReadFile(first);
    const Geometry windowed = Place(w);
    EXPECT_LT(windowed.w, kScreenW);
    EXPECT_FALSE(MarkedFullScreen(w));

    PressF11(w);
    EXPECT_TRUE(Within(10, [&] { return CoversTheScreen(w) && MarkedFullScreen(w); }))
        << Place(w).w << "x" << Place(w).h << " at " << Place(w).x << "," << Place(w).y;
    // The game draws at the screen's size, not the window's old one.
    EXPECT_TRUE(Within(10, [&] { return ReadFile(first).find(full) != std::string::npos; }))
        << ReadFile(first);
    Quit(w, first);
    // The windowed place is kept beside the full-screen state, for when F11 is pressed again.
    std::istringstream kept(ReadFile(dir_ + "/window"));
    int x = 0, y = 0, width = 0, height = 0, fullscreen = 0;
    ASSERT_TRUE(kept >> x >> y >> width >> height >> fullscreen) << ReadFile(dir_ + "/window");
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(width, windowed.w);
    EXPECT_EQ(height, windowed.h);

    const std::string second = dir_ + "/second.log";
    w = Launch(second);
    ASSERT_NE(w, 0u) << "no window\n" << ReadFile(second);
    EXPECT_TRUE(Within(10, [&] { return CoversTheScreen(w) && MarkedFullScreen(w); }))
        << Place(w).w << "x" << Place(w).h;
    EXPECT_TRUE(Within(10, [&] { return ReadFile(second).find(full) != std::string::npos; }))
        << ReadFile(second);
    // F11 again gives the window back its place.
    PressF11(w);
    EXPECT_TRUE(Within(10,
                       [&] {
                           const Geometry g = Place(w);
                           return !MarkedFullScreen(w) && g.w == windowed.w && g.h == windowed.h;
                       }))
        << Place(w).w << "x" << Place(w).h;
    Quit(w, second);
    std::istringstream again(ReadFile(dir_ + "/window"));
    ASSERT_TRUE(again >> x >> y >> width >> height >> fullscreen) << ReadFile(dir_ + "/window");
    EXPECT_EQ(fullscreen, 0);
}

#else

TEST(FullScreenWindowRun, F11FillsTheScreenAndTheNextRunOpensFullScreen) {
    GTEST_SKIP() << "built without Xlib (libx11-dev), which the test speaks to the X screen with";
}

#endif

}  // namespace
