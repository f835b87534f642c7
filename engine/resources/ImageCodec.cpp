/*
 * Converts between PNG or JPEG bytes and RGBA bitmaps, and reads and writes such pictures as
 * files. Decoding picks the format from the leading bytes, checks the size given in the header
 * before allocating pixels, and returns nothing on failure. Encoding checks the bitmap first and
 * returns an empty vector on failure, which the save functions pass on to the file writer as a
 * refusal. Regular files are written to a temporary name and renamed into place. No state is kept
 * between calls; each codec handle is created and released within one call.
 */
#include "engine/resources/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace vt {
namespace {

// Gives the name a leading space, so log lines read well with or without one.
std::string Named(std::string_view what) { return what.empty() ? std::string() : " " + std::string(what); }

// Both limits apply: 16384 x 2048 is exactly kMaxPixels and passes, while 16384 x 2049 fails
// although each side is allowed. The sides are tested as positive first, so the casts cannot wrap.
bool SizeAllowed(int w, int h) {
    return w > 0 && h > 0 && w <= ImageCodec::kMaxSide && h <= ImageCodec::kMaxSide &&
           static_cast<size_t>(w) * static_cast<size_t>(h) <= ImageCodec::kMaxPixels;
}

// The encoders read width * height * 4 bytes through a bare pointer, so the vector's length must
// match the stated size.
bool ValidBitmap(const Bitmap& b) {
    return SizeAllowed(b.width, b.height) && b.pixels.size() == static_cast<size_t>(b.width) * b.height * 4;
}

std::optional<Bitmap> DecodePng(const uint8_t* data, size_t size, std::string_view what) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, which gives the size to check before the pixels are allocated.
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        Log::Error("cannot decode the PNG picture" + Named(what) + ": " + image.message);
        return std::nullopt;
    }
    if (!SizeAllowed(static_cast<int>(image.width), static_cast<int>(image.height))) {
        Log::Error("PNG picture" + Named(what) + " is too large: " + std::to_string(image.width) + " x " +
                   std::to_string(image.height));
        // A read that was begun but not finished still holds libpng's memory, which must be
        // released here.
        png_image_free(&image);
        return std::nullopt;
    }
    // Asks libpng to convert whatever the file holds (palette, grey, 16 bits) to the four-byte
    // layout of Bitmap.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means tightly packed rows, as in Bitmap.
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
    // Every failure after the handle exists goes through here, so it is destroyed once. The reason
    // arrives as a string, copied out of the handle before tjDestroy.
    auto fail = [&](const std::string& why) {
        Log::Error("cannot decode the JPEG picture" + Named(what) + ": " + why);
        tjDestroy(tj);
        return std::nullopt;
    };
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    // Parses the header alone, so an oversized picture is refused before its pixels are allocated.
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

// write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the remaining
// 6. An interrupted call is repeated; a result of 0 counts as failure, so the loop cannot spin
// without progress.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Every byte written and the file closed, or false with errno set; nothing is half-reported.
bool WriteAndClose(int fd, const std::vector<uint8_t>& bytes) {
    const bool written = WriteAll(fd, bytes);
    const int writeError = errno;
    // Closes even after a failed write, so the descriptor is not leaked. A failing close counts as
    // a failed write, because some file systems report errors only then.
    const bool closed = ::close(fd) == 0;
    // close may have changed errno; the write error is the one to report.
    if (!written) errno = writeError;
    return written && closed;
}

bool WriteFileAtomically(const std::vector<uint8_t>& bytes, const std::string& path) {
    // No bytes means the encoder failed and has already logged why; an existing file is left
    // untouched.
    if (bytes.empty()) return false;
    // Reads errno when called, so errno must still hold the cause at that point.
    auto fail = [&] {
        Log::Error("cannot write the picture " + path + ": " + std::strerror(errno));
        return false;
    };
    // A device or a pipe named as the picture (/dev/stdout) is written straight through: it
    // cannot be replaced, and a file renamed over it would take its place.
    struct stat st;
    // A path that does not exist yet fails stat and takes the regular route below.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return fail();
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return fail();
        return WriteAndClose(fd, bytes) || fail();
    }
    // A file is replaced whole or not at all: a full disk leaves the old picture, never a cut one.
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail();
    if (!WriteAndClose(fd, bytes)) {
        // unlink may overwrite errno, so the cause is saved around it for the log line.
        const int error = errno;
        ::unlink(tmp.c_str());
        errno = error;
        return fail();
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        errno = error;
        return fail();
    }
    return true;
}

}  // namespace

// The length is tested before any byte is read, so short or empty input gives Unknown.
ImageFormat ImageCodec::Detect(const uint8_t* data, size_t size) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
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
    // The extra parentheses keep this from being parsed as a function declaration.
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
    // With a null buffer this call only computes the size needed; the second call writes the data.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.pixels.data(), 0, nullptr)) {
        Log::Error(std::string("cannot encode a PNG picture: ") + image.message);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.pixels.data(), 0, nullptr)) {
        Log::Error(std::string("cannot encode a PNG picture: ") + image.message);
        return {};
    }
    // size now holds the bytes actually written.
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
    // Values outside the encoder's range are clamped: 0 becomes 1 and 150 becomes 100.
    quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    // Left null so that TurboJPEG allocates the output itself; that memory must go back through
    // tjFree, after its bytes are copied to out.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Full colour resolution for high qualities; halved chroma (smaller files) below.
    const int subsampling = quality >= 90 ? TJSAMP_444 : TJSAMP_420;
    std::vector<uint8_t> out;
    if (tjCompress2(tj, bitmap.pixels.data(), bitmap.width, 0, bitmap.height, TJPF_RGBA, &buffer, &size,
                    subsampling, quality, TJFLAG_ACCURATEDCT) == 0) {
        out.assign(buffer, buffer + size);
    } else {
        // out stays empty, which callers take as failure, and the buffer and handle are still
        // released below.
        Log::Error(std::string("cannot encode a JPEG picture: ") + tjGetErrorStr2(tj));
    }
    tjFree(buffer);
    tjDestroy(tj);
    return out;
}

// If encoding fails, the empty result makes the writer return false before it touches the path.
bool ImageCodec::SavePng(const Bitmap& bitmap, const std::string& path) {
    return WriteFileAtomically(EncodePng(bitmap), path);
}

bool ImageCodec::SaveJpeg(const Bitmap& bitmap, const std::string& path, int quality) {
    return WriteFileAtomically(EncodeJpeg(bitmap, quality), path);
}

}  // namespace vt
