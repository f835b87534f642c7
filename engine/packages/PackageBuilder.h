#pragma once
// Writes an asset package (a zip archive) in memory: what the content tool publishes and what
// AssetPackage reads. Entry names must pass AssetPackage::IsSafeEntryName.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Bitmap.h"

namespace vt {

class PackageBuilder {
public:
    // False (logged) for an unsafe or repeated name.
    bool Add(const std::string& entry, std::vector<uint8_t> bytes);
    bool AddText(const std::string& entry, const std::string& text);
    // Encodes the picture by the entry's extension (".png", ".jpg" or ".jpeg").
    bool AddPicture(const std::string& entry, const Bitmap& bitmap, int jpegQuality = 90);

    // The archive; empty (logged) on failure.
    std::vector<uint8_t> Finish() const;

private:
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
};

// Zip bytes with exactly these entries, names unchecked (tests and tools that must produce
// hostile archives).
std::vector<uint8_t> WriteZip(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);

}  // namespace vt
