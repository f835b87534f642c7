#pragma once
// Downloadable themes: the catalogue from the web host, every theme's files downloaded in the
// background into the data folder, and the sprites handed out to the table and the pickers (a
// theme's card faces by name, its background for the current orientation, the thumbnails).
//
// All calls are on the main thread. Transfers run inside the engine's web client, which the frame
// loop polls without waiting; their completions arrive in a later frame. Names from the catalogue
// never decide a path outside the cache folders: a theme naming a file unsafely is left out.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoInstance.h"
#include "engine/net/WebClient.h"
#include "engine/resources/Sprite.h"
#include "themes/ThemeConfig.h"

namespace vt {
class AssetPackage;
}

namespace vantile {

class ThemeManager : public vt::MonoPermanentInstance<ThemeManager> {
public:
    static constexpr int TryDownloadMaxCount = 5;
    static constexpr double ConfigTimeoutSeconds = 20;
    static constexpr int CheckDays = 15;
    static constexpr const char* bgFolder = "bg";
    static constexpr const char* thumbFolder = "2021/thumb";
    static constexpr const char* abFolder = "2021/ab";
    static constexpr const char* ConfigCacheFile = "ThemeConfig";
    static constexpr const char* ThumbCacheFile = "ThemeBgAB2021";
    static constexpr const char* CheckTimeKey = "ThemeCheckVersionTime";
    static constexpr const char* ConfigVersionKey = "ThemeConfigVersion";

    // The manager, made on first use on a node that survives scene loads (Instance() finds it).
    static ThemeManager& Create();
    // The web host's base ("WebHost" setting + "/Android").
    static std::string ConfigBaseUrl();

    // Start-up: the empty queue, the old scheme's clean-up, the catalogue check.
    void Init();

    // The catalogue in force, or none.
    const ThemeConfig* CurrenConfig() const { return currenConfig ? &*currenConfig : nullptr; }

    // The thumbnail sprite of that name, or none (a missing package file starts its download).
    vt::SpritePtr GetThemeBg(const std::string& name);
    // Theme `index`'s background for the current orientation, or none (missing files queued).
    vt::SpritePtr GetBackground(int index);
    vt::SpritePtr GetBackground(int index, bool landscape);
    void UnloadBackground();

    void InitCardPackage(int index);
    void UnloadCardPackage();
    void ResetCardPackage() { currentThemeIndex = -1; }
    // The current theme's face of that name ("Spade1" ... "Diamond13"), or none.
    vt::SpritePtr GetCardFace(const std::string& name);

    // Whether the theme's three files are on the device; with defaultDownload also queues the
    // missing ones and starts the downloader at the next frame. A theme whose names are unsafe
    // has no files: false, nothing queued.
    bool CheckResourceLoad(const ThemeItem* item, bool defaultDownload);
    // Scans the whole catalogue (extends ThemeUnlockList, queues every missing file).
    void CheckResourceLoad();
    void StartDownloadResource();

    // Called when a file of the chosen theme (CommonSetting.ThemeIndex) has arrived, so the
    // table can show it at once.
    std::function<void()> OnChosenThemeFiles;

    // For the pickers and tests.
    bool Downloading() const { return startDownload; }
    bool ThumbnailDownloading() const { return loadThemeing; }
    const std::vector<std::string>& DownloadList() const { return downloadList; }
    int CurrentThemeIndex() const { return currentThemeIndex; }
    // Share (0..1) of the theme's files on the device; the picker's progress.
    float ThemeProgress(const ThemeItem& item) const;
    // Whether every name of the theme stays inside the cache folders.
    static bool SafeNames(const ThemeItem& item);
    static bool SafeFileName(const std::string& name);
    // Whether the bytes are what the table can use: a package with pictures, or a whole JPEG.
    static bool UsablePackage(const std::vector<uint8_t>& bytes, const std::string& name);
    static bool UsableJpeg(const std::vector<uint8_t>& bytes, const std::string& name);
    // Waits for the background saves (tests, shutdown).
    void FinishSaves();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(float dt, float unscaledDt) override;

private:
    void CheckLoadNetConfig();
    void LoadNetConfig();
    void OnConfigLoaded(const vt::WebResponse& r);
    void LoadThemeBgFromNet();
    void OnThemeBgLoaded(const vt::WebResponse& r);
    void ReleaseThemeBg();
    void AddDownLoadPath(const std::string& entry);
    void DownloadResource();
    void OnResourceLoaded(const vt::WebResponse& r);
    bool LoadCardPackageFromFile();
    bool BelongsToChosenTheme(const std::string& folder, const std::string& file) const;
    std::string FileUrl(const std::string& relative, int maxRandom) const;

    std::optional<ThemeConfig> currenConfig;
    std::vector<std::string> downloadList;
    bool startDownload = false;
    bool checkLocalResource = false;
    bool checkDownloadResource = false;
    bool loadThemeing = false;
    int trydownload = 0;
    bool canTryDownload = false;

    std::unique_ptr<vt::AssetPackage> ThemeBgPackage;
    std::map<std::string, vt::SpritePtr> ThemeBgDic;
    vt::SpritePtr background2D;
    std::unique_ptr<vt::AssetPackage> CardPackage;
    std::map<std::string, vt::SpritePtr> cardInfoDic;
    int currentThemeIndex = -1;

    // A download's check and save run off the main thread; the frame polls for the answer.
    struct SaveJob {
        std::future<bool> done;
        std::function<void(bool saved)> then;
    };
    void StartSave(std::vector<uint8_t> body, std::string folder, std::string file, bool package,
                   std::function<void(bool)> then);
    void PollSaves();
    std::vector<SaveJob> saves_;
    bool closing_ = false;

    vt::WebRequestHandle configRequest_, thumbRequest_, fileRequest_;
};

}  // namespace vantile
