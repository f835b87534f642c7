#pragma once
// PNG and JPEG to and from Bitmap (RGBA, straight alpha). PNG is lossless; JPEG drops alpha.
// Decoding recognises the format from the bytes, not from a file name, and refuses damaged or
// truncated data and pictures larger than the limits below (logged; no partial picture).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Bitmap.h"

namespace vt {

enum class ImageFormat { Unknown, Png, Jpeg };

class ImageCodec {
public:
    static constexpr int kMaxSide = 16384;
    static constexpr size_t kMaxPixels = size_t{1} << 25;  // 128 MB of RGBA

    static ImageFormat Detect(const uint8_t* data, size_t size);

    // `what` names the picture in log lines (a file or entry name).
    static std::optional<Bitmap> Decode(const uint8_t* data, size_t size, std::string_view what = {});
    static std::optional<Bitmap> Decode(const std::vector<uint8_t>& bytes, std::string_view what = {});
    static std::optional<Bitmap> LoadFile(const std::string& path);

    // Empty on failure (logged).
    static std::vector<uint8_t> EncodePng(const Bitmap& bitmap);
    static std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality = 90);
    // Replace the file atomically; false (logged) on failure.
    static bool SavePng(const Bitmap& bitmap, const std::string& path);
    static bool SaveJpeg(const Bitmap& bitmap, const std::string& path, int quality = 90);
};

}  // namespace vt
