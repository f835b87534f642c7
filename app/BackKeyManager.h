#pragma once
// The stack of back-key handlers: the device's back key goes to the top entry; an entry that
// answers true passes it on to the one below. The table sits at the bottom, each open panel on
// top of it, so the back key closes the topmost panel.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoInstance.h"
#include "engine/core/Subscription.h"

namespace vantile {

struct BackKeyDelegate {
    std::function<bool(const std::string&)> Func;  // true: pass the key on
    bool IsPop = false;
    std::string Key;
    float TimeScale = 1;
};

// An entry of the stack held by its owner: removed when the handle goes. Inactive, with an empty
// key, when the registration was refused.
class BackKeySubscription : public vt::Subscription {
public:
    BackKeySubscription() = default;
    const std::string& Key() const { return key_; }

private:
    friend class BackKeyManager;
    BackKeySubscription(std::string key, std::function<void()> undo)
        : vt::Subscription(std::move(undo)), key_(std::move(key)) {}
    std::string key_;
};

class BackKeyManager : public vt::MonoPermanentInstance<BackKeyManager> {
public:
    // The manager, made on a surviving node when absent.
    static BackKeyManager& Init();

    bool BackKeyEnable = true;
    int identity = 0;
    std::vector<BackKeyDelegate> Stack;

    // Puts a handler on top and returns its key ("DefaultName<n>" for an empty key). A key that
    // is already in the stack is refused: the error is logged, nothing is registered, and the
    // empty text is returned so the caller stops.
    std::string Register(std::string key, std::function<bool(const std::string&)> func, bool ispop = false,
                         float timeScale = 1);
    // Register whose entry is held by the returned handle and unregistered when it goes.
    [[nodiscard]] BackKeySubscription Subscribe(std::string key, std::function<bool(const std::string&)> func,
                                                bool ispop = false, float timeScale = 1);
    void UnRegister(const std::string& key);
    void SetTimeScale();
    const BackKeyDelegate* GetDelegateFromKey(const std::string& key) const;
    bool Contains(const std::string& key) const { return GetDelegateFromKey(key) != nullptr; }

    // A full-screen advertisement being shown blocks the back key.
    static void SetAdVisibleCheck(std::function<bool()> check);

    // Handles one back-key release now (the frame update calls it when the key was released).
    void HandleBackKey();

protected:
    void Update(float dt, float unscaledDt) override;
};

}  // namespace vantile
