/*
 * Collects named entries in memory and writes them as a zip archive through libzip. PackageBuilder
 * checks names and encodes pictures, with Add as the single way into its list; WriteZip does the
 * archive work and checks no names itself. Finish leaves the list unchanged, so more entries can
 * be added and the archive written again.
 */
#include "engine/packages/PackageBuilder.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/packages/AssetPackage.h"
#include "engine/resources/ImageCodec.h"

namespace vt {
namespace {

// Lower-cases its own copy of `s` only, so `suffix` must be given in lower case: "A.PNG" matches
// ".png". The size test comes first because the subtraction would wrap for a shorter string.
bool EndsWith(std::string s, const std::string& suffix) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool PackageBuilder::Add(const std::string& entry, std::vector<uint8_t> bytes) {
    if (!AssetPackage::IsSafeEntryName(entry) || entry.back() == '/') {
        Log::Error("package builder: refused the entry name " + AssetPackage::Quoted(entry));
        return false;
    }
    // Names are compared exactly, so "a.png" and "A.png" are two entries.
    if (std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e.first == entry; })) {
        Log::Error("package builder: the entry " + AssetPackage::Quoted(entry) + " is already there");
        return false;
    }
    entries_.emplace_back(entry, std::move(bytes));
    return true;
}

bool PackageBuilder::AddText(const std::string& entry, const std::string& text) {
    return Add(entry, std::vector<uint8_t>(text.begin(), text.end()));
}

// The extension picks the encoder; jpegQuality has no effect on a PNG. The name is checked by Add
// only after encoding, and an empty result from the encoder adds nothing.
bool PackageBuilder::AddPicture(const std::string& entry, const Bitmap& bitmap, int jpegQuality) {
    std::vector<uint8_t> bytes;
    if (EndsWith(entry, ".png")) {
        bytes = ImageCodec::EncodePng(bitmap);
    } else if (EndsWith(entry, ".jpg") || EndsWith(entry, ".jpeg")) {
        bytes = ImageCodec::EncodeJpeg(bitmap, jpegQuality);
    } else {
        Log::Error("package builder: " + AssetPackage::Quoted(entry) +
                   " is not named as a PNG or JPEG picture");
        return false;
    }
    return !bytes.empty() && Add(entry, std::move(bytes));
}

std::vector<uint8_t> PackageBuilder::Finish() const { return WriteZip(entries_); }

std::vector<uint8_t> WriteZip(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) {
        Log::Error(std::string("cannot write a package: ") + zip_error_strerror(&error));
        zip_error_fini(&error);
        return {};
    }
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        Log::Error(std::string("cannot write a package: ") + zip_error_strerror(&error));
        // A failed open does not take over the source, so it is still ours to free.
        zip_source_free(target);
        zip_error_fini(&error);
        return {};
    }
    zip_error_fini(&error);
    // The archive frees its source on close; we still need to read the result.
    zip_source_keep(target);
    // One entry that fails gives up the whole archive; no partial one is returned.
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        // The 0 means libzip borrows the bytes instead of freeing them. They are read when the
        // archive is closed, so `entries` must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_GUESS) : -1;
        if (index < 0) {
            // zip_file_add takes the source over only when it succeeds.
            if (data) zip_source_free(data);
            ok = false;
            break;
        }
        // A fixed time (2021-01-01), so the same entries always give the same archive.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 1609459200, 0);
        // Pictures are compressed already.
        if (EndsWith(name, ".png") || EndsWith(name, ".jpg") || EndsWith(name, ".jpeg"))
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // zip_close does the actual writing. When it fails the archive stays open, so the message can
    // still be read from it before zip_discard frees it; the extra reference to `target` is
    // released separately.
    if (!ok || zip_close(archive) != 0) {
        Log::Error(std::string("cannot write a package: ") + zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(target);
        return {};
    }
    std::vector<uint8_t> out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(target, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(target) == 0) {
        out.resize(static_cast<size_t>(st.size));
        const zip_int64_t n = zip_source_read(target, out.data(), out.size());
        // A short read counts as a failure, so a truncated archive is never returned.
        if (n != static_cast<zip_int64_t>(out.size())) out.clear();
        zip_source_close(target);
    }
    // With no entries an empty result is accepted without a log line.
    if (out.empty() && !entries.empty()) Log::Error("cannot write a package: reading back failed");
    zip_source_free(target);
    return out;
}

}  // namespace vt
