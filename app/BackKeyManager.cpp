/*
 * Keeps a stack of back-key handlers, each with the time scale that holds while it is on top.
 * Register pushes an entry and applies its scale, UnRegister removes one by key and applies the
 * scale of the new top, and Subscribe ties the two together. Update runs the walk through the
 * handlers when the back key is released.
 */
#include "app/BackKeyManager.h"

#include "app/PanelKeys.h"

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace vantile {
namespace {
std::function<bool()>& AdVisible() {
    static std::function<bool()> f;
    return f;
}
}  // namespace

BackKeyManager& BackKeyManager::Init() {
    if (BackKeyManager* m = Instance()) return *m;
    vt::Node* n = vt::Node::Create("BackKeyManager");
    return *n->AddComponent<BackKeyManager>();
}

void BackKeyManager::SetAdVisibleCheck(std::function<bool()> check) { AdVisible() = std::move(check); }

namespace {
// Wired again by each run's content registration.
const vt::ResetWith kReset([] { BackKeyManager::SetAdVisibleCheck(nullptr); });
}  // namespace

std::string BackKeyManager::Register(std::string key, std::function<bool(const std::string&)> func,
                                     bool ispop, float timeScale) {
    if (key.empty()) key = "DefaultName" + std::to_string(identity++);
    // Keys are unique on the stack. A duplicate is logged and answered with an empty string,
    // leaving the stack and the time scale as they were.
    if (GetDelegateFromKey(key)) {
        vt::Log::Error(key);
        return {};
    }
    Stack.push_back({std::move(func), ispop, key, timeScale});
    vt::Time::Get().timeScale = timeScale;
    return key;
}

BackKeySubscription BackKeyManager::Subscribe(std::string key, std::function<bool(const std::string&)> func,
                                              bool ispop, float timeScale) {
    std::string got = Register(std::move(key), std::move(func), ispop, timeScale);
    // A refused key gives an empty subscription, so the loser cannot remove the entry of the key's
    // first owner.
    if (got.empty()) return {};
    // The manager may go first (the end of the app): then there is nothing left to remove.
    return BackKeySubscription(got, [self = vt::Weak<BackKeyManager>(this), got] {
        if (BackKeyManager* m = self.Get()) m->UnRegister(got);
    });
}

void BackKeyManager::UnRegister(const std::string& key) {
    if (key.empty()) return;
    for (size_t i = Stack.size(); i-- > 0;) {
        if (Stack[i].Key == key) {
            Stack.erase(Stack.begin() + static_cast<long>(i));
            break;
        }
    }
    SetTimeScale();
}

void BackKeyManager::SetTimeScale() {
    if (!Stack.empty()) vt::Time::Get().timeScale = Stack.back().TimeScale;
}

// The pointer leads into the vector, so it must not be kept across a Register or UnRegister.
const BackKeyDelegate* BackKeyManager::GetDelegateFromKey(const std::string& key) const {
    for (const auto& d : Stack)
        if (d.Key == key) return &d;
    return nullptr;
}

void BackKeyManager::HandleBackKey() {
    if (!BackKeyEnable || Stack.empty()) return;
    if (AdVisible() && AdVisible()()) return;
    // Handlers may open or close panels: walk a copy, top first.
    const auto entries = Stack;
    for (size_t i = entries.size(); i-- > 0;) {
        const auto& e = entries[i];
        // True passes the key on to the next handler below; false, or an entry without a function,
        // ends the walk.
        if (!e.Func || !e.Func(e.Key)) break;
    }
}

void BackKeyManager::Update(float, float) {
    // BackKeyEnable guards only HandleBackKey, so PanelKeys gets the keys even while it is off.
    PanelKeys::Instance().Handle(vt::Input::Instance().Keys());
    if (vt::Input::Instance().BackKeyReleased()) HandleBackKey();
}

}  // namespace vantile
