// The desktop game. At this stage it shows a small engine demo scene.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

struct Args {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    int width = 720, height = 1280;
    bool sizeGiven = false;
    std::string dataDir;
    std::string assetsDir;
};

bool ParseSize(const std::string& s, int& w, int& h) {
    return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: vantile [--headless] [--frames N] [--screenshot FILE] [--size WxH] [--data-dir DIR]\n");
    return 2;
}

vt::Bitmap Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    vt::Bitmap bm(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = bm.At(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    return bm;
}

void BuildDemo(vt::Scene&) {
    using namespace vt;
    Node* root = Node::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->followScreenShape = true;
    auto white = SpriteRegistry::MakeSprite(Solid(4, 4, 255, 255, 255));
    Node* bg = Node::Create("bg", root);
    bg->SetStretch();
    bg->AddComponent<Image>(white)->SetColor(Color::Rgb255(24, 110, 70));
    Node* title = Node::Create("title", root);
    title->SetSize({600, 120});
    title->SetLocalPosition({0, 400});
    auto* t = title->AddComponent<Text>();
    t->SetText("Vantile engine demo");
    t->SetFontSize(44);
    t->SetFont("Bold");
    for (int i = 0; i < 5; ++i) {
        Node* n = Node::Create("box" + std::to_string(i), root);
        n->SetSize({80, 118});
        n->SetLocalPosition({-220.f + i * 110.f, 100});
        n->SetRotation(static_cast<float>(i * 8 - 16));
        n->AddComponent<Image>(white)->SetColor(Color::Rgb255(250, 250, 245));
    }
    Node* btn = Node::Create("button", root);
    btn->SetSize({300, 90});
    btn->SetLocalPosition({0, -250});
    btn->AddComponent<Image>(white)->SetColor(Color::Rgb255(40, 120, 220));
    btn->AddComponent<Button>()->onClick.Add([] { Log::Info("demo button clicked"); });
    Node* label = Node::Create("label", btn);
    label->SetStretch();
    auto* lt = label->AddComponent<Text>();
    lt->SetText("Press me");
    lt->SetFontSize(34);
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--frames") {
            const char* v = next();
            if (!v) return Usage();
            a.frames = std::atoi(v);
        } else if (arg == "--screenshot") {
            const char* v = next();
            if (!v) return Usage();
            a.screenshot = v;
        } else if (arg == "--size") {
            const char* v = next();
            if (!v || !ParseSize(v, a.width, a.height)) return Usage();
            a.sizeGiven = true;
        } else if (arg == "--data-dir") {
            const char* v = next();
            if (!v) return Usage();
            a.dataDir = v;
        } else if (arg == "--assets-dir") {
            const char* v = next();
            if (!v) return Usage();
            a.assetsDir = v;
        } else {
            return Usage();
        }
    }
    vt::EngineOptions opt;
    opt.headless = a.headless;
    opt.width = a.width;
    opt.height = a.height;
    opt.assetsDir = vt::Platform::ResolveAssetsDir(a.assetsDir, argv[0]);
    opt.dataDir = vt::Platform::ResolveDataDir(a.dataDir);
    if (!a.headless && !a.sizeGiven) {
        // A phone-shaped window that fits a laptop screen.
        opt.width = 450;
        opt.height = 800;
    }
    vt::Engine engine(opt);
    if (!engine.Start()) return 1;
    engine.GetWorld().Scenes().Register("Demo", BuildDemo);
    engine.GetWorld().Scenes().Load("Demo");
    const int status = engine.Run(a.frames);
    if (!a.screenshot.empty() && !engine.Screenshot(a.screenshot)) return 1;
    return status;
}
