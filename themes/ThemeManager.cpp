/*
 * Keeps the theme catalogue, thumbnails, backgrounds and card faces in a device cache and fetches
 * what is missing. Init reads the cached catalogue or requests a new one; its arrival raises flags
 * that Update turns into a check of the files and a queue of downloads, fetched one at a time.
 * Each download is checked and written on a worker thread, and Update runs the follow-up on the
 * main thread. The getters return null while a file is absent and arrange for it to be fetched, so
 * callers ask again later.
 */
#include "themes/ThemeManager.h"

#include <algorithm>
#include <chrono>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "app/MoreGameManager.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/packages/AssetPackage.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/SpriteRegistry.h"

namespace vantile {
namespace {

// Pixels per design unit of the card faces in a package (the table's cards are 96 x 142 units).
constexpr float kFacePixelsPerUnit = 2;

void MarkChecked() {
    vt::Prefs& prefs = vt::Prefs::Instance();
    prefs.SetString(ThemeManager::CheckTimeKey, StampText(DateTime::Now()));
    prefs.Save();
}

// The catalogue with the themes whose names could leave the cache folders taken out (logged).
// Ids stay the positions the server gave, so unlock flags and the chosen theme keep their meaning.
std::optional<ThemeConfig> ParseCatalogue(const std::string& stored, const char* source) {
    if (stored.empty()) return std::nullopt;
    // The stored text is reversed, so reversing it once more gives the XML.
    auto config = ThemeConfig::FromXml(ReverseText(stored));
    if (!config) {
        vt::Log::Error(std::string("theme catalogue from the ") + source + " does not parse");
        return std::nullopt;
    }
    for (size_t i = 0; i < config->ThemeItemList.size(); ++i) {
        ThemeItem& item = config->ThemeItemList[i];
        if (item.Id != static_cast<int>(i)) {
            vt::Log::Warning("theme catalogue: theme " + std::to_string(i) + " says Id " +
                             std::to_string(item.Id) + "; its position counts");
            item.Id = static_cast<int>(i);
        }
        // An unsafe theme keeps its slot, because removing it would shift the positions of those
        // after it. It is kept out of use by the SafeNames checks wherever its files are looked up
        // or queued.
        if (!ThemeManager::SafeNames(item))
            vt::Log::Error("theme catalogue: theme " + std::to_string(i) +
                           " names a file outside its folder (" + vt::AssetPackage::Quoted(item.BgIndex) +
                           ", " + vt::AssetPackage::Quoted(item.ABName) + ", " +
                           vt::AssetPackage::Quoted(item.Thumb) + "); it is skipped");
    }
    return config;
}

}  // namespace

ThemeManager& ThemeManager::Create() {
    if (ThemeManager* t = Instance()) return *t;
    vt::Node* n = vt::Node::Create("ThemeManager");
    return *n->AddComponent<ThemeManager>();
}

std::string ThemeManager::ConfigBaseUrl() { return AppConfig::ConfigBaseUrl(); }

void ThemeManager::Awake() { MonoPermanentInstance::Awake(); }

void ThemeManager::OnDestroy() {
    // The saves still running finish, but nothing new starts and nobody is told.
    closing_ = true;
    // FinishSaves below runs the callbacks of the saves in progress. With the listener emptied
    // they reach nobody, and with closing_ set DownloadResource returns at once, so the queue does
    // not go on.
    OnChosenThemeFiles = nullptr;
    configRequest_.Cancel();
    thumbRequest_.Cancel();
    fileRequest_.Cancel();
    // The callbacks hold this object's pointer, so they have to run before it goes away.
    FinishSaves();
    UnloadBackground();
    ReleaseThemeBg();
    UnloadCardPackage();
    MonoPermanentInstance::OnDestroy();
}

// ---- Names and checks ------------------------------------------------------------------------

bool ThemeManager::SafeFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name.find("..") != std::string::npos)
        return false;
    // The bytes are taken as unsigned so that UTF-8 names pass; as signed values their bytes from
    // 0x80 up would be negative and fall under 0x20. Separators and the colon are refused because
    // the name is joined to a folder.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

// The derived names are checked too, since the suffix counts toward the limit: a BgIndex of 124
// bytes passes, and with ".jpg" it is 128, but "_h.jpg" makes it 130 and the theme is refused.
bool ThemeManager::SafeNames(const ThemeItem& item) {
    return SafeFileName(item.BgIndex) && SafeFileName(item.PortraitFile()) &&
           SafeFileName(item.LandscapeFile()) && SafeFileName(item.ABName) && SafeFileName(item.Thumb);
}

// Opens the bytes only to test them; the package is dropped again and the getters later open the
// stored file. This and UsableJpeg run on a save's worker thread, so they must not rely on the
// manager's members.
bool ThemeManager::UsablePackage(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto package = vt::AssetPackage::FromBytes(bytes, name);
    if (!package) return false;
    if (package->SpriteNames().empty()) {
        vt::Log::Error("theme package " + name + " holds no picture");
        return false;
    }
    return true;
}

bool ThemeManager::UsableJpeg(const std::vector<uint8_t>& bytes, const std::string& name) {
    // The content decides, not the name: an error page or a PNG sent under a .jpg name is refused
    // here.
    if (vt::ImageCodec::Detect(bytes.data(), bytes.size()) != vt::ImageFormat::Jpeg) {
        vt::Log::Error("theme background " + name + " is not a JPEG picture");
        return false;
    }
    // The decoder refuses a cut-short file too.
    return vt::ImageCodec::Decode(bytes, name).has_value();
}

// ---- Start and the catalogue -------------------------------------------------------------------

void ThemeManager::Init() {
    downloadList.clear();
    CommonSetting& settings = CommonSetting::Instance();
    // The flag makes this a one-time step; the loop covers the 17 names "0" to "16".
    if (!settings.VersionTheme203) {
        MoreGameManager::DeleteCacheFile("ThemeBgAB");
        for (int i = 0; i <= 16; ++i) MoreGameManager::DeleteCacheFile(std::to_string(i), "ab");
        settings.VersionTheme203 = true;
        vt::Log::Info("themes: the earlier scheme's cache files are deleted");
    }
    CheckLoadNetConfig();
}

// A fetch is due when no check time is stored, when it does not read, or once CheckDays have
// passed: with 15 days, a check on day 0 at 10:00 holds until day 15 at 10:00. A readable cached
// catalogue is put to use at once, even when a fetch is also due.
void ThemeManager::CheckLoadNetConfig() {
    vt::Prefs& prefs = vt::Prefs::Instance();
    bool needed = true;
    if (prefs.HasKey(CheckTimeKey)) {
        if (auto last = ParseStampText(prefs.GetString(CheckTimeKey)))
            needed = !(DateTime::Now() < last->AddDays(CheckDays));
        else
            vt::Log::Warning("themes: the last catalogue time does not read; the catalogue is fetched");
    }
    const std::string cached = MoreGameManager::LoadTxtFile(ConfigCacheFile);
    // A recent check is no reason to go without a catalogue: without the cache file the themes
    // would stay away until the 15 days are over.
    if (cached.empty() && !needed) {
        vt::Log::Info("themes: no cached catalogue; it is fetched");
        needed = true;
    }
    if (!cached.empty()) {
        auto config = ParseCatalogue(cached, "cache");
        if (!config) {
            // Without the stored time the next start fetches again, should the download begun here
            // fail.
            prefs.DeleteKey(CheckTimeKey);
            prefs.Save();
            LoadNetConfig();
            return;
        }
        currenConfig = std::move(config);
        checkLocalResource = true;
    }
    if (needed) LoadNetConfig();
}

void ThemeManager::LoadNetConfig() {
    if (AppConfig::WebHost().empty()) {
        vt::Log::Info("themes: no web host; the catalogue is not fetched");
        return;
    }
    // The changing query value keeps a cache on the way from answering with an older copy.
    const std::string url =
        ConfigBaseUrl() + "/ssf/themeconfig?t=" + std::to_string(vt::Random::Range(1, 100));
    vt::WebRequest request;
    request.url = url;
    request.timeoutSeconds = ConfigTimeoutSeconds;
    // 4 << 20 is 4,194,304 bytes, the largest catalogue accepted.
    request.maxBodyBytes = 4u << 20;
    configRequest_ =
        vt::WebClient::Instance().Get(request, [this](const vt::WebResponse& r) { OnConfigLoaded(r); });
}

void ThemeManager::OnConfigLoaded(const vt::WebResponse& r) {
    // Emptied first, so that whatever catalogue is set further down comes from this answer or,
    // failing that, from the cache file.
    currenConfig.reset();
    if (r.ok) {
        MarkChecked();
        const std::string text = r.Text();
        currenConfig = ParseCatalogue(text, "web host");
        // Only a catalogue that reads replaces the cached one.
        if (currenConfig) MoreGameManager::SaveTxtFile(ConfigCacheFile, text);
    } else {
        vt::Log::Error("themes: the catalogue download failed: " + r.error);
    }
    if (currenConfig) {
        // A missing key reads as -1, so even a catalogue of version 0 counts as new. The version
        // is stored only after the thumbnail package has been saved; a failed package thus leaves
        // the old number and is tried again with the next catalogue.
        const int stored = vt::Prefs::Instance().HasKey(ConfigVersionKey)
                               ? vt::Prefs::Instance().GetInt(ConfigVersionKey, -1)
                               : -1;
        if (currenConfig->ThemeBgVersion != stored && !loadThemeing) LoadThemeBgFromNet();
        checkLocalResource = true;
        return;
    }
    currenConfig = ParseCatalogue(MoreGameManager::LoadTxtFile(ConfigCacheFile), "cache");
    if (currenConfig) checkLocalResource = true;
}

std::string ThemeManager::FileUrl(const std::string& relative, int maxRandom) const {
    return ConfigBaseUrl() + "/ssf/" + relative + "?t=" + std::to_string(vt::Random::Range(1, maxRandom + 1));
}

// ---- Thumbnails ----------------------------------------------------------------------------------

void ThemeManager::LoadThemeBgFromNet() {
    // loadThemeing stays set from the request until the save's callback, so one thumbnail download
    // runs at a time.
    if (loadThemeing || AppConfig::WebHost().empty()) return;
    loadThemeing = true;
    thumbRequest_ = vt::WebClient::Instance().Get(vt::WebRequest{FileUrl(thumbFolder, 99)},
                                                  [this](const vt::WebResponse& r) { OnThemeBgLoaded(r); });
}

void ThemeManager::OnThemeBgLoaded(const vt::WebResponse& r) {
    // The retry is left to the next Update through canTryDownload. Counting from 0 with a maximum
    // of 3, the first and second failures each ask for another try and the third does not.
    auto failed = [this] {
        ReleaseThemeBg();
        ++trydownload;
        if (trydownload < TryDownloadMaxCount) canTryDownload = true;
        loadThemeing = false;
    };
    if (!r.ok) {
        vt::Log::Error("themes: the thumbnail package download failed: " + r.error);
        failed();
        return;
    }
    // Read before the save starts, because another catalogue can arrive while the worker is busy
    // and this package's number would then be lost.
    const int version = currenConfig ? currenConfig->ThemeBgVersion : -1;
    StartSave(r.body, "", ThumbCacheFile, true, [this, version, failed](bool saved) {
        if (!saved) {
            failed();
            return;
        }
        MarkChecked();
        // The package opened from the earlier file is dropped, so the next GetThemeBg opens the
        // new one.
        ReleaseThemeBg();
        vt::Prefs::Instance().SetInt(ConfigVersionKey, version);
        vt::Prefs::Instance().Save();
        loadThemeing = false;
    });
}

void ThemeManager::ReleaseThemeBg() {
    if (ThemeBgPackage) ThemeBgPackage->Unload();
    ThemeBgPackage.reset();
    // Cleared along with the package, because GetThemeBg loads the sprites only when this map is
    // empty.
    ThemeBgDic.clear();
}

vt::SpritePtr ThemeManager::GetThemeBg(const std::string& name) {
    if (!ThemeBgPackage) {
        if (!MoreGameManager::ExistFile(ThumbCacheFile)) {
            LoadThemeBgFromNet();
            return nullptr;
        }
        ThemeBgPackage = vt::AssetPackage::FromFile(MoreGameManager::GetPath(ThumbCacheFile));
        if (!ThemeBgPackage) {
            // A damaged file is fetched again rather than tried at every request.
            vt::Log::Error("themes: the cached thumbnail package does not open; it is fetched again");
            MoreGameManager::DeleteCacheFile(ThumbCacheFile);
            LoadThemeBgFromNet();
            return nullptr;
        }
    }
    // Thumbnails are drawn at two pixels a unit: 300 x 200 units.
    if (ThemeBgDic.empty()) ThemeBgDic = ThemeBgPackage->LoadAllSprites(2);
    auto it = ThemeBgDic.find(name);
    return it == ThemeBgDic.end() ? nullptr : it->second;
}

// ---- Backgrounds ---------------------------------------------------------------------------------

vt::SpritePtr ThemeManager::GetBackground(int index) {
    // Orientation 2 gives the portrait picture, 3 and above the landscape one.
    return GetBackground(index, PhoneScreenChange::DeviceOrientation > 2);
}

vt::SpritePtr ThemeManager::GetBackground(int index, bool landscape) {
    if (!currenConfig || index < 0 || index >= static_cast<int>(currenConfig->ThemeItemList.size()))
        return nullptr;
    const ThemeItem& item = currenConfig->ThemeItemList[static_cast<size_t>(index)];
    if (!SafeNames(item)) return nullptr;
    // Both pictures are required although one is shown, so a turn of the device does not meet a
    // missing file.
    if (!MoreGameManager::ExistFile(item.PortraitFile(), bgFolder) ||
        !MoreGameManager::ExistFile(item.LandscapeFile(), bgFolder)) {
        CheckResourceLoad(&item, true);
        return nullptr;
    }
    // The old picture is released before the new one is decoded, which avoids holding two in
    // memory. A sprite returned by an earlier call is therefore empty from here on, even if the
    // new file fails to decode.
    UnloadBackground();
    const std::string file = landscape ? item.LandscapeFile() : item.PortraitFile();
    auto bytes = MoreGameManager::LoadDataFile(file, bgFolder);
    std::optional<vt::Bitmap> image;
    if (bytes) image = vt::ImageCodec::Decode(*bytes, file);
    if (!image) {
        vt::Log::Error("themes: the background " + file + " does not decode; it is fetched again");
        // The damaged file has to go first: CheckResourceLoad queues only files that do not exist.
        MoreGameManager::DeleteCacheFile(file, bgFolder);
        CheckResourceLoad(&item, true);
        return nullptr;
    }
    auto sprite = vt::SpriteRegistry::MakeSprite(*image, 1, {}, file);
    background2D = sprite;
    return sprite;
}

void ThemeManager::UnloadBackground() {
    if (!background2D) return;
    // Holders keep an empty sprite rather than the picture's memory.
    const_cast<vt::Sprite&>(*background2D).Release();
    background2D.reset();
}

// ---- Files on the device and the queue ---------------------------------------------------------

bool ThemeManager::CheckResourceLoad(const ThemeItem* item, bool defaultDownload) {
    if (!item) return true;
    if (!SafeNames(*item)) return false;
    bool background = true;
    for (const std::string& file : {item->PortraitFile(), item->LandscapeFile()}) {
        if (MoreGameManager::ExistFile(file, bgFolder)) continue;
        background = false;
        if (defaultDownload) AddDownLoadPath(std::string(bgFolder) + "\\" + file);
    }
    if (defaultDownload) checkDownloadResource = true;
    const bool package = MoreGameManager::ExistFile(item->ABName, abFolder);
    if (!package && defaultDownload) AddDownLoadPath(std::string(abFolder) + "\\" + item->ABName);
    return background && package;
}

float ThemeManager::ThemeProgress(const ThemeItem& item) const {
    if (!SafeNames(item)) return 0;
    // Each file present counts one third: both backgrounds without the face package give 2/3.
    int have = 0;
    have += MoreGameManager::ExistFile(item.PortraitFile(), bgFolder);
    have += MoreGameManager::ExistFile(item.LandscapeFile(), bgFolder);
    have += MoreGameManager::ExistFile(item.ABName, abFolder);
    return static_cast<float>(have) / 3.f;
}

void ThemeManager::AddDownLoadPath(const std::string& entry) {
    // The entry being fetched stays at the front until it is dealt with, so asking for it
    // meanwhile does not queue it twice.
    if (std::find(downloadList.begin(), downloadList.end(), entry) == downloadList.end())
        downloadList.push_back(entry);
}

void ThemeManager::CheckResourceLoad() {
    if (!currenConfig || currenConfig->ThemeItemList.empty()) return;
    auto& unlocks = CommonSetting::Instance().ThemeUnlockList;
    // The unlock list is padded with false up to the catalogue's length and is not cut: 5 flags
    // and 8 themes gain 3 locked entries, while a shorter catalogue leaves the surplus flags
    // alone.
    if (!unlocks) unlocks.emplace();
    while (unlocks->size() < currenConfig->ThemeItemList.size()) unlocks->push_back(false);
    for (const ThemeItem& item : currenConfig->ThemeItemList) CheckResourceLoad(&item, true);
    checkDownloadResource = true;
}

void ThemeManager::StartDownloadResource() {
    // Without a host the queue waits for the next start.
    if (AppConfig::WebHost().empty()) return;
    // startDownload is set while the chain of downloads runs. Entries added then are reached by
    // that chain, so a second one must not start.
    if (!downloadList.empty() && !startDownload) DownloadResource();
}

void ThemeManager::DownloadResource() {
    if (closing_) return;
    startDownload = true;
    if (downloadList.empty()) {
        startDownload = false;
        return;
    }
    // Only a copy is turned into URL form; the queue keeps the backslash that OnResourceLoaded
    // splits at.
    std::string relative = downloadList.front();
    std::replace(relative.begin(), relative.end(), '\\', '/');
    fileRequest_ = vt::WebClient::Instance().Get(vt::WebRequest{FileUrl(relative, 9999)},
                                                 [this](const vt::WebResponse& r) { OnResourceLoaded(r); });
}

void ThemeManager::OnResourceLoaded(const vt::WebResponse& r) {
    const std::string entry = downloadList.front();
    // Drops the front entry whether it succeeded or not, so one bad file does not block the rest;
    // a failed file is queued again when a later check finds it missing. After a good download
    // this runs in the save's callback, so the next request waits for the write.
    auto next = [this] {
        if (!downloadList.empty()) downloadList.erase(downloadList.begin());
        if (downloadList.empty())
            startDownload = false;
        else
            DownloadResource();
    };
    if (!r.ok) {
        vt::Log::Error("themes: the download of " + entry + " failed: " + r.error);
        next();
        return;
    }
    // The last backslash is the separator, since SafeFileName refuses one inside a file name.
    const size_t cut = entry.rfind('\\');
    const std::string folder = entry.substr(0, cut), file = entry.substr(cut + 1);
    StartSave(r.body, folder, file, folder == abFolder, [this, next, folder, file](bool saved) {
        // The chosen theme is looked up when the save ends, so a choice made during the download
        // counts.
        if (saved && BelongsToChosenTheme(folder, file)) {
            // A package that failed to load earlier is tried again now.
            if (folder == abFolder) ResetCardPackage();
            if (OnChosenThemeFiles) OnChosenThemeFiles();
        }
        next();
    });
}

bool ThemeManager::BelongsToChosenTheme(const std::string& folder, const std::string& file) const {
    const int index = CommonSetting::Instance().ThemeIndex;
    if (!currenConfig || index < 0 || index >= static_cast<int>(currenConfig->ThemeItemList.size()))
        return false;
    const ThemeItem& item = currenConfig->ThemeItemList[static_cast<size_t>(index)];
    if (folder == abFolder) return file == item.ABName;
    // Any folder other than abFolder is taken as holding backgrounds.
    return file == item.PortraitFile() || file == item.LandscapeFile();
}

// ---- Saving off the main thread ------------------------------------------------------------------

void ThemeManager::StartSave(std::vector<uint8_t> body, std::string folder, std::string file, bool package,
                             std::function<void(bool)> then) {
    // The folder is made here, on the main thread; the check and the write are the slow part.
    MoreGameManager::GetPath(file, folder);
    SaveJob job;
    job.then = std::move(then);
    // The async policy is needed: a deferred task would not report ready to the zero wait in
    // PollSaves and its callback would not come. The lambda owns the body and copies of the names
    // and holds no pointer to the manager.
    job.done = std::async(std::launch::async, [body = std::move(body), folder, file, package] {
        const bool usable = package ? UsablePackage(body, file) : UsableJpeg(body, file);
        if (!usable) {
            vt::Log::Error("themes: the download of " + file + " is not usable; it is not kept");
            // An older file of the same name is removed as well, so the theme then counts as
            // incomplete.
            MoreGameManager::DeleteCacheFile(file, folder);
            return false;
        }
        return MoreGameManager::SaveDataFile(file, body, folder);
    });
    // The future must be kept, because destroying one from std::async blocks until its task is
    // done.
    saves_.push_back(std::move(job));
}

void ThemeManager::PollSaves() {
    for (size_t i = 0; i < saves_.size();) {
        if (saves_[i].done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        // The job is moved out and erased before its callback runs, since the callback can lead to
        // a new save that grows the vector. The index stays put after the erase: when the second
        // of three jobs is ready, the third slides into its place and is looked at next.
        SaveJob job = std::move(saves_[i]);
        saves_.erase(saves_.begin() + static_cast<std::ptrdiff_t>(i));
        job.then(job.done.get());
    }
}

void ThemeManager::FinishSaves() {
    // With each job waited for, the poll below finds them ready and runs their callbacks on the
    // calling thread.
    for (SaveJob& job : saves_) job.done.wait();
    PollSaves();
}

// ---- Card faces ------------------------------------------------------------------------------------

bool ThemeManager::LoadCardPackageFromFile() {
    // The package comes from the ThemeIndex in the settings, so a new choice must be stored there
    // before InitCardPackage is called. An index of -1 stands for no chosen theme and ends here
    // without a download.
    const CommonSetting& settings = CommonSetting::Instance();
    if (currentThemeIndex == -1) currentThemeIndex = settings.ThemeIndex;
    if (currentThemeIndex == -1) return false;
    const int index = settings.ThemeIndex;
    if (!currenConfig || index < 0 || index >= static_cast<int>(currenConfig->ThemeItemList.size()))
        return false;
    const ThemeItem& item = currenConfig->ThemeItemList[static_cast<size_t>(index)];
    if (!SafeNames(item)) return false;
    if (!MoreGameManager::ExistFile(item.ABName, abFolder)) {
        AddDownLoadPath(std::string(abFolder) + "\\" + item.ABName);
        StartDownloadResource();
        return false;
    }
    CardPackage = vt::AssetPackage::FromFile(MoreGameManager::GetPath(item.ABName, abFolder));
    if (!CardPackage) {
        vt::Log::Error("themes: the card package " + item.ABName + " does not open; it is fetched again");
        // Deleted so that the next attempt sees a missing file and not the same damaged one.
        MoreGameManager::DeleteCacheFile(item.ABName, abFolder);
        AddDownLoadPath(std::string(abFolder) + "\\" + item.ABName);
        StartDownloadResource();
        return false;
    }
    return true;
}

void ThemeManager::InitCardPackage(int index) {
    if (index == currentThemeIndex && CardPackage) return;
    UnloadCardPackage();
    if (!LoadCardPackageFromFile()) {
        // Tried again at the next request, once the file may have arrived.
        currentThemeIndex = -1;
        return;
    }
    currentThemeIndex = index;
    // The sprites are loaded together; at two pixels a unit a face 192 pixels wide measures 96
    // units.
    cardInfoDic = CardPackage->LoadAllSprites(kFacePixelsPerUnit);
}

void ThemeManager::UnloadCardPackage() {
    if (CardPackage) CardPackage->Unload();
    CardPackage.reset();
    cardInfoDic.clear();
}

vt::SpritePtr ThemeManager::GetCardFace(const std::string& name) {
    // Without a package each request tries again, which also puts a dropped download back in the
    // queue. Until the file has arrived the map is empty and the answer is null.
    if (!CardPackage) InitCardPackage(CommonSetting::Instance().ThemeIndex);
    auto it = cardInfoDic.find(name);
    return it == cardInfoDic.end() ? nullptr : it->second;
}

// ---- Per frame ---------------------------------------------------------------------------------------

void ThemeManager::Update(float, float) {
    // Headless runs wait for the saves as they wait for the web answers, so a run gives the same
    // frames however busy the machine is.
    if (!saves_.empty()) {
        if (vt::Platform::Instance().headless)
            FinishSaves();
        else
            PollSaves();
    }
    // The order lets one frame carry the work through: finished saves come first, this check fills
    // the queue and raises checkDownloadResource, and the next block starts the queue. Each flag
    // is lowered before its call, so a request raised during the call is not lost.
    if (checkLocalResource) {
        checkLocalResource = false;
        CheckResourceLoad();
    }
    if (checkDownloadResource) {
        checkDownloadResource = false;
        // When a download is already running, its chain gets to the new entries by itself.
        if (!startDownload) StartDownloadResource();
    }
    if (canTryDownload) {
        canTryDownload = false;
        if (!loadThemeing) LoadThemeBgFromNet();
    }
}

}  // namespace vantile
