#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"

namespace vt {
namespace {

// File layout (all lengths in bytes, decimal):
//   "VTPREFS 1\n"
//   per entry: "s <keyLength> <valueLength>\n" <key> "\n" <value> "\n"   (text value)
//              "i <keyLength> <valueLength>\n" <key> "\n" <decimal> "\n"  (integer value)
//   "end <entryCount> <crc32 of everything before "end", 8 hex digits>\n"
// Length prefixes let values hold any bytes; the trailer catches truncation and damage.
constexpr std::string_view kMagic = "VTPREFS 1\n";

uint32_t Crc(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes uInt lengths; feed large texts in pieces.
    while (!bytes.empty()) {
        const size_t n = std::min<size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<uint32_t>(crc);
}

std::string ErrnoText() { return std::strerror(errno); }

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool Literal(std::string_view lit) {
        if (s_.substr(pos_, lit.size()) != lit) return false;
        pos_ += lit.size();
        return true;
    }
    std::optional<size_t> Number(int base = 10) {
        size_t value = 0;
        const char* begin = s_.data() + pos_;
        auto [end, ec] = std::from_chars(begin, s_.data() + s_.size(), value, base);
        if (ec != std::errc() || end == begin) return std::nullopt;
        pos_ += static_cast<size_t>(end - begin);
        return value;
    }
    std::optional<std::string_view> Take(size_t n) {
        if (n > s_.size() - pos_) return std::nullopt;
        auto out = s_.substr(pos_, n);
        pos_ += n;
        return out;
    }
    char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    size_t Pos() const { return pos_; }
    bool AtEnd() const { return pos_ == s_.size(); }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

template <typename Map>
std::string Serialize(const Map& values) {
    std::string out(kMagic);
    for (const auto& [key, v] : values) {
        const std::string body = v.isInt ? std::to_string(v.number) : v.text;
        out += v.isInt ? "i " : "s ";
        out += std::to_string(key.size()) + " " + std::to_string(body.size()) + "\n";
        out += key;
        out += '\n';
        out += body;
        out += '\n';
    }
    char trailer[48];
    std::snprintf(trailer, sizeof trailer, "end %zu %08x\n", values.size(), Crc(out));
    return out + trailer;
}

// Returns the error text, or empty on success.
template <typename Map, typename Value>
std::string Parse(std::string_view data, Map& values) {
    Reader r(data);
    if (!r.Literal(kMagic)) return "not a preferences file";
    size_t count = 0;
    for (;;) {
        const char kind = r.Peek();
        if (kind == 'e') break;
        if (kind != 's' && kind != 'i') return "damaged entry";
        r.Take(1);
        if (!r.Literal(" ")) return "damaged entry header";
        auto keyLen = r.Number();
        if (!keyLen || !r.Literal(" ")) return "damaged entry header";
        auto valueLen = r.Number();
        if (!valueLen || !r.Literal("\n")) return "damaged entry header";
        auto key = r.Take(*keyLen);
        if (!key || !r.Literal("\n")) return "truncated entry";
        auto body = r.Take(*valueLen);
        if (!body || !r.Literal("\n")) return "truncated entry";
        Value v;
        if (kind == 'i') {
            v.isInt = true;
            auto [end, ec] = std::from_chars(body->data(), body->data() + body->size(), v.number);
            if (ec != std::errc() || end != body->data() + body->size()) return "damaged integer value";
        } else {
            v.text = std::string(*body);
        }
        values[std::string(*key)] = std::move(v);
        ++count;
    }
    const size_t trailerStart = r.Pos();
    if (!r.Literal("end ")) return "missing end";
    auto stored = r.Number();
    if (!stored || !r.Literal(" ")) return "damaged end";
    auto crc = r.Number(16);
    if (!crc || !r.Literal("\n") || !r.AtEnd()) return "damaged end";
    if (*stored != count) return "entry count does not match";
    if (*crc != Crc(data.substr(0, trailerStart))) return "checksum does not match";
    return {};
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// 0 = read, 1 = missing, 2 = error (errno set).
int ReadAll(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? 1 : 2;
    out.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return 2;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

Prefs& Prefs::Instance() {
    // One object for the whole run: Open and Close reset it, so references stay valid.
    static Prefs store;
    return store;
}

void Prefs::Open(const std::string& path) {
    Prefs& p = Instance();
    p.values_.clear();
    p.dirty_ = false;
    p.path_ = path;
    p.Load();
}

void Prefs::Close() {
    Prefs& p = Instance();
    p.values_.clear();
    p.dirty_ = false;
    p.path_.clear();
}

void Prefs::Load() {
    if (path_.empty()) return;
    // A temporary file left by a save that was cut short is never the store itself.
    ::unlink((path_ + ".tmp").c_str());
    std::string data;
    const int read = ReadAll(path_, data);
    if (read == 1) return;
    if (read == 2) {
        MoveAside("cannot be read: " + ErrnoText());
        return;
    }
    std::map<std::string, Value> loaded;
    const std::string error = Parse<std::map<std::string, Value>, Value>(data, loaded);
    if (!error.empty()) {
        MoveAside(error);
        return;
    }
    values_ = std::move(loaded);
}

void Prefs::MoveAside(const std::string& reason) {
    std::string aside = path_ + ".bad-" + Timestamp();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = path_ + ".bad-" + Timestamp() + "-" + std::to_string(n);
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        Log::Error("Prefs: " + path_ + " " + reason + "; moved aside to " + aside + ", starting empty");
    } else {
        Log::Error("Prefs: " + path_ + " " + reason + "; could not move it aside (" + ErrnoText() +
                   "), starting empty");
    }
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() || it->second.isInt ? fallback : it->second.text;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() || !it->second.isInt ? fallback : it->second.number;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Value& v = values_[key];
    v.isInt = false;
    v.number = 0;
    v.text = value;
    dirty_ = true;
}

void Prefs::SetInt(const std::string& key, int value) {
    Value& v = values_[key];
    v.isInt = true;
    v.number = value;
    v.text.clear();
    dirty_ = true;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void Prefs::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::vector<std::string> Prefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, v] : values_) keys.push_back(key);
    return keys;
}

bool Prefs::Save() {
    if (path_.empty() || !dirty_) return true;
    const std::string data = Serialize(values_);
    const std::filesystem::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

    const std::string tmp = path_ + ".tmp";
    auto fail = [&](const std::string& what) {
        Log::Error("Prefs: cannot save " + path_ + ": " + what + ": " + ErrnoText());
        ::unlink(tmp.c_str());
        return false;
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open");
    if (!WriteAll(fd, data)) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("write");
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("rename");
    // The rename itself must reach the disk, or a power cut could bring back the old file.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    dirty_ = false;
    return true;
}

const std::string& Prefs::Path() const { return path_; }

}  // namespace vt
