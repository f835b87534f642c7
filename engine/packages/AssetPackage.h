#pragma once
// A downloadable asset package: a zip archive held in memory, whose entries are pictures (PNG or
// JPEG, loaded as sprites) and texts. Unloading releases every sprite made from it: holders keep
// a valid but empty sprite (no texture, zero size), never a dangling one.
//
// Entry names come from outside, so names that could point anywhere else (absolute paths, "..",
// ".", empty parts, backslashes, drive letters, control characters) are refused and logged; such
// entries are not listed and cannot be loaded.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Sprite.h"

struct zip;

namespace vt {

class AssetPackage {
public:
    static constexpr size_t kMaxEntryBytes = size_t{64} << 20;
    // Pictures of one package together, decoded (4 bytes a pixel: 256 MB). A full theme (faces,
    // backs and backgrounds at twice a tablet's resolution) needs well under half of it.
    static constexpr uint64_t kMaxPackagePixels = uint64_t{64} << 20;

    // None (logged) when the bytes are not a readable zip archive, or when its pictures' headers
    // declare more than kMaxPackagePixels in all (checked before anything is decoded). A picture
    // whose header gives no size is left out (logged). `name` is for log lines.
    static std::unique_ptr<AssetPackage> FromBytes(std::vector<uint8_t> bytes, std::string name = {});
    static std::unique_ptr<AssetPackage> FromFile(const std::string& path);

    ~AssetPackage();  // Unload()
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    const std::string& Name() const { return name_; }
    bool Loaded() const { return archive_ != nullptr; }

    // File entries (folders left out), in archive order.
    const std::vector<std::string>& Entries() const { return entries_; }
    bool Has(const std::string& entry) const;

    // A picture's sprite name is its file name without folder and extension ("faces/Spade1.png"
    // gives "Spade1"); when two pictures share one, the first in the archive wins.
    std::vector<std::string> SpriteNames() const;
    // By sprite name or by entry name; none (logged) when missing or undecodable. Loaded once:
    // later calls return the same sprite, whatever pixelsPerUnit they pass.
    SpritePtr LoadSprite(const std::string& name, float pixelsPerUnit = 1);
    // Every picture as a sprite, by sprite name (undecodable ones are logged and left out).
    std::map<std::string, SpritePtr> LoadAllSprites(float pixelsPerUnit = 1);

    std::optional<std::string> LoadText(const std::string& entry);
    std::optional<std::vector<uint8_t>> LoadBytes(const std::string& entry);

    // Releases every sprite loaded from the package and closes it; loads fail afterwards.
    void Unload();
    size_t LoadedSpriteCount() const { return sprites_.size(); }

    static bool IsSafeEntryName(const std::string& name);
    // The name in quotes with control characters escaped, for log lines.
    static std::string Quoted(const std::string& name);

private:
    AssetPackage() = default;
    std::optional<std::vector<uint8_t>> Read(const std::string& entry);

    std::string name_;
    std::vector<uint8_t> bytes_;
    zip* archive_ = nullptr;
    std::vector<std::string> entries_;
    std::map<std::string, uint64_t> index_;                       // entry name -> archive index
    std::map<std::string, std::string> pictures_;                 // sprite name -> entry name
    std::map<std::string, std::pair<uint32_t, uint32_t>> sizes_;  // picture entry -> declared size
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;      // by entry name
};

}  // namespace vt
