#pragma once
// A headless world with the root, the back key, the orientation watcher, the economy's
// templates, a store on disk and the analytics file in the same temporary folder; the
// advertising is whatever the test plugs into the root's hooks.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ads/CmpAlertPanel.h"
#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/PlatformSdk.h"
#include "device/PhoneScreenChange.h"
#include "economy/Economy.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Templates.h"
#include "table/TableServices.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Headless.h"

namespace vantile::testsupport {

struct LoggedEvent {
    std::string name;
    std::map<std::string, int> params;
};

class EconomyTest : public vt::test::HeadlessTest {
protected:
    EconomyTest() {
        PhoneScreenChange::ResetStatics();
        AppGameRoot::ServiceHooks() = {};
        TableServices::Reset();
        RegisterEconomyContent();
        CmpAlertPanel::RegisterTemplate();
        root = &AppGameRoot::Create();
        root->Init();
        BackKeyManager::Init();
        vt::Node::Create("watcher")->AddComponent<PhoneScreenChange>();
        PlatformSdk::SetIsDebug(false);
        PlatformSdk::Instance().Init(store.Dir());
    }
    ~EconomyTest() override {
        PlatformSdk::Instance().Shutdown();
        AppGameRoot::ServiceHooks() = {};
        TableServices::Reset();
        PhoneScreenChange::ResetStatics();
    }

    // The advertising as the root sees it: a video is ready or not; shown ones are counted.
    void PlugAds(bool ready) {
        videoReady = ready;
        auto& h = AppGameRoot::ServiceHooks();
        h.rewardVideoReady = [this] { return videoReady; };
        h.showRewardVideo = [this](DataPlace place) {
            shownPlaces.push_back(place);
            return videoReady;
        };
    }

    std::vector<LoggedEvent> Events() const {
        std::vector<LoggedEvent> out;
        std::ifstream in(store.Dir() + "/analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded()) continue;
            LoggedEvent e;
            e.name = j.value("name", "");
            for (auto& [k, v] : j["params"].items())
                if (v.is_number_integer()) e.params[k] = v.get<int>();
            out.push_back(e);
        }
        return out;
    }
    std::vector<LoggedEvent> EventsNamed(const std::string& name) const {
        std::vector<LoggedEvent> out;
        for (const LoggedEvent& e : Events())
            if (e.name == name) out.push_back(e);
        return out;
    }

    // An open panel's root of the active scene, or null.
    static vt::Node* Open(const std::string& name) {
        vt::Node* n = vt::World::Get().Scenes().Active()->FindRoot(name);
        return n && !n->IsDestroying() ? n : nullptr;
    }
    template <class T>
    static T* OpenPanel(const std::string& name) {
        vt::Node* n = Open(name);
        return n ? n->GetComponent<T>() : nullptr;
    }

    TempStore store;
    AppGameRoot* root = nullptr;
    bool videoReady = false;
    std::vector<DataPlace> shownPlaces;
};

}  // namespace vantile::testsupport
