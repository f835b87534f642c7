/*
 * Sets up a table for headless use, on an engine of its own or on one passed in, and takes it down
 * again. Both constructors meet in SetUp, which resets shared state, creates the objects the table
 * relies on and, if asked, builds it. DealAndWait and Clear use the table pointer unchecked, so
 * Build has to come first.
 */
#include "table/TableRig.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "table/NewGamePage.h"
#include "table/TableScene.h"
#include "table/TableServices.h"

namespace vantile {

TableRig::TableRig(const TableRigOptions& options) {
    vt::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.width = options.width;
    engineOptions.height = options.height;
    engineOptions.assetsDir = options.assetsDir;
    ownEngine_ = std::make_unique<vt::Engine>(engineOptions);
    engine = ownEngine_.get();
    if (!engine->Start()) return;
    engine->GetWorld().Scenes().Register(options.sceneName, [](vt::Scene&) {});
    engine->GetWorld().Scenes().Load(options.sceneName);
    SetUp(options);
}

TableRig::TableRig(vt::Engine& onEngine, const TableRigOptions& options) : engine(&onEngine) {
    SetUp(options);
}

void TableRig::SetUp(const TableRigOptions& options) {
    if (!options.storeBelow.empty()) OpenStore(options.storeBelow);
    // These statics outlive a rig, so values from an earlier one would otherwise carry over.
    PhoneScreenChange::ResetStatics();
    TableServices::Reset();
    AppGameRoot::Create();
    BackKeyManager::Init();
    vt::Node::Create("PhoneScreenChange")->AddComponent<PhoneScreenChange>();
    RegisterTableTemplates();
    PlayerData::Instance().NotFirstGame = options.returningPlayer;
    CommonSetting::Instance().LeftHand = options.leftHand;
    setUp_ = true;
    if (options.build) Build();
}

// The records read so far stay: only what is written from now on goes to the new folder.
void TableRig::OpenStore(const std::string& below) {
    std::string pattern = (std::filesystem::path(below) / "vantile-table-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the pattern then holds the real folder name. On
    // failure storeDir_ stays empty and the destructor has nothing to remove.
    if (!::mkdtemp(pattern.data())) {
        vt::Log::Error("table rig: no store folder below " + below + "; nothing is stored");
        return;
    }
    storeDir_ = pattern;
    vt::Prefs::Open(storeDir_ + "/prefs");
}

TableRig::~TableRig() {
    if (setUp_) {
        PhoneScreenChange::ResetStatics();
        TableServices::Reset();
    }
    // The engine goes while the store is still open; does nothing when the engine was passed in.
    ownEngine_.reset();
    if (storeDir_.empty()) return;
    PlayerData::ResetInstance();
    GameData::ResetInstance();
    CommonSetting::ResetInstance();
    vt::Prefs::Close();
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(storeDir_, ec);
}

NewGamePage* TableRig::Build(int frames) {
    table = BuildTableScene();
    engine->Step(frames);
    return table;
}

bool TableRig::DealAndWait(int deal) {
    table->StartChosenGame(deal);
    // Gives up after 300 frames. The state is tested before each step, so a deal already playable
    // costs no frame.
    for (int i = 0; i < 300 && GameData::Instance().state != GameState::Playing; ++i) engine->Step();
    return GameData::Instance().state == GameState::Playing;
}

void TableRig::Clear() {
    table->ClearLists();
    engine->Step();
}

}  // namespace vantile
