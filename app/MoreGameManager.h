#pragma once
// The download managers' cache files in the persistent data folder. Every file error is logged
// and then treated as a missing file (nothing saved, empty text, no bytes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantile {

class MoreGameManager {
public:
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
};

}  // namespace vantile
