/*
 * Turns PNG and JPEG bytes into RGBA bitmaps and back. Decoding runs from LoadFile through Decode,
 * which picks a decoder by Detect's reading of the leading bytes; that decoder checks the size
 * stated in the header before it allocates pixels. Encoding first checks that the bitmap's buffer
 * matches its dimensions, then returns the bytes, and the Save functions pass these to one shared
 * writer. Failure travels as nullopt, an empty vector or false, so an encoder's empty result
 * becomes a failed save without touching the target file. No state is kept between calls.
 */
#include "engine/resources/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace vt {
namespace {

// The leading space belongs to the name, so a message about an unnamed picture has no stray gap
// before its colon.
std::string Named(std::string_view what) { return what.empty() ? std::string() : " " + std::string(what); }

// Both limits must hold: 8192 x 4096 is exactly 2^25 pixels and passes, while 16384 x 4096 has
// allowed sides but twice the pixels and is refused. The product is formed in size_t, after the
// side checks have ruled out zero and negative values.
bool SizeAllowed(int w, int h) {
    return w > 0 && h > 0 && w <= ImageCodec::kMaxSide && h <= ImageCodec::kMaxSide &&
           static_cast<size_t>(w) * static_cast<size_t>(h) <= ImageCodec::kMaxPixels;
}

// The encoders hand the libraries a bare pointer with no length, so a buffer of another size than
// width * height * 4 would be read past its end or misread. A 10 x 10 bitmap must hold exactly 400
// bytes.
bool ValidBitmap(const Bitmap& b) {
    return SizeAllowed(b.width, b.height) && b.pixels.size() == static_cast<size_t>(b.width) * b.height * 4;
}

std::optional<Bitmap> DecodePng(const uint8_t* data, size_t size, std::string_view what) {
    png_image image;
    // libpng's simplified API requires a zeroed struct with the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        Log::Error("cannot decode the PNG picture" + Named(what) + ": " + image.message);
        return std::nullopt;
    }
    // The header alone has been read at this point, so an oversized picture is refused before its
    // pixels cost any memory. A width too big for int turns negative in the cast and fails the
    // same check.
    if (!SizeAllowed(static_cast<int>(image.width), static_cast<int>(image.height))) {
        Log::Error("PNG picture" + Named(what) + " is too large: " + std::to_string(image.width) + " x " +
                   std::to_string(image.height));
        // Between a successful begin and the finish, libpng holds read state that an early return
        // must free itself.
        png_image_free(&image);
        return std::nullopt;
    }
    // Asking for RGBA makes libpng convert grey, palette and 16-bit pictures, so the four bytes
    // per pixel of Bitmap hold for each of them. It must be set before the finish call, where row
    // stride 0 means tightly packed rows.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) {
        Log::Error("cannot decode the PNG picture" + Named(what) + ": " + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return bitmap;
}

std::optional<Bitmap> DecodeJpeg(const uint8_t* data, size_t size, std::string_view what) {
    tjhandle tj = tjInitDecompress();
    if (!tj) {
        Log::Error("cannot start the JPEG decoder");
        return std::nullopt;
    }
    // Shared exit for failures once the decoder exists: logs, destroys the handle and yields
    // nullopt. The reason arrives as a std::string, so text owned by the handle is copied before
    // the handle goes.
    auto fail = [&](const std::string& why) {
        Log::Error("cannot decode the JPEG picture" + Named(what) + ": " + why);
        tjDestroy(tj);
        return std::nullopt;
    };
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &w, &h, &subsampling, &colorspace) !=
        0)
        return fail(tjGetErrorStr2(tj));
    if (!SizeAllowed(w, h)) return fail("too large: " + std::to_string(w) + " x " + std::to_string(h));
    Bitmap bitmap(w, h);
    // Warnings too (a truncated file decodes to a grey lower part): a broken download must not
    // show as a half picture.
    if (tjDecompress2(tj, data, static_cast<unsigned long>(size), bitmap.pixels.data(), w, 0, h, TJPF_RGBA,
                      TJFLAG_ACCURATEDCT) != 0)
        return fail(tjGetErrorStr2(tj));
    tjDestroy(tj);
    return bitmap;
}

// Writes to path + ".tmp" and renames it over the target, so a failed write leaves the old picture
// as it was. Both failure paths remove the temporary file. Two writers of the same path would
// share that temporary name.
bool WriteFileAtomically(const std::vector<uint8_t>& bytes, const std::string& path) {
    // The encoders return an empty vector after logging their own failure, so nothing more is
    // logged here.
    if (bytes.empty()) return false;
    const std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out now, so a full disk shows up here; a failed open or
        // write has already set the stream's fail state and is caught by the same test.
        if (!out.flush()) {
            Log::Error("cannot write the picture " + path);
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot write the picture " + path + ": " + std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

ImageFormat ImageCodec::Detect(const uint8_t* data, size_t size) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested before any byte is read, so input shorter than a signature, even empty,
    // comes out as Unknown.
    if (size >= 8 && std::memcmp(data, png, 8) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::optional<Bitmap> ImageCodec::Decode(const uint8_t* data, size_t size, std::string_view what) {
    switch (Detect(data, size)) {
        case ImageFormat::Png:
            return DecodePng(data, size, what);
        case ImageFormat::Jpeg:
            return DecodeJpeg(data, size, what);
        case ImageFormat::Unknown:
            break;
    }
    Log::Error("not a PNG or JPEG picture" + Named(what));
    return std::nullopt;
}

std::optional<Bitmap> ImageCodec::Decode(const std::vector<uint8_t>& bytes, std::string_view what) {
    return Decode(bytes.data(), bytes.size(), what);
}

std::optional<Bitmap> ImageCodec::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("cannot open the picture " + path);
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The whole file is held in memory while it is decoded.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, path);
}

std::vector<uint8_t> ImageCodec::EncodePng(const Bitmap& bitmap) {
    if (!ValidBitmap(bitmap)) {
        Log::Error("cannot encode an empty or oversized picture as PNG");
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes into a vector
    // of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.pixels.data(), 0, nullptr)) {
        Log::Error(std::string("cannot encode a PNG picture: ") + image.message);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.pixels.data(), 0, nullptr)) {
        Log::Error(std::string("cannot encode a PNG picture: ") + image.message);
        return {};
    }
    // The second call sets size to the bytes really written, so the vector is cut to match.
    out.resize(size);
    return out;
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(const Bitmap& bitmap, int quality) {
    if (!ValidBitmap(bitmap)) {
        Log::Error("cannot encode an empty or oversized picture as JPEG");
        return {};
    }
    tjhandle tj = tjInitCompress();
    if (!tj) {
        Log::Error("cannot start the JPEG encoder");
        return {};
    }
    // Out-of-range qualities are clamped, not refused: 0 becomes 1 and 150 becomes 100.
    quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    // A null buffer lets TurboJPEG allocate the output itself; that memory must go back through
    // tjFree, so the result is copied into a vector first.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Full colour resolution for high qualities; halved chroma (smaller files) below.
    const int subsampling = quality >= 90 ? TJSAMP_444 : TJSAMP_420;
    std::vector<uint8_t> out;
    if (tjCompress2(tj, bitmap.pixels.data(), bitmap.width, 0, bitmap.height, TJPF_RGBA, &buffer, &size,
                    subsampling, quality, TJFLAG_ACCURATEDCT) == 0) {
        out.assign(buffer, buffer + size);
    } else {
        Log::Error(std::string("cannot encode a JPEG picture: ") + tjGetErrorStr2(tj));
    }
    // Reached on success and on failure alike; the error text was read above, while the handle
    // still existed.
    tjFree(buffer);
    tjDestroy(tj);
    return out;
}

bool ImageCodec::SavePng(const Bitmap& bitmap, const std::string& path) {
    return WriteFileAtomically(EncodePng(bitmap), path);
}

bool ImageCodec::SaveJpeg(const Bitmap& bitmap, const std::string& path, int quality) {
    return WriteFileAtomically(EncodeJpeg(bitmap, quality), path);
}

}  // namespace vt
