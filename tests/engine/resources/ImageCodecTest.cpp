/*
 * Sends a computed picture through the encoders and back, in memory and through files, and then
 * feeds the decoder bytes that must be refused. PNG has to return every byte unchanged, while JPEG
 * is held to a mean and a worst difference per colour value. Failures are expected as an empty
 * result plus a logged error, which LogCapture collects for as long as it is in scope.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/ImageCodec.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

// Smooth colour ramps (what JPEG is for) with every alpha level, including fully transparent
// pixels that still carry a colour.
Bitmap TestPicture(int w = 67, int h = 45) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = b.At(x, y);
            // Width and height must be at least 2, since the ramps divide by the size less one.
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x + y) * 255 / (w + h - 2));
            // Starts at 0 in the top left and wraps at 256: the last pixel of the default size has
            // 66 * 7 + 44 * 13 = 1034, stored as 10.
            p[3] = static_cast<uint8_t>((x * 7 + y * 13) & 0xff);
        }
    return b;
}

// Overwrites four existing bytes, highest first: 20000 is 0x4E20 and becomes 00 00 4E 20.
void PutBigEndian(std::vector<uint8_t>& v, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

TEST(ImageCodec, PngRoundTripIsExact) {
    const Bitmap original = TestPicture();
    const auto bytes = ImageCodec::EncodePng(original);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(ImageCodec::Detect(bytes.data(), bytes.size()), ImageFormat::Png);
    auto decoded = ImageCodec::Decode(bytes, "ramp.png");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, original.width);
    EXPECT_EQ(decoded->height, original.height);
    // This includes the colour of pixels with alpha 0, which premultiplying would lose.
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(ImageCodec, JpegRoundTripStaysClose) {
    const Bitmap original = TestPicture(160, 90);
    for (int quality : {60, 95}) {
        SCOPED_TRACE(quality);
        const auto bytes = ImageCodec::EncodeJpeg(original, quality);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(ImageCodec::Detect(bytes.data(), bytes.size()), ImageFormat::Jpeg);
        auto decoded = ImageCodec::Decode(bytes);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->width, original.width);
        ASSERT_EQ(decoded->height, original.height);
        long total = 0;
        int worst = 0;
        for (size_t i = 0; i < original.pixels.size(); i += 4) {
            // Alpha is left out of the difference because JPEG stores none; it must decode as
            // opaque.
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(decoded->pixels[i + c]) - int(original.pixels[i + c]));
                total += d;
                worst = std::max(worst, d);
            }
            EXPECT_EQ(decoded->pixels[i + 3], 255);
        }
        EXPECT_LT(double(total) / (original.pixels.size() / 4 * 3), 3.0);
        EXPECT_LT(worst, 24);
    }
}

TEST(ImageCodec, FilesRoundTrip) {
    std::string tmpl = (fs::temp_directory_path() / "vt-codec-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    const fs::path dir = mkdtemp(tmpl.data());
    const Bitmap original = TestPicture();
    ASSERT_TRUE(ImageCodec::SavePng(original, (dir / "a.png").string()));
    ASSERT_TRUE(ImageCodec::SaveJpeg(original, (dir / "b.jpg").string(), 90));
    auto png = ImageCodec::LoadFile((dir / "a.png").string());
    auto jpg = ImageCodec::LoadFile((dir / "b.jpg").string());
    ASSERT_TRUE(png && jpg);
    EXPECT_EQ(png->pixels, original.pixels);
    EXPECT_EQ(jpg->width, original.width);
    EXPECT_FALSE(fs::exists(dir / "a.png.tmp"));

    LogCapture log;
    EXPECT_FALSE(ImageCodec::LoadFile((dir / "missing.png").string()).has_value());
    EXPECT_FALSE(ImageCodec::SavePng(original, (dir / "no-such-folder" / "c.png").string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    fs::remove_all(dir);
}

TEST(ImageCodec, DamagedDataIsRefusedAndLogged) {
    const auto png = ImageCodec::EncodePng(TestPicture());
    const auto jpg = ImageCodec::EncodeJpeg(TestPicture(), 80);
    auto cut = [](const std::vector<uint8_t>& v, size_t n) {
        return std::vector<uint8_t>(v.begin(), v.begin() + n);
    };
    std::vector<uint8_t> pngFlipped = png;
    // Flips four bits of the middle byte and keeps the length, so the damage is in the content and
    // not the size.
    pngFlipped[pngFlipped.size() / 2] ^= 0x55;
    // A valid header announcing a 20000 x 20000 picture (with a correct chunk checksum).
    std::vector<uint8_t> pngHuge = png;
    PutBigEndian(pngHuge, 16, 20000);
    PutBigEndian(pngHuge, 20, 20000);
    // The header chunk's type starts at byte 12 and its 13 data bytes follow, so the checksum
    // covers 17 bytes and is stored at 29. It has to be computed after both sizes are written, or
    // the picture would be refused for its checksum and not for its size.
    PutBigEndian(pngHuge, 29, static_cast<uint32_t>(crc32(0, pngHuge.data() + 12, 17)));

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"PNG signature only", cut(png, 8)},
        {"PNG cut in half", cut(png, png.size() / 2)},
        {"PNG with a damaged byte", pngFlipped},
        {"PNG too large", pngHuge},
        {"JPEG start only", cut(jpg, 3)},
        {"JPEG cut in half", cut(jpg, jpg.size() / 2)},
    };
    for (auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A fresh capture per case, so an error from an earlier one cannot satisfy the check. The
        // name given to Decode must appear in the message.
        LogCapture log;
        EXPECT_FALSE(ImageCodec::Decode(bytes, name).has_value());
        EXPECT_TRUE(log.Contains(name, LogLevel::Error));
    }
}

TEST(ImageCodec, EmptyBitmapIsNotEncoded) {
    LogCapture log;
    EXPECT_TRUE(ImageCodec::EncodePng(Bitmap{}).empty());
    EXPECT_TRUE(ImageCodec::EncodeJpeg(Bitmap{}).empty());
    Bitmap wrong(4, 4);
    // 4 x 4 pixels need 64 bytes, so 10 contradict the stated size.
    wrong.pixels.resize(10);
    EXPECT_TRUE(ImageCodec::EncodePng(wrong).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}
