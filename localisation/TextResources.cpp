/*
 * Supplies texts by path from a folder on disk or from a map in memory, behind one interface.
 * Absence is an ordinary outcome: a missing resource gives nothing and a missing folder an empty
 * list. The folder source checks each requested path before joining it to the root and logs an
 * error when it refuses one, while the memory source looks paths up as given.
 */
#include "localisation/TextResources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace vantile {

namespace fs = std::filesystem;

namespace {

const char* const kExtensions[] = {".json", ".txt"};

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace

bool IsSafeResourcePath(std::string_view path) {
    // Joining a path that starts with a slash would replace the root instead of extending it.
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is seen as an empty last segment:
    // "UI/" is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> FolderTextSource::Load(std::string_view path) const {
    if (root_.empty()) return std::nullopt;
    if (!IsSafeResourcePath(path)) {
        vt::Log::Error("Text resource path refused : " + std::string(path));
        return std::nullopt;
    }
    // The order matters: ".json" wins when both files exist, and ".txt" is tried if the first is
    // missing or cannot be read.
    for (const char* ext : kExtensions) {
        fs::path file = fs::path(root_) / (std::string(path) + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec))
            if (auto text = ReadFile(file)) return text;
    }
    return std::nullopt;
}

std::vector<TextResource> FolderTextSource::LoadAll(std::string_view folder) const {
    std::vector<TextResource> out;
    if (root_.empty()) return out;
    if (!IsSafeResourcePath(folder)) {
        vt::Log::Error("Text resource folder refused : " + std::string(folder));
        return out;
    }
    std::error_code ec;
    fs::directory_iterator it(fs::path(root_) / std::string(folder), ec);
    if (ec) return out;
    for (const auto& entry : it) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        const std::string ext = entry.path().extension().string();
        if (std::find(std::begin(kExtensions), std::end(kExtensions), ext) == std::end(kExtensions)) continue;
        if (auto text = ReadFile(entry.path()))
            out.push_back({entry.path().stem().string(), std::move(*text)});
    }
    // Directory iteration has no specified order, so sorting keeps the result the same from run to
    // run.
    std::sort(out.begin(), out.end(),
              [](const TextResource& a, const TextResource& b) { return a.name < b.name; });
    return out;
}

std::optional<std::string> MemoryTextSource::Load(std::string_view path) const {
    auto it = texts_.find(path);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::vector<TextResource> MemoryTextSource::LoadAll(std::string_view folder) const {
    std::vector<TextResource> out;
    std::string prefix = std::string(folder);
    // The closing slash keeps "Localization/Fr" from matching "Localization/French/UI". An empty
    // folder leaves the prefix empty and lists the top-level texts.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const auto& [path, text] : texts_) {
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = path.substr(prefix.size());
        // A further slash means the text lies in a subfolder, which is left out just as the folder
        // source does not descend.
        if (rest.empty() || rest.find('/') != std::string::npos) continue;
        out.push_back({rest, text});
    }
    return out;  // the map keeps them sorted
}

}  // namespace vantile
