#pragma once
// The promotion of the maker's other games: a list fetched from the web host (checked at most
// every 15 days) merged with the built-in pair, a downloaded package with the served games'
// icons, pictures and texts, the weighted pick and the store link.
//
// The static part is the download managers' cache files in the persistent data folder. Every
// file error is logged and then treated as a missing file (nothing saved, empty text, no bytes).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MoreGameConfig.h"
#include "engine/core/MonoInstance.h"
#include "engine/net/WebClient.h"
#include "engine/resources/Sprite.h"

namespace vt {
class AssetPackage;
}

namespace vantile {

class MoreGameManager : public vt::MonoPermanentInstance<MoreGameManager> {
public:
    static constexpr int TryDownloadMaxCount = 5;
    static constexpr int CheckDays = 15;
    static constexpr double ConfigTimeoutSeconds = 10;
    static constexpr const char* ConfigCacheFile = "MoreGameConfig";
    static constexpr const char* PackageCacheFile = "MoreGameAB";
    static constexpr const char* CheckTimeKey = "LastCheckVersionTime";
    static constexpr const char* ConfigVersionKey = "MoreGameConfigVersion";
    static constexpr const char* LunchCountKey = "Kind1LunchCount";
    static constexpr const char* ThisGameName = "Vantile";
    static constexpr const char* Campaign = "Vantile";
    // Sprites in the package: icons 120 x 120 units and pictures 600 x 340 units, both at two
    // pixels a unit.
    static constexpr float PackagePixelsPerUnit = 2;

    // Made on first use on a node that survives scene loads (Instance() finds it).
    static MoreGameManager& Create();

    // The built-in pair (ids 20001 and 20003), in order.
    static const std::vector<MoreGameItem>& MoreGameAds();
    // A built-in game that is installed, or any built-in game when none is.
    static MoreGameItem GetRandomLocalByKind0();
    // A pick with the instance when there is one, the built-in pick otherwise.
    static MoreGameItem Pick(int kind, bool mustOne);
    // The promotion spots of the new-game and daily win panels: a game picked for one, kept so
    // that a tap opens the game shown; and its icon (built in or from the package).
    static const MoreGameItem& PickPromoted();
    static const MoreGameItem& Promoted();
    static vt::SpritePtr IconOf(const MoreGameItem& item);
    static std::string NameOf(const MoreGameItem& item);
    static std::string ShortDescOf(const MoreGameItem& item);
    // The entries a list shows: the effective list, or the built-in one when that is empty.
    static std::vector<MoreGameItem> ShownList();
    // The store address of the game with the campaign "Vantile" + utm (percent-encoded).
    static std::string StoreUrl(const MoreGameItem& item, const std::string& utm);
    // Opens the store page of `item`, of the first built-in game when none.
    static void OnClick(const MoreGameItem* item, const std::string& utm);

    // Start-up: the old scheme's clean-up, then the cached list for 15 days after a package
    // download, else the download.
    void CheckLoadNetConfig();

    MoreGameItem GetRandomMoreGameItem(int kind, bool mustOne);
    vt::SpritePtr GetMoreGameItemAdSprite(const MoreGameItem& item);
    vt::SpritePtr GetMoreGameItemIconSprite(const MoreGameItem& item);
    std::string GetMoreGameItemNameText(const MoreGameItem& item) const;
    std::string GetMoreGameItemShortNameText(const MoreGameItem& item) const;
    std::string GetMoreGameItemShortDescText(const MoreGameItem& item) const;
    std::string GetMoreGameItemDescText(const MoreGameItem& item) const;
    // Releases the package with everything loaded from it and empties the effective list.
    void OnClose();

    // For the panels and tests.
    const std::optional<MoreGameConfig>& CurrenConfig() const { return currenConfig; }
    const std::vector<MoreGameItem>& MoreGameItemList() const { return moreGameItemList; }
    const std::vector<int>& AppNotInstalledIndex() const { return appNotInstalledIndex; }
    int TotalProbability() const { return totalProbability; }
    bool HasPackage() const { return moreGameBundle != nullptr; }
    bool Downloading() const { return tryDownloading || configRequest_.Pending(); }
    int PackageDownloads() const { return packageDownloads_; }
    // Sets the list and package as a download would (tests of the pick).
    void UseConfig(MoreGameConfig config);
    // Rebuilds the effective list from the configuration and package in force.
    void GetMoreGameItemList();

    // The package's texts in one language: a JSON object of texts (members of other kinds are
    // skipped); none when it is not one.
    using TextDictionary = std::map<std::string, std::string>;
    static std::optional<TextDictionary> ReadTexts(std::string_view json);
    // The text under the game's name followed by `suffix`; the name when the texts lack the game,
    // that key, or hold it empty.
    static std::string TextOf(const TextDictionary& texts, const MoreGameItem& item,
                              const std::string& suffix);

    // The weighted pick's arithmetic over the weights of the games not installed, in list order:
    // their sum, and the walk that takes one weight after another from a draw r (0 to the sum
    // less 1) and stops at the first game after which r is 0 or less (none when the walk ends).
    static int SumWeights(const std::vector<int>& weights);
    static std::optional<size_t> WalkWeights(const std::vector<int>& weights, int r);

    // The data folder; empty means the platform's (tests point it elsewhere).
    static std::string SaveDataPath();
    static void SetSaveDataPath(std::string path);

    // "<data>/<folder>/<filename>" ("<data>/<filename>" without a folder); makes the directory.
    static std::string GetPath(const std::string& filename, const std::string& folder = "");
    static bool ExistFile(const std::string& filename, const std::string& folder = "");
    static bool SaveTxtFile(const std::string& filename, const std::string& info,
                            const std::string& folder = "");
    static std::string LoadTxtFile(const std::string& filename, const std::string& folder = "");
    // Written to a side file and renamed, so a crash mid-write never leaves half a file.
    static bool SaveDataFile(const std::string& filename, const std::vector<uint8_t>& data,
                             const std::string& folder = "");
    static std::optional<std::vector<uint8_t>> LoadDataFile(const std::string& filename,
                                                            const std::string& folder = "");
    static void DeleteCacheFile(const std::string& filename, const std::string& folder = "");

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(float dt, float unscaledDt) override;

private:
    void LoadNetConfig();
    void OnConfigLoaded(const vt::WebResponse& r);
    void LoadMoreGameABFromFile();
    void LoadMoreGameAB();
    void OnPackageLoaded(const vt::WebResponse& r);
    void ReleasePackage();
    std::string Text(const MoreGameItem& item, const std::string& suffix) const;
    std::vector<int> NotInstalledWeights() const;

    std::optional<MoreGameConfig> currenConfig;
    std::unique_ptr<vt::AssetPackage> moreGameBundle;
    std::vector<MoreGameItem> moreGameItemList;
    std::vector<int> appNotInstalledIndex;
    int totalProbability = 0;
    TextDictionary textDictionary;
    int trydownload = 0;
    bool canTryDownload = false;
    bool tryDownloading = false;
    int packageDownloads_ = 0;
    vt::WebRequestHandle configRequest_, packageRequest_;
};

}  // namespace vantile
