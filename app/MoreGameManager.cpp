#include "app/MoreGameManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

std::string& DataPathOverride() {
    static std::string path;
    return path;
}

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

std::string MoreGameManager::LoadTxtFile(const std::string& filename, const std::string& folder) {
    auto bytes = LoadDataFile(filename, folder);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

bool MoreGameManager::SaveDataFile(const std::string& filename, const std::vector<uint8_t>& data,
                                   const std::string& folder) {
    const std::string path = GetPath(filename, folder);
    const std::string side = path + ".part";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        if (!out) {
            Fail("write", side, "it does not open");
            return false;
        }
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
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
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("read", path, "it does not open");
        return std::nullopt;
    }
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

}  // namespace vantile
