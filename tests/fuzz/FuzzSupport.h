#pragma once
// What the fuzz targets share: an input cut into parts, a private scratch folder for the readers
// that take files, and a quiet log (the readers log every fault they meet, which is the point).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace vantile::fuzz {

// Parts are separated by a line holding only "%%", so the seeds stay readable text files.
inline std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t most) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    while (parts.size() + 1 < most) {
        const size_t cut = rest.find("\n%%\n");
        if (cut == std::string_view::npos) break;
        parts.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 4);
    }
    parts.emplace_back(rest);
    return parts;
}

inline void Quiet() { vt::Log::SetConsoleLevel(static_cast<vt::LogLevel>(3)); }

// An empty folder of this process's own (made once, emptied on every call, removed at exit).
inline std::filesystem::path Scratch() {
    // Never destroyed: the removal at exit still needs the name.
    static const std::filesystem::path* dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        static const std::filesystem::path* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*made, ec);
        });
        return made;
    }();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    return *dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A property the reader must keep; a failure is a finding like a crash.
inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}

}  // namespace vantile::fuzz
