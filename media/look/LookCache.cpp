/*
 * Stores drawn pictures on disk, one deflated file each, and hands one back only when its key,
 * size and checksum all agree. LookKey folds what shapes the pictures into one number, which the
 * constructor takes; Save writes it into a 32-byte header and Load compares it. Both rely on the
 * same header offsets, so a layout change has to be made in the two together. A failed load or
 * save is reported by the return value and costs only a redraw.
 */
#include "media/look/LookCache.h"

#include <zlib.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace vantile::look {
namespace {

namespace fs = std::filesystem;

// "VTLOOK" and the file layout's own version, then the look's key, the picture's size, the
// pixel bytes' CRC-32 and the deflated pixels' length; all numbers little-endian.
constexpr char kMagic[8] = {'V', 'T', 'L', 'O', 'O', 'K', '0', '1'};
// 32 bytes: key at 8, width at 16, height at 20, CRC at 24, packed length at 28, deflated data
// from 32 on.
constexpr size_t kHeaderSize = 8 + 8 + 4 + 4 + 4 + 4;

struct Hash {
    uint64_t value = 1469598103934665603ull;  // FNV-1a
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    // The terminating zero is hashed too, so "ab" then "c" feeds in other bytes than "a" then
    // "bc".
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    template <typename T>
    void Number(T v) {
        Bytes(&v, sizeof v);
    }
};

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put64(std::vector<unsigned char>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
uint32_t Get32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Get64(const unsigned char* p) {
    return static_cast<uint64_t>(Get32(p)) | static_cast<uint64_t>(Get32(p + 4)) << 32;
}

uint32_t Crc(const std::vector<uint8_t>& bytes) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace

LookCache::LookCache(std::string dir, uint64_t key) : dir_(std::move(dir)), key_(key) {}

// Entries are hashed in catalogue order, so adding, moving or resizing a single one changes the
// key and makes the whole stored set stale. What a drawing function paints is not seen here; that
// is what version is for.
uint64_t LookCache::LookKey(int version, const std::string& fontsDir) {
    Hash h;
    h.Number(version);
    for (const SpriteEntry& e : AllSprites()) {
        h.Text(e.Key());
        h.Number(e.PixelWidth());
        h.Number(e.PixelHeight());
        h.Number(e.pixelsPerUnit);
        h.Number(e.variant);
        h.Number(e.border);
        h.Number(e.borderY);
        h.Number(e.bands);
    }
    // The pictures' text changes with the fonts (a missing font draws no text at all).
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        std::error_code ec;
        const auto size = fs::file_size(fs::path(fontsDir) / font, ec);
        h.Text(font);
        h.Number(ec ? uint64_t{0} : static_cast<uint64_t>(size));
    }
    return h.value;
}

std::string LookCache::PathOf(const SpriteEntry& e) const {
    // Catalogue names only, but keep the file name to plain characters whatever they hold.
    std::string name = e.Key();
    // A key "cards/back" would become "cards_back.look": with the slash replaced, each file lies
    // directly in dir_. The cast is needed because isalnum is undefined for negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
    return (fs::path(dir_) / (name + ".look")).string();
}

bool LookCache::Load(const SpriteEntry& e, vt::Bitmap& out) const {
    const std::string path = PathOf(e);
    std::error_code ec;
    // Looks at a symbolic link itself, not its target, so a link fails the regular-file test
    // below. A missing file is an ordinary miss and is not logged.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) return false;
    const size_t pixels = static_cast<size_t>(e.PixelWidth()) * e.PixelHeight() * 4;
    // zlib's worst case for this many pixel bytes, which caps the buffer allocated below whatever
    // size the file has.
    const size_t most = kHeaderSize + compressBound(static_cast<uLong>(pixels));
    auto damaged = [&](const char* why) {
        vt::Log::Warning("look: the stored picture " + e.Key() + " is damaged (" + why +
                         "); drawing it again");
        fs::remove_all(path, ec);
        return false;
    };
    // Only a regular file of a size this picture can have is read.
    if (status.type() != fs::file_type::regular) return damaged("not a regular file");
    const auto size = fs::file_size(path, ec);
    if (ec || size < kHeaderSize || size > most) return damaged("wrong size");
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    {
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
            return damaged("cannot be read");
    }
    const unsigned char* h = bytes.data();
    if (std::memcmp(h, kMagic, sizeof kMagic) != 0) return damaged("not a picture file");
    // Another look's picture is not damage: it is drawn again and replaced.
    if (Get64(h + 8) != key_) return false;
    const uint32_t width = Get32(h + 16), height = Get32(h + 20), crc = Get32(h + 24), packed = Get32(h + 28);
    if (width != static_cast<uint32_t>(e.PixelWidth()) || height != static_cast<uint32_t>(e.PixelHeight()))
        return damaged("wrong picture size");
    // Must match exactly: a 1032-byte file has to state 1000, so missing and surplus bytes are
    // both caught.
    if (packed != size - kHeaderSize) return damaged("truncated");
    vt::Bitmap picture(static_cast<int>(width), static_cast<int>(height));
    uLongf unpacked = static_cast<uLongf>(picture.pixels.size());
    if (uncompress(picture.pixels.data(), &unpacked, h + kHeaderSize, packed) != Z_OK ||
        unpacked != picture.pixels.size())
        return damaged("cannot be unpacked");
    if (Crc(picture.pixels) != crc) return damaged("checksum");
    // Assigned only after the last check, so a failed load leaves the caller's bitmap as it was.
    out = std::move(picture);
    return true;
}

bool LookCache::Save(const SpriteEntry& e, const vt::Bitmap& picture) const {
    if (picture.Empty()) return false;
    std::vector<unsigned char> bytes(kMagic, kMagic + sizeof kMagic);
    Put64(bytes, key_);
    Put32(bytes, static_cast<uint32_t>(picture.width));
    Put32(bytes, static_cast<uint32_t>(picture.height));
    Put32(bytes, Crc(picture.pixels));
    uLongf packed = compressBound(static_cast<uLong>(picture.pixels.size()));
    // 28 bytes are in place by now. The next four are left for the packed length, known only after
    // compressing, so the data starts at 32.
    const size_t at = bytes.size() + 4;
    bytes.resize(at + packed);
    if (compress2(bytes.data() + at, &packed, picture.pixels.data(),
                  static_cast<uLong>(picture.pixels.size()), Z_BEST_SPEED) != Z_OK) {
        vt::Log::Error("look: cannot pack " + e.Key());
        return false;
    }
    bytes.resize(at + packed);
    // Little-endian like Put32: a length of 1000 is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i) bytes[at - 4 + i] = static_cast<unsigned char>(packed >> (8 * i));

    // Written aside and renamed, so a run stopped half-way never leaves half a file.
    const std::string path = PathOf(e), part = path + ".part";
    std::error_code ec;
    fs::create_directories(dir_, ec);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // One test covers a failed open, write or flush, since the stream keeps its error state.
        if (!out.flush()) {
            vt::Log::Warning("look: cannot store the picture " + e.Key() + " in " + dir_);
            fs::remove(part, ec);
            return false;
        }
    }
    // The stream is closed by now and both names are in one folder, so the rename can replace an
    // older picture in one step.
    fs::rename(part, path, ec);
    if (ec) {
        vt::Log::Warning("look: cannot store the picture " + e.Key() + ": " + ec.message());
        fs::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace vantile::look
