/*
 * Opens a zip archive from memory and serves its entries as bytes, text or sprites. FromBytes
 * walks the archive once and fills the lookup maps, measuring pictures by their headers; later
 * loads work from those maps and go through Read, which checks size and checksum. LoadSprite adds
 * decoding and a cache by entry name. The open archive reads straight from bytes_, so that buffer
 * must stay unchanged until Unload has closed the archive.
 */
#include "engine/packages/AssetPackage.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/SpriteRegistry.h"

namespace vt {
namespace {

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char may
// hold.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "faces/Spade1.png" -> "Spade1"; empty when the entry is not a picture.
std::string SpriteNameOf(const std::string& entry) {
    const size_t slash = entry.rfind('/');
    const std::string file = slash == std::string::npos ? entry : entry.substr(slash + 1);
    const size_t dot = file.rfind('.');
    // A leading dot leaves no name to use, so ".png" gives nothing, while "card.v2.PNG" gives
    // "card.v2" because the last dot decides.
    if (dot == std::string::npos || dot == 0) return {};
    const std::string ext = Lower(file.substr(dot + 1));
    if (ext != "png" && ext != "jpg" && ext != "jpeg") return {};
    return file.substr(0, dot);
}

// Reads an entry front to back without holding it: enough to find a picture's header.
class EntryStream {
public:
    // Takes over the open file and closes it on destruction, so the caller must not close it too.
    explicit EntryStream(zip_file_t* file) : file_(file) {}
    ~EntryStream() {
        if (file_) zip_fclose(file_);
    }
    // Fills all n bytes or fails; zip_fread may return fewer than asked, hence the loop. read_
    // adds up over the stream's whole life, skipped bytes included, which bounds how much data a
    // header search can unpack.
    bool Read(uint8_t* out, size_t n) {
        while (n > 0) {
            const zip_int64_t got = zip_fread(file_, out, n);
            if (got <= 0) return false;
            out += got;
            n -= static_cast<size_t>(got);
            read_ += static_cast<size_t>(got);
            if (read_ > AssetPackage::kMaxEntryBytes) return false;
        }
        return true;
    }
    bool Byte(uint8_t& b) { return Read(&b, 1); }
    // Skips by reading into a scratch buffer, so skipped bytes count towards the limit as well.
    // Skipping 10000 bytes takes steps of 4096, 4096 and 1808.
    bool Skip(size_t n) {
        uint8_t scratch[4096];
        while (n > 0) {
            const size_t step = std::min(n, sizeof scratch);
            if (!Read(scratch, step)) return false;
            n -= step;
        }
        return true;
    }

private:
    zip_file_t* file_;
    size_t read_ = 0;
};

// Takes at most 4 bytes, since more would push the first ones out of the result. The bytes 0x01
// 0x2c give 1 * 256 + 44 = 300.
uint32_t BigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// The size a PNG or JPEG declares, read as its decoder will: PNG from the IHDR chunk that must
// come first, JPEG from the first frame header before the scan. By the bytes, like the decoder.
std::optional<std::pair<uint32_t, uint32_t>> DeclaredSize(EntryStream& in) {
    uint8_t head[8];
    // Three bytes are enough to recognise a JPEG; the PNG branch below reads the other five of its
    // signature into the same buffer.
    if (!in.Read(head, 3)) return std::nullopt;
    if (head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff) {
        // The third byte already read is the 0xff that opens the next marker, so the search starts
        // as if it had just found it.
        uint8_t b = 0xff;
        for (;;) {
            // Bytes before a marker are skipped, as libjpeg does, then any fill bytes.
            while (b != 0xff)
                if (!in.Byte(b)) return std::nullopt;
            while (b == 0xff)
                if (!in.Byte(b)) return std::nullopt;
            const uint8_t marker = b;
            // Clears the marker code so that the next round looks for a fresh 0xff.
            b = 0;
            // These markers stand alone, with no length field after them; reading one would take
            // the following data for a length.
            if (marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) continue;
            if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // no frame before the scan
            uint8_t len[2];
            if (!in.Read(len, 2) || BigEndian(len, 2) < 2) return std::nullopt;
            // The stored length counts its own two bytes, so 16 leaves 14 to read. The check above
            // rejects values below 2, which would wrap round here.
            const size_t length = BigEndian(len, 2) - 2;
            // 0xc4, 0xc8 and 0xcc lie inside the range of frame markers but do not start a frame,
            // so they are skipped like other segments.
            const bool frame =
                marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (!frame) {
                if (!in.Skip(length)) return std::nullopt;
                continue;
            }
            // One byte of sample precision, then height, then width: 08 04 38 07 80 means 1080
            // high and 1920 wide. The pair is returned width first, hence the swapped offsets.
            uint8_t sof[5];
            if (length < 5 || !in.Read(sof, 5)) return std::nullopt;
            return std::make_pair(BigEndian(sof + 3, 2), BigEndian(sof + 1, 2));
        }
    }
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Holds the chunk's length, its type, then width and height, four bytes each.
    uint8_t ihdr[16];
    if (!in.Read(head + 3, 5) || std::memcmp(head, png, 8) != 0 || !in.Read(ihdr, 16)) return std::nullopt;
    if (std::memcmp(ihdr + 4, "IHDR", 4) != 0) return std::nullopt;
    return std::make_pair(BigEndian(ihdr + 8, 4), BigEndian(ihdr + 12, 4));
}

}  // namespace

// A newline comes out as \x0a, for example. Bytes from 0x80 up pass unchanged, so UTF-8 names stay
// legible.
std::string AssetPackage::Quoted(const std::string& s) {
    // Names from outside may hold anything; keep log lines on one line.
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool AssetPackage::IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    size_t start = 0;
    // One trailing slash marks a folder and is dropped before the parts are checked; "a//" still
    // leaves "a/" and is refused for its empty last part.
    const std::string body = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    // The comparison includes the end of the string so that an empty last part is seen. For "a/b"
    // the parts are "a" from 0 and "b" from 2, then start becomes 4 and the loop ends.
    while (start <= body.size()) {
        const size_t end = std::min(body.find('/', start), body.size());
        const std::string part = body.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::unique_ptr<AssetPackage> AssetPackage::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::unique_ptr<AssetPackage> pkg(new AssetPackage());
    pkg->name_ = name.empty() ? "package" : std::move(name);
    // The bytes must reach their final place before libzip gets a pointer to them.
    pkg->bytes_ = std::move(bytes);
    const std::string label = "asset package " + Quoted(pkg->name_);
    // libzip takes no bytes at all for a new, empty archive.
    if (pkg->bytes_.empty()) {
        Log::Error(label + " is empty");
        return nullptr;
    }

    zip_error_t error;
    zip_error_init(&error);
    // The 0 for the free flag means libzip neither copies nor frees the buffer; it stays owned by
    // bytes_.
    zip_source_t* source = zip_source_buffer_create(pkg->bytes_.data(), pkg->bytes_.size(), 0, &error);
    if (!source) {
        Log::Error(label + " cannot be read: " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    // ZIP_CHECKCONS makes libzip compare the archive's records with each other and refuse it when
    // they disagree. On success the archive owns the source.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        // A failed open leaves the source with us.
        zip_source_free(source);
        Log::Error(label + " is not a readable archive: " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    // Stored before the entries are walked, so that a refusal further down closes the archive
    // through the destructor.
    pkg->archive_ = archive;

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    uint64_t pixels = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        // The raw flag gives the stored bytes without any character conversion, so the name checks
        // see what the archive holds.
        const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!raw) continue;
        const std::string entry(raw);
        if (!IsSafeEntryName(entry)) {
            Log::Error(label + ": refused the entry " + Quoted(entry) + " (unsafe name)");
            continue;
        }
        if (entry.back() == '/') continue;  // a folder
        // The first entry of a name wins; a later one is neither listed nor reachable.
        if (pkg->index_.count(entry)) {
            Log::Warning(label + ": ignored a second entry " + Quoted(entry));
            continue;
        }
        // Keeps the archive's own index, which differs from the position in entries_ once an entry
        // has been passed over.
        pkg->index_[entry] = static_cast<uint64_t>(i);
        pkg->entries_.push_back(entry);
        const std::string sprite = SpriteNameOf(entry);
        if (sprite.empty()) continue;
        // Sizes come from the headers, so the whole package is judged before anything is decoded.
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        std::optional<std::pair<uint32_t, uint32_t>> size;
        if (file) {
            // The stream closes the file at the end of this block; Read opens the entry afresh
            // later.
            EntryStream stream(file);
            size = DeclaredSize(stream);
        }
        // The entry is already in index_, so its bytes can still be loaded; without a size it just
        // cannot become a sprite.
        if (!size || size->first == 0 || size->second == 0) {
            Log::Error(label + ": the picture " + Quoted(entry) + " declares no readable size; left out");
            continue;
        }
        pkg->sizes_[entry] = *size;
        // Widened before multiplying, because 65536 x 65536 would already wrap to 0 in 32 bits.
        pixels += uint64_t{size->first} * size->second;
        // emplace leaves the earlier picture in place. The later one keeps its size and its share
        // of the pixel sum, and can still be loaded by entry name.
        if (!pkg->pictures_.emplace(sprite, entry).second)
            Log::Warning(label + ": the picture " + Quoted(entry) + " has the sprite name of an earlier one");
    }
    // Sixteen pictures of 2048 x 2048 make 67108864 pixels, exactly the limit, and pass; one pixel
    // more refuses the whole package.
    if (pixels > kMaxPackagePixels) {
        Log::Error(label + " refused: its pictures would take " + std::to_string(pixels) +
                   " pixels, more than " + std::to_string(kMaxPackagePixels));
        return nullptr;
    }
    return pkg;
}

std::unique_ptr<AssetPackage> AssetPackage::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("cannot open the asset package " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path);
}

AssetPackage::~AssetPackage() { Unload(); }

bool AssetPackage::Has(const std::string& entry) const { return index_.count(entry) > 0; }

std::vector<std::string> AssetPackage::SpriteNames() const {
    std::vector<std::string> names;
    for (const auto& [sprite, entry] : pictures_) names.push_back(sprite);
    return names;
}

// Returns the complete entry or nothing, never a part of it; failures are logged here, so callers
// just pass them on.
std::optional<std::vector<uint8_t>> AssetPackage::Read(const std::string& entry) {
    const std::string label = "asset package " + Quoted(name_) + ", entry " + Quoted(entry);
    if (!archive_) {
        Log::Error(label + ": the package is unloaded");
        return std::nullopt;
    }
    auto it = index_.find(entry);
    if (it == index_.end()) {
        Log::Error(label + ": no such entry");
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        Log::Error(label + ": " + zip_strerror(archive_));
        return std::nullopt;
    }
    // Judged by the stated size before the buffer is allocated from it.
    if (st.size > kMaxEntryBytes) {
        Log::Error(label + ": too large (" + std::to_string(st.size) + " bytes)");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, it->second, 0);
    if (!file) {
        Log::Error(label + ": " + zip_strerror(archive_));
        return std::nullopt;
    }
    std::vector<uint8_t> data(static_cast<size_t>(st.size));
    size_t done = 0;
    bool ok = true;
    std::string why;
    while (done < data.size()) {
        const zip_int64_t n = zip_fread(file, data.data() + done, data.size() - done);
        if (n < 0) {
            ok = false;
            why = zip_file_strerror(file);
            break;
        }
        // The data ended early; the comparison after the loop turns this into an error.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (ok && done != data.size()) {
        ok = false;
        why = "shorter than its stated size";
    }
    if (ok) {
        // The checksum is checked once the data is exhausted; a further read also catches data
        // longer than stated.
        uint8_t extra;
        const zip_int64_t n = zip_fread(file, &extra, 1);
        if (n != 0) {
            ok = false;
            why = n < 0 ? zip_file_strerror(file) : "longer than its stated size";
        }
    }
    // The close stands first in the condition so that it runs after a failure too; an earlier
    // reason is kept in preference to this one.
    if (zip_fclose(file) != 0 && ok) {
        ok = false;
        why = "damaged data";
    }
    if (!ok) {
        Log::Error(label + ": " + why);
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<uint8_t>> AssetPackage::LoadBytes(const std::string& entry) { return Read(entry); }

std::optional<std::string> AssetPackage::LoadText(const std::string& entry) {
    auto data = Read(entry);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

SpritePtr AssetPackage::LoadSprite(const std::string& name, float pixelsPerUnit) {
    // A sprite name is tried first, then the text is taken as an entry name. The cache uses the
    // entry name, so both ways lead to the same sprite.
    auto pic = pictures_.find(name);
    const std::string entry = pic != pictures_.end() ? pic->second : name;
    if (auto cached = sprites_.find(entry); cached != sprites_.end()) return cached->second;
    // Texts, and pictures whose header gave no size, have no record here and stop before any
    // reading.
    const auto declared = sizes_.find(entry);
    if (declared == sizes_.end()) {
        Log::Error("asset package " + Quoted(name_) + ": no picture " + Quoted(name));
        return nullptr;
    }
    auto data = Read(entry);
    if (!data) return nullptr;
    auto bitmap = ImageCodec::Decode(*data, name_ + "/" + entry);
    if (!bitmap) return nullptr;
    // The budget was kept by the declared sizes; a decoder that read another must not exceed it.
    if (static_cast<uint32_t>(bitmap->width) != declared->second.first ||
        static_cast<uint32_t>(bitmap->height) != declared->second.second) {
        Log::Error("asset package " + Quoted(name_) + ": the picture " + Quoted(entry) +
                   " is not the size its header declares");
        return nullptr;
    }
    // The sprite is made mutable here only so that Unload can release it.
    auto sprite = std::const_pointer_cast<Sprite>(
        SpriteRegistry::MakeSprite(*bitmap, pixelsPerUnit, {}, SpriteNameOf(entry)));
    sprites_[entry] = sprite;
    return sprite;
}

std::map<std::string, SpritePtr> AssetPackage::LoadAllSprites(float pixelsPerUnit) {
    std::map<std::string, SpritePtr> out;
    // Loads by entry name and files the result under the sprite name. Pictures loaded earlier come
    // from the cache and keep the scale they were made with.
    for (const auto& [sprite, entry] : pictures_)
        if (auto s = LoadSprite(entry, pixelsPerUnit)) out[sprite] = s;
    return out;
}

// The archive is closed before its buffer is freed, since libzip reads from it. The name maps
// stay, so Has and Entries still answer. A second call, such as the destructor's, finds nothing
// left to do.
void AssetPackage::Unload() {
    for (auto& [entry, sprite] : sprites_) sprite->Release();
    sprites_.clear();
    if (archive_) zip_discard(archive_);
    archive_ = nullptr;
    bytes_.clear();
    bytes_.shrink_to_fit();
}

}  // namespace vt
