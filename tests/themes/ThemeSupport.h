#pragma once
// The theme content built once for the test program, served from a copy on 127.0.0.1 by the
// content server, and a theme manager started on a fresh data folder as the game starts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AppConfig.h"
#include "app/MoreGameManager.h"
#include "engine/core/Node.h"
#include "engine/net/WebClient.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/ContentHost.h"
#include "tests/support/Headless.h"
#include "themes/ContentServer.h"
#include "themes/ThemeContent.h"
#include "themes/ThemeManager.h"

namespace vantile::testsupport {

namespace fs = std::filesystem;

// The six themes' files: each theme's portrait and landscape background and card package.
inline std::vector<std::pair<std::string, std::string>> ThemeFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const ThemeItem& item : ThemeCatalogue().ThemeItemList) {
        files.push_back({"bg", item.PortraitFile()});
        files.push_back({"bg", item.LandscapeFile()});
        files.push_back({"2021/ab", item.ABName});
    }
    return files;
}

class ThemeTest : public ContentHostTest {
protected:
    ThemeTest() : ContentHostTest(BuiltThemeContent()) {}
    ~ThemeTest() override {
        if (manager) manager->FinishSaves();
        vt::WebClient::Instance().Shutdown();
        if (manager) vt::Node::DestroyImmediate(manager->GetNode());
        ThemeManager::ResetInstance();
    }

    // A start of the game: the manager made and started, as the loading page does.
    void Start() {
        if (manager) Quit();
        manager = &ThemeManager::Create();
        manager->Init();
    }
    // The end of a run: the manager goes, the records and preferences are read again.
    void Quit() {
        manager->FinishSaves();
        vt::WebClient::Instance().Shutdown();
        vt::Node::DestroyImmediate(manager->GetNode());
        manager = nullptr;
        ThemeManager::ResetInstance();
        store.Restart();
    }
    bool Idle() const {
        return !manager->Downloading() && !manager->ThumbnailDownloading() &&
               vt::WebClient::Instance().PendingCount() == 0;
    }
    // Frames until the manager has nothing left to do (a few frames more, for flags set late).
    void RunUntilIdle(int maxFrames = 3000) {
        int quiet = 0;
        for (int i = 0; i < maxFrames && quiet < 5; ++i) {
            Frame();
            quiet = Idle() ? quiet + 1 : 0;
            if (!Idle()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(Idle());
    }
    bool Cached(const std::string& folder, const std::string& file) const {
        return fs::is_regular_file(data + "/" + folder + "/" + file);
    }
    void WriteHostCatalogue(const ThemeConfig& config) {
        const std::string text = ReverseText(config.ToXml());
        std::ofstream(root + "/Android/ssf/themeconfig", std::ios::binary | std::ios::trunc) << text;
    }

    ThemeManager* manager = nullptr;
};

}  // namespace vantile::testsupport
