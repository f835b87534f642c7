#pragma once
// A headless engine with the main scene's table built and nothing stored: the common ground of
// the table's benchmarks.
#include <memory>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "table/NewGamePage.h"
#include "table/TableScene.h"

namespace vantile::bench {

struct TableRig {
    std::unique_ptr<vt::Engine> engine;
    NewGamePage* table = nullptr;

    TableRig() {
        vt::EngineOptions o;
        o.headless = true;
        o.assetsDir = VANTILE_TEST_ASSETS;
        engine = std::make_unique<vt::Engine>(o);
        engine->Start();
        engine->GetWorld().Scenes().Register("Bench", [](vt::Scene&) {});
        engine->GetWorld().Scenes().Load("Bench");
        PhoneScreenChange::ResetStatics();
        AppGameRoot::Create();
        BackKeyManager::Init();
        vt::Node::Create("PhoneScreenChange")->AddComponent<PhoneScreenChange>();
        RegisterTableTemplates();
        PlayerData::Instance().NotFirstGame = true;
        table = BuildTableScene();
        engine->Step(30);
    }
    ~TableRig() {
        engine.reset();
        PhoneScreenChange::ResetStatics();
    }
    TableRig(const TableRig&) = delete;
    TableRig& operator=(const TableRig&) = delete;

    // Deals a number and waits until it can be played.
    void DealAndWait(int deal) {
        table->StartChosenGame(deal);
        for (int i = 0; i < 300 && GameData::Instance().state != GameState::Playing; ++i) engine->Step();
    }
    // Removes every card, as a new game does, and runs a frame so the engine lets go of them.
    void Clear() {
        table->ClearLists();
        engine->Step();
    }
};

}  // namespace vantile::bench
