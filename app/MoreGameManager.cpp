/*
 * Keeps a list and a package from the web host on disk and in memory, and picks games to promote
 * from them. CheckLoadNetConfig chooses between the cached files and a download; answers arrive in
 * OnConfigLoaded and OnPackageLoaded, and when they succeed the path ends in GetMoreGameItemList.
 * That step needs both the configuration and the package, so while the list it builds is empty,
 * picks and panels fall back to the built-in pair. A failed package download raises a flag that
 * Update turns into another try. The static file functions hold the cache underneath.
 */
#include "app/MoreGameManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "device/AppGameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Singletons.h"
#include "engine/packages/AssetPackage.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/SpriteRegistry.h"
#include "localisation/LanguageService.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// A local static is built on first use, so it is ready even when another static's initialisation
// asks for it.
std::string& DataPathOverride() {
    static std::string path;
    return path;
}

// Joins text only and leaves the disk alone, so checks, loads and deletes can ask about a file
// without making its folder.
std::string PathOf(const std::string& filename, const std::string& folder) {
    std::string path = MoreGameManager::SaveDataPath() + "/";
    if (!folder.empty()) path += folder + "/";
    return path + filename;
}

void Fail(const std::string& what, const std::string& path, const std::string& why) {
    vt::Log::Error("cache file: cannot " + what + " " + path + ": " + why);
}

}  // namespace

std::string MoreGameManager::SaveDataPath() {
    if (!DataPathOverride().empty()) return DataPathOverride();
    return vt::Platform::Instance().dataDir;
}

void MoreGameManager::SetSaveDataPath(std::string path) { DataPathOverride() = std::move(path); }

// Makes the folder as a side effect, which SaveDataFile needs. If that fails, the error is logged
// and the path is still returned, so the caller meets the failure when it opens the file.
std::string MoreGameManager::GetPath(const std::string& filename, const std::string& folder) {
    const std::string path = PathOf(filename, folder);
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) Fail("make the folder of", path, ec.message());
    }
    return path;
}

bool MoreGameManager::ExistFile(const std::string& filename, const std::string& folder) {
    std::error_code ec;
    return fs::is_regular_file(PathOf(filename, folder), ec);
}

bool MoreGameManager::SaveTxtFile(const std::string& filename, const std::string& info,
                                  const std::string& folder) {
    return SaveDataFile(filename, std::vector<uint8_t>(info.begin(), info.end()), folder);
}

// A missing file, an unreadable one and an empty one all give empty text here; LoadDataFile does
// tell an empty file from the other two.
std::string MoreGameManager::LoadTxtFile(const std::string& filename, const std::string& folder) {
    auto bytes = LoadDataFile(filename, folder);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Answers true only once the new bytes stand under the final name. When writing the side file
// fails, the file saved earlier is untouched.
bool MoreGameManager::SaveDataFile(const std::string& filename, const std::vector<uint8_t>& data,
                                   const std::string& folder) {
    const std::string path = GetPath(filename, folder);
    const std::string side = path + ".part";
    {
        // The enclosing block closes the stream before the rename, since Windows can refuse to
        // rename a file that is still open. Truncating drops whatever an interrupted save left in
        // the side file.
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        if (!out) {
            Fail("write", side, "it does not open");
            return false;
        }
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Flushed before the check, because a full disk may show only when the buffered bytes go
        // out.
        out.flush();
        if (!out) {
            Fail("write", side, "writing failed");
            std::error_code ec;
            fs::remove(side, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(side, path, ec);
    if (ec) {
        Fail("replace", path, ec.message());
        fs::remove(side, ec);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> MoreGameManager::LoadDataFile(const std::string& filename,
                                                                  const std::string& folder) {
    const std::string path = PathOf(filename, folder);
    std::error_code ec;
    // A missing file is an ordinary answer and is not logged; the errors below are for a file that
    // exists but cannot be read.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("read", path, "it does not open");
        return std::nullopt;
    }
    // The extra brackets around the first argument keep this line from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Fail("read", path, "reading failed");
        return std::nullopt;
    }
    return bytes;
}

void MoreGameManager::DeleteCacheFile(const std::string& filename, const std::string& folder) {
    const std::string path = PathOf(filename, folder);
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    fs::remove(path, ec);
    if (ec) Fail("delete", path, ec.message());
}

// ---- The promotion ----------------------------------------------------------------------------

namespace {

// Text from the host and from the cache is reversed alike, so both are turned round here. Empty
// text gives none without a log line; other text that fails is logged with its source.
std::optional<MoreGameConfig> ParseConfig(const std::string& stored, const char* source) {
    if (stored.empty()) return std::nullopt;
    auto config = MoreGameConfig::FromXml(ReverseText(stored));
    if (!config) vt::Log::Error(std::string("more games: the list from the ") + source + " does not parse");
    return config;
}

std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum is undefined for negative values, which bytes above 127 would be
    // where char is signed.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high half comes first: a space is 32, so 32 >> 4 gives 2 and 32 & 15 gives 0,
            // written %20.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The search resumes behind the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

bool Installed(const MoreGameItem& item) { return AppGameHelper::CheckAppInstalled(item.LinkAndroid); }

// Asks the package's own name list first, so a sprite it lacks is answered without trying a load.
// No package or an empty name counts as lacking.
bool HasSprite(const vt::AssetPackage* package, const std::string& name) {
    if (!package || name.empty()) return false;
    const auto names = package->SpriteNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The upper bound is exclusive, so two entries give index 0 or 1. The list must not be empty, and
// the result refers into it, so the list must outlive its use.
template <class T>
const T& AnyOf(const std::vector<T>& list) {
    return list[static_cast<size_t>(vt::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

MoreGameManager& MoreGameManager::Create() {
    if (MoreGameManager* m = Instance()) return *m;
    vt::Node* n = vt::Node::Create("MoreGameManager");
    return *n->AddComponent<MoreGameManager>();
}

void MoreGameManager::Awake() { MonoPermanentInstance::Awake(); }

// Both request callbacks hold a bare `this`, so they are cancelled before the object goes; a late
// answer would otherwise call into a destroyed object.
void MoreGameManager::OnDestroy() {
    configRequest_.Cancel();
    packageRequest_.Cancel();
    ReleasePackage();
    MonoPermanentInstance::OnDestroy();
}

// Must not become empty, since its first entry and random picks are taken unchecked. Ids above
// 19999 make BuiltIn() true, which sends icon and text lookups to the game's own resources instead
// of the package.
const std::vector<MoreGameItem>& MoreGameManager::MoreGameAds() {
    static const std::vector<MoreGameItem> list = [] {
        MoreGameItem tiles;
        tiles.Id = 20001;
        tiles.Name = "BlockGarden";
        tiles.Icon = "icon_tiles";
        tiles.DescIcon = "desc_tiles";
        tiles.LinkAndroid = "app.vantile.blockgarden";
        tiles.Probability = 50;
        MoreGameItem words;
        words.Id = 20003;
        words.Name = "WordHarbor";
        words.Icon = "icon_words";
        words.DescIcon = "desc_words";
        words.LinkAndroid = "app.vantile.wordharbor";
        words.Probability = 50;
        return std::vector<MoreGameItem>{tiles, words};
    }();
    return list;
}

// Asks about the built-in games anew at each call, so one installed meanwhile counts at the next
// pick. The result is a copy because the local vector ends with the call.
MoreGameItem MoreGameManager::GetRandomLocalByKind0() {
    std::vector<MoreGameItem> installed;
    for (const MoreGameItem& item : MoreGameAds())
        if (Installed(item)) installed.push_back(item);
    return installed.empty() ? AnyOf(MoreGameAds()) : AnyOf(installed);
}

MoreGameItem MoreGameManager::Pick(int kind, bool mustOne) {
    if (MoreGameManager* m = Instance()) return m->GetRandomMoreGameItem(kind, mustOne);
    return GetRandomLocalByKind0();
}

namespace {
// Starts as the first built-in game, so Promoted() has a valid entry before any pick.
MoreGameItem& PromotedSlot() {
    static MoreGameItem item = MoreGameManager::MoreGameAds().front();
    return item;
}
// Puts both statics back to their starting values: no folder override, and the first built-in game
// as the promoted one.
const vt::ResetWith kReset([] {
    DataPathOverride().clear();
    PromotedSlot() = MoreGameManager::MoreGameAds().front();
});
}  // namespace

// Kind 1 without mustOne asks for the weighted pick among games not installed. The reference is to
// one shared slot, so the next call changes what earlier callers hold.
const MoreGameItem& MoreGameManager::PickPromoted() {
    PromotedSlot() = Pick(1, false);
    return PromotedSlot();
}

const MoreGameItem& MoreGameManager::Promoted() { return PromotedSlot(); }

// The package is asked only for a served game and only while an instance exists; otherwise the
// registry is asked by the same icon name. For a served game the result is null while the package
// lacks the icon. NameOf and ShortDescOf choose their source the same way.
vt::SpritePtr MoreGameManager::IconOf(const MoreGameItem& item) {
    MoreGameManager* m = Instance();
    if (!item.BuiltIn() && m) return m->GetMoreGameItemIconSprite(item);
    return vt::SpriteRegistry::Instance().Get("Moregame", item.Icon);
}

std::string MoreGameManager::NameOf(const MoreGameItem& item) {
    MoreGameManager* m = Instance();
    if (!item.BuiltIn() && m) return m->GetMoreGameItemNameText(item);
    return LanguageService::Instance().GetFromFile("UI", item.Name, item.Name);
}

std::string MoreGameManager::ShortDescOf(const MoreGameItem& item) {
    MoreGameManager* m = Instance();
    if (!item.BuiltIn() && m) return m->GetMoreGameItemShortDescText(item);
    return LanguageService::Instance().GetFromFile("UI", item.Name + "ShortDesc", "");
}

// Returned by value, so a panel's copy stays valid when a download rebuilds the list.
std::vector<MoreGameItem> MoreGameManager::ShownList() {
    MoreGameManager* m = Instance();
    if (m && !m->moreGameItemList.empty()) return m->moreGameItemList;
    return MoreGameAds();
}

// Encoding turns braces into %7B and %7D, so an id containing {1} cannot be taken for the second
// slot. A utm of "_win" gives the campaign Vantile_win, as underscores pass unchanged.
std::string MoreGameManager::StoreUrl(const MoreGameItem& item, const std::string& utm) {
    std::string url = AppConfig::AppMoreGameLink();
    ReplaceAll(url, "{0}", PercentEncode(item.LinkAndroid));
    ReplaceAll(url, "{1}", PercentEncode(std::string(Campaign) + utm));
    return url;
}

void MoreGameManager::OnClick(const MoreGameItem* item, const std::string& utm) {
    const MoreGameItem& target = item ? *item : MoreGameAds().front();
    const std::string url = StoreUrl(target, utm);
    vt::Log::Info("more games: store page " + url);
    vt::Platform::Instance().OpenUrl(url);
}

void MoreGameManager::CheckLoadNetConfig() {
    vt::Prefs& prefs = vt::Prefs::Instance();
    CommonSetting& settings = CommonSetting::Instance();
    // Runs until the setting is true, which it then makes it. Version -1 goes with the deleted
    // files: a list with any other number counts as new and brings its package.
    if (!settings.VersionMoreGameAB203) {
        prefs.DeleteKey(CheckTimeKey);
        DeleteCacheFile(PackageCacheFile);
        DeleteCacheFile(ConfigCacheFile);
        prefs.SetInt(ConfigVersionKey, -1);
        prefs.Save();
        settings.VersionMoreGameAB203 = true;
    }
    if (prefs.HasKey(CheckTimeKey)) {
        const auto last = ParseStampText(prefs.GetString(CheckTimeKey));
        const std::string cached = LoadTxtFile(ConfigCacheFile);
        // All three must hold: a stamp that reads, less than 15 days since it, and a cached list.
        // A stamp from noon on the 1st serves the cache until noon on the 16th.
        if (last && DateTime::Now() < last->AddDays(CheckDays) && !cached.empty()) {
            currenConfig = ParseConfig(cached, "cache");
            LoadMoreGameABFromFile();
            return;
        }
        if (!last) vt::Log::Warning("more games: the last check time does not read; the list is fetched");
    }
    LoadNetConfig();
}

void MoreGameManager::LoadNetConfig() {
    vt::WebRequest request;
    request.url =
        AppConfig::ConfigBaseUrl() + "/mg/moregameconfig?t=" + std::to_string(vt::Random::Range(1, 100));
    request.timeoutSeconds = ConfigTimeoutSeconds;
    // Limits the answer to 4 x 1,048,576 = 4,194,304 bytes.
    request.maxBodyBytes = 4u << 20;
    configRequest_ =
        vt::WebClient::Instance().Get(request, [this](const vt::WebResponse& r) { OnConfigLoaded(r); });
}

void MoreGameManager::OnConfigLoaded(const vt::WebResponse& r) {
    // Dropped first, so the test below sees only what this answer brought and not an older
    // configuration.
    currenConfig.reset();
    std::string text;
    if (r.ok) {
        text = r.Text();
        currenConfig = ParseConfig(text, "web host");
    } else {
        vt::Log::Error("more games: the list download failed: " + r.error);
    }
    vt::Prefs& prefs = vt::Prefs::Instance();
    if (currenConfig) {
        prefs.SetInt(LunchCountKey, currenConfig->Kind1LunchCount);
        prefs.Save();
        // The number is stored only after a package has opened. If that download was broken off,
        // the old number is still here, so the same list again counts as changed and the package
        // is fetched.
        const int stored = prefs.HasKey(ConfigVersionKey) ? prefs.GetInt(ConfigVersionKey, -1) : -1;
        // With 7 stored, a served 7 keeps the cached package, while a served 8 replaces both the
        // list and the package.
        if (currenConfig->Version == stored) {
            LoadMoreGameABFromFile();
        } else {
            // Saved as received, still reversed, because ParseConfig turns cached text round too.
            SaveTxtFile(ConfigCacheFile, text);
            LoadMoreGameAB();
        }
        return;
    }
    // Without a usable answer the last saved list serves, whatever its age. With none saved,
    // nothing is loaded and the built-in pair remains.
    const std::string cached = LoadTxtFile(ConfigCacheFile);
    if (!cached.empty()) {
        currenConfig = ParseConfig(cached, "cache");
        LoadMoreGameABFromFile();
    }
}

void MoreGameManager::LoadMoreGameABFromFile() {
    if (!ExistFile(PackageCacheFile)) {
        LoadMoreGameAB();
        return;
    }
    ReleasePackage();
    moreGameBundle = vt::AssetPackage::FromFile(GetPath(PackageCacheFile));
    if (!moreGameBundle) {
        // A damaged file is fetched again rather than tried at every start.
        vt::Log::Error("more games: the cached package does not open; it is fetched again");
        DeleteCacheFile(PackageCacheFile);
        LoadMoreGameAB();
        return;
    }
    GetMoreGameItemList();
}

void MoreGameManager::LoadMoreGameAB() {
    // One package download at a time: a second call while one is out does nothing. OnPackageLoaded
    // clears the flag on success and failure alike.
    if (tryDownloading) return;
    tryDownloading = true;
    ++packageDownloads_;
    // With the old file gone, a start before the next successful download finds no package and
    // fetches one, rather than pairing a new list with an old package.
    DeleteCacheFile(PackageCacheFile);
    vt::WebRequest request;
    request.url =
        AppConfig::ConfigBaseUrl() + "/mg/moregamedata?t=" + std::to_string(vt::Random::Range(1, 100));
    packageRequest_ =
        vt::WebClient::Instance().Get(request, [this](const vt::WebResponse& r) { OnPackageLoaded(r); });
}

void MoreGameManager::OnPackageLoaded(const vt::WebResponse& r) {
    tryDownloading = false;
    std::unique_ptr<vt::AssetPackage> package;
    if (r.ok) {
        package = vt::AssetPackage::FromBytes(r.body, PackageCacheFile);
        if (!package) vt::Log::Error("more games: the downloaded package does not open");
    } else {
        vt::Log::Error("more games: the package download failed: " + r.error);
    }
    // A package already in memory stays in use after a failure. The count is not set back on
    // success: failures 1 to 4 each ask for another try, the fifth does not.
    if (!package) {
        ++trydownload;
        if (trydownload < TryDownloadMaxCount) canTryDownload = true;
        return;
    }
    vt::Prefs& prefs = vt::Prefs::Instance();
    // The 15 days run from a package that opened, not from the arrival of the list.
    prefs.SetString(CheckTimeKey, StampText(DateTime::Now()));
    prefs.Save();
    // The old package goes only now that the new one has opened.
    ReleasePackage();
    moreGameBundle = std::move(package);
    SaveDataFile(PackageCacheFile, r.body);
    GetMoreGameItemList();
    if (currenConfig) {
        prefs.SetInt(ConfigVersionKey, currenConfig->Version);
        prefs.Save();
    }
}

// Unload comes first, while the pointer still reaches the package. Without a package this does
// nothing, so callers need not check.
void MoreGameManager::ReleasePackage() {
    if (moreGameBundle) moreGameBundle->Unload();
    moreGameBundle.reset();
}

// A retry starts from a frame, not from inside the callback that reported the failure. The flag is
// cleared before the call, so one request gives one try.
void MoreGameManager::Update(float, float) {
    if (canTryDownload && !tryDownloading) {
        canTryDownload = false;
        LoadMoreGameAB();
    }
}

// Without a package the configuration is stored, but the list stays as it was.
void MoreGameManager::UseConfig(MoreGameConfig config) {
    currenConfig = std::move(config);
    GetMoreGameItemList();
}

void MoreGameManager::GetMoreGameItemList() {
    // With either part missing, the earlier list, indices and texts stay in force.
    if (!currenConfig || !moreGameBundle) return;
    totalProbability = 0;
    appNotInstalledIndex.clear();
    std::vector<MoreGameItem> list = currenConfig->MoreGameList;
    for (const MoreGameItem& own : MoreGameAds()) {
        bool listed = false;
        // A served entry wins over the built-in one of the same name. If the host lists
        // WordHarbor, only BlockGarden is added, at the end.
        for (const MoreGameItem& item : list) listed = listed || item.Name == own.Name;
        if (!listed) list.push_back(own);
    }
    moreGameItemList.clear();
    for (MoreGameItem& item : list) {
        if (item.Name == ThisGameName) continue;
        // Taken before the push, when the size equals the position the item is about to get: with
        // two items kept, the third gets index 2. This game itself was skipped above and takes up
        // no index.
        if (!Installed(item)) appNotInstalledIndex.push_back(static_cast<int>(moreGameItemList.size()));
        moreGameItemList.push_back(std::move(item));
    }
    totalProbability = SumWeights(NotInstalledWeights());
    const std::string language = LanguageService::Instance().Language().Name;
    std::optional<std::string> text = moreGameBundle->LoadText(language + ".json");
    if (!text) text = moreGameBundle->LoadText(language);
    // The list is already rebuilt here. Leaving now keeps the previous texts, and games those lack
    // show their plain names.
    if (!text) {
        vt::Log::Warning("more games: the package has no texts in " + language);
        return;
    }
    std::optional<TextDictionary> texts = ReadTexts(*text);
    if (!texts) {
        vt::Log::Error("more games: the package's " + language + " texts do not parse");
        return;
    }
    textDictionary = std::move(*texts);
}

std::optional<MoreGameManager::TextDictionary> MoreGameManager::ReadTexts(std::string_view json) {
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value,
    // tested below.
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    TextDictionary texts;
    // Members that are not texts are skipped: one odd entry costs only itself.
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        if (it.value().is_string()) texts[it.key()] = it.value().get<std::string>();
    return texts;
}

std::string MoreGameManager::TextOf(const TextDictionary& texts, const MoreGameItem& item,
                                    const std::string& suffix) {
    // The bare name must be a key too: texts holding only BlockGardenDesc still give BlockGarden.
    if (texts.empty() || !texts.count(item.Name)) return item.Name;
    auto it = texts.find(item.Name + suffix);
    return it == texts.end() || it->second.empty() ? item.Name : it->second;
}

MoreGameItem MoreGameManager::GetRandomMoreGameItem(int kind, bool mustOne) {
    if (moreGameItemList.empty()) return GetRandomLocalByKind0();
    // Kind 0, mustOne and having no game left to install each lift the not-installed limit; the
    // pick then ignores the weights.
    if (kind == 0 || mustOne || appNotInstalledIndex.empty()) return AnyOf(moreGameItemList);
    const std::vector<int> weights = NotInstalledWeights();
    // A sum of 0 or less leaves no range to draw from. If it stays so after summing again, the
    // games not installed get an equal chance.
    if (totalProbability <= 0) {
        totalProbability = SumWeights(weights);
        if (totalProbability <= 0) return moreGameItemList[static_cast<size_t>(AnyOf(appNotInstalledIndex))];
    }
    // The walk answers with a position among the weights, not in the list. With
    // appNotInstalledIndex holding 0 and 3, position 1 means item 3.
    if (auto at = WalkWeights(weights, vt::Random::Range(0, totalProbability)))
        return moreGameItemList[static_cast<size_t>(appNotInstalledIndex[*at])];
    return moreGameItemList[static_cast<size_t>(AnyOf(appNotInstalledIndex))];
}

// Keeps the order of appNotInstalledIndex, which lets a position in the weights lead back to its
// game.
std::vector<int> MoreGameManager::NotInstalledWeights() const {
    std::vector<int> weights;
    for (int i : appNotInstalledIndex)
        weights.push_back(moreGameItemList[static_cast<size_t>(i)].Probability);
    return weights;
}

// The weights come from the web host: summed and walked in 64 bits, so two huge ones cannot
// overflow; the sum is held within an int.
int MoreGameManager::SumWeights(const std::vector<int>& weights) {
    long long total = 0;
    for (int w : weights) total += w;
    // Two weights of 2,000,000,000 sum to 4,000,000,000 and are held at 2,147,483,647 where int
    // has 32 bits.
    return static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// With weights 50 and 50, a draw of 50 leaves 0 and stops at index 0; a draw of 51 leaves 1, then
// -49, and stops at index 1.
std::optional<size_t> MoreGameManager::WalkWeights(const std::vector<int>& weights, int r) {
    long long left = r;
    for (size_t i = 0; i < weights.size(); ++i) {
        left -= weights[i];
        if (left <= 0) return i;
    }
    return std::nullopt;
}

// Null when there is no package or it lacks the picture. Unlike the icon lookup below, a miss here
// asks for no new download.
vt::SpritePtr MoreGameManager::GetMoreGameItemAdSprite(const MoreGameItem& item) {
    if (!HasSprite(moreGameBundle.get(), item.DescIcon)) return nullptr;
    return moreGameBundle->LoadSprite(item.DescIcon, PackagePixelsPerUnit);
}

vt::SpritePtr MoreGameManager::GetMoreGameItemIconSprite(const MoreGameItem& item) {
    vt::SpritePtr sprite;
    if (HasSprite(moreGameBundle.get(), item.Icon))
        sprite = moreGameBundle->LoadSprite(item.Icon, PackagePixelsPerUnit);
    // Skipped while a download is running or due, so while tries remain, several missing icons in
    // one frame count as one failure.
    if (!sprite && !tryDownloading && !canTryDownload) {
        // The package is fetched again at the next frame; counted with the failures, so a
        // package that never has the icon is not fetched at every look.
        vt::Log::Warning("more games: the package has no icon " + vt::AssetPackage::Quoted(item.Icon));
        ++trydownload;
        if (trydownload < TryDownloadMaxCount) canTryDownload = true;
    }
    return sprite;
}

std::string MoreGameManager::Text(const MoreGameItem& item, const std::string& suffix) const {
    return TextOf(textDictionary, item, suffix);
}

// The empty suffix looks up the game's own key; the three functions below add theirs to it.
std::string MoreGameManager::GetMoreGameItemNameText(const MoreGameItem& item) const {
    return Text(item, "");
}
std::string MoreGameManager::GetMoreGameItemShortNameText(const MoreGameItem& item) const {
    return Text(item, "Short");
}
std::string MoreGameManager::GetMoreGameItemShortDescText(const MoreGameItem& item) const {
    return Text(item, "ShortDesc");
}
std::string MoreGameManager::GetMoreGameItemDescText(const MoreGameItem& item) const {
    return Text(item, "Desc");
}

// The configuration and texts stay, but with the list empty, ShownList and the picks return to the
// built-in pair until a package is loaded again.
void MoreGameManager::OnClose() {
    ReleasePackage();
    moreGameItemList.clear();
    appNotInstalledIndex.clear();
    totalProbability = 0;
}

}  // namespace vantile
