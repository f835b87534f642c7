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
#include "engine/core/Singletons.h"

namespace vt {
namespace {

// File layout (all lengths in bytes, decimal):
//   "VTPREFS 2\n"
//   per entry: "s <keyLength> <valueLength> <crc>\n" <key> "\n" <value> "\n"    (text value)
//              "i <keyLength> <valueLength> <crc>\n" <key> "\n" <decimal> "\n"   (integer value)
//              "f <keyLength> <valueLength> <crc>\n" <key> "\n" <shortest round-trip> "\n" (float)
//   "end <entryCount> <crc32 of everything before "end", 8 hex digits>\n"
// Length prefixes let values hold any bytes. An entry's crc (8 hex digits) covers its header up
// to the crc, its key, the newline and its value, so a damaged entry costs only itself; the
// trailer catches truncation. Files of version 1 (no per-entry crc) are still read, whole or
// not at all.
constexpr std::string_view kMagic = "VTPREFS 2\n";
constexpr std::string_view kMagicV1 = "VTPREFS 1\n";

uint32_t Crc(std::string_view bytes, uint32_t start = 0) {
    uLong crc = start;
    // zlib takes uInt lengths; feed large texts in pieces.
    while (!bytes.empty()) {
        const size_t n = std::min<size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<uint32_t>(crc);
}

std::string ErrnoText() { return std::strerror(errno); }

// Keys come from anywhere; keep log lines on one line and readable.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s.substr(0, 80)) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + (s.size() > 80 ? "...\"" : "\"");
}

class Reader {
public:
    explicit Reader(std::string_view s, size_t pos = 0) : s_(s), pos_(pos) {}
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
        std::string body = v.isInt ? std::to_string(v.number) : v.text;
        if (v.isFloat) {
            char number[32];
            auto [end, ec] = std::to_chars(number, number + sizeof number, v.real);
            body.assign(number, ec == std::errc() ? end : number);
        }
        const char* kind = v.isInt ? "i " : v.isFloat ? "f " : "s ";
        const std::string head =
            std::string(kind) + std::to_string(key.size()) + " " + std::to_string(body.size()) + " ";
        const uint32_t crc = Crc(body, Crc("\n", Crc(key, Crc(head))));
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x\n", crc);
        out += head;
        out += hex;
        out += key;
        out += '\n';
        out += body;
        out += '\n';
    }
    char trailer[48];
    std::snprintf(trailer, sizeof trailer, "end %zu %08x\n", values.size(), Crc(out));
    return out + trailer;
}

// What a file held: the entries that checked out, and whether the file was whole.
template <typename Value>
struct Parsed {
    std::map<std::string, Value> values;
    std::string error;              // empty when the file is whole
    std::vector<std::string> lost;  // the damaged entries, for the log
};

// One entry at `pos`; on success `next` is where the following one starts. `key` is filled from
// the header when it can be read, even when the entry is damaged.
// `closed` tells whether the entry's closing newline was there.
template <typename Value>
bool ReadEntry(std::string_view data, size_t pos, bool checked, std::string& key, Value& v, size_t& next,
               bool* closed = nullptr) {
    Reader r(data, pos);
    const char kind = r.Peek();
    if (kind != 's' && kind != 'i' && kind != 'f') return false;
    r.Take(1);
    if (!r.Literal(" ")) return false;
    auto keyLen = r.Number();
    if (!keyLen || !r.Literal(" ")) return false;
    auto valueLen = r.Number();
    if (!valueLen) return false;
    std::optional<size_t> crc;
    if (checked) {
        if (!r.Literal(" ")) return false;
        const size_t crcStart = r.Pos();
        crc = r.Number(16);
        if (!crc || r.Pos() - crcStart != 8) return false;
    }
    const std::string_view head = data.substr(pos, r.Pos() - pos - (checked ? 8 : 0));
    if (!r.Literal("\n")) return false;
    auto k = r.Take(*keyLen);
    if (!k) return false;
    key = std::string(*k);
    if (!r.Literal("\n")) return false;
    auto body = r.Take(*valueLen);
    if (!body) return false;
    if (crc && *crc != Crc(*body, Crc("\n", Crc(*k, Crc(head))))) return false;
    // The checksum vouches for the entry; only its closing newline is outside it.
    const bool newline = r.Literal("\n");
    if (!checked && !newline) return false;
    if (closed) *closed = newline;
    if (kind == 'i') {
        v.isInt = true;
        auto [end, ec] = std::from_chars(body->data(), body->data() + body->size(), v.number);
        if (ec != std::errc() || end != body->data() + body->size()) return false;
    } else if (kind == 'f') {
        v.isFloat = true;
        auto [end, ec] = std::from_chars(body->data(), body->data() + body->size(), v.real);
        if (ec != std::errc() || end != body->data() + body->size()) return false;
    } else {
        v.isInt = false;
        v.text = std::string(*body);
    }
    // A damaged closing byte is stepped over.
    next = newline ? r.Pos() : std::min(r.Pos() + 1, data.size());
    return true;
}

// True when `pos` holds a well-formed trailer reaching the end of the file.
bool ReadTrailer(std::string_view data, size_t pos, size_t& count, size_t& crc) {
    Reader r(data, pos);
    if (!r.Literal("end ")) return false;
    auto stored = r.Number();
    if (!stored || !r.Literal(" ")) return false;
    auto sum = r.Number(16);
    if (!sum || !r.Literal("\n") || !r.AtEnd()) return false;
    count = *stored;
    crc = *sum;
    return true;
}

// A version 1 file: whole, or nothing of it (it has no way to tell which entry is damaged).
template <typename Value>
Parsed<Value> ParseV1(std::string_view data) {
    Parsed<Value> out;
    size_t pos = kMagicV1.size(), count = 0;
    std::map<std::string, Value> values;
    for (;;) {
        if (data.substr(pos, 1) == "e") break;
        std::string key;
        Value v;
        size_t next = 0;
        if (!ReadEntry(data, pos, false, key, v, next)) {
            out.error = "damaged entry at byte " + std::to_string(pos);
            return out;
        }
        values[key] = std::move(v);
        pos = next;
        ++count;
    }
    size_t stored = 0, crc = 0;
    if (!ReadTrailer(data, pos, stored, crc))
        out.error = "damaged end";
    else if (stored != count)
        out.error = "entry count does not match";
    else if (crc != Crc(data.substr(0, pos)))
        out.error = "checksum does not match";
    if (out.error.empty()) out.values = std::move(values);
    return out;
}

// Every entry that checks out is kept. After a damaged one the reading picks up at the next line
// that starts an entry whose checksum holds (or the trailer).
template <typename Value>
Parsed<Value> Parse(std::string_view data) {
    if (data.substr(0, kMagicV1.size()) == kMagicV1) return ParseV1<Value>(data);
    Parsed<Value> out;
    size_t pos = 0, count = 0;
    bool damaged = false;
    if (data.substr(0, kMagic.size()) == kMagic) {
        pos = kMagic.size();
    } else {
        damaged = true;
        out.error = data.empty() ? "is empty" : "does not start as a preferences file";
        pos = data.find('\n');
        pos = pos == std::string_view::npos ? data.size() : pos + 1;
    }
    auto fail = [&](const std::string& why) {
        if (out.error.empty()) out.error = why;
        damaged = true;
    };
    size_t trailerCount = 0, trailerCrc = 0;
    bool trailer = false;
    while (pos < data.size()) {
        if (ReadTrailer(data, pos, trailerCount, trailerCrc)) {
            trailer = true;
            if (!damaged && trailerCount != count) fail("entry count does not match");
            if (!damaged && trailerCrc != Crc(data.substr(0, pos))) fail("checksum does not match");
            break;
        }
        std::string key;
        Value v;
        size_t next = 0;
        bool closed = true;
        if (ReadEntry(data, pos, true, key, v, next, &closed)) {
            if (!closed) fail("damaged byte at " + std::to_string(next - 1));
            out.values[key] = std::move(v);
            ++count;
            pos = next;
            continue;
        }
        fail("damaged entry at byte " + std::to_string(pos));
        out.lost.push_back(key.empty() ? "what stood at byte " + std::to_string(pos)
                                       : "the entry " + Quoted(key));
        // Look for the next line that starts an intact entry or the trailer.
        size_t probe = pos;
        for (;;) {
            probe = data.find('\n', probe);
            if (probe == std::string_view::npos) {
                probe = data.size();
                break;
            }
            ++probe;
            std::string k2;
            Value v2;
            size_t n2 = 0;
            if (ReadEntry(data, probe, true, k2, v2, n2) ||
                ReadTrailer(data, probe, trailerCount, trailerCrc))
                break;
        }
        pos = probe;
    }
    if (!trailer) fail("is cut short");
    return out;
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

enum class ReadResult { Read, Missing, Refused };

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

// Only a regular file of at most kMaxFileBytes is read: the path is not trusted to be one (a
// named pipe would block the game, a link to an endless device would fill the memory). A link is
// refused too: the store never makes one, and it could point anywhere.
ReadResult ReadStoreFile(const std::string& path, std::string& out, std::string& why) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        why = errno == ELOOP ? "is a symbolic link" : "cannot be read: " + ErrnoText();
        return ReadResult::Refused;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = "cannot be read: " + ErrnoText();
        ::close(fd);
        return ReadResult::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        why = std::string("is ") + KindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return ReadResult::Refused;
    }
    auto tooLarge = [&](uint64_t size) {
        why = "is too large (" + std::to_string(size) + " bytes, at most " +
              std::to_string(Prefs::kMaxFileBytes) + ")";
        ::close(fd);
        return ReadResult::Refused;
    };
    if (static_cast<uint64_t>(st.st_size) > Prefs::kMaxFileBytes)
        return tooLarge(static_cast<uint64_t>(st.st_size));
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = "cannot be read: " + ErrnoText();
            ::close(fd);
            return ReadResult::Refused;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        // It may grow while it is read.
        if (out.size() > Prefs::kMaxFileBytes) return tooLarge(out.size());
    }
    ::close(fd);
    return ReadResult::Read;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A name beside `file` that nothing stands at yet.
std::string AsideName(const std::string& file) {
    std::string aside = file + ".bad-" + Timestamp();
    for (int n = 2; Exists(aside); ++n) aside = file + ".bad-" + Timestamp() + "-" + std::to_string(n);
    return aside;
}

// Moves whatever stands at `file` to a new name beside it; never deletes it.
bool MoveAside(const std::string& file, const std::string& reason) {
    const std::string aside = AsideName(file);
    if (::rename(file.c_str(), aside.c_str()) == 0) {
        Log::Error("Prefs: " + file + " " + reason + "; moved aside to " + aside);
        return true;
    }
    Log::Error("Prefs: " + file + " " + reason + "; could not move it aside (" + ErrnoText() + ")");
    return false;
}

// A temporary name holds a leftover of a save cut short, or something put in the way: a file or
// a link goes, anything else (a folder) is moved aside, so that nothing there blocks a save.
bool ClearTemporary(const std::string& tmp) {
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0) return true;
    if (!S_ISDIR(st.st_mode) && ::unlink(tmp.c_str()) == 0) return true;
    return MoveAside(tmp, S_ISDIR(st.st_mode) ? "is a folder in the way of saving"
                                              : "is in the way of saving (" + ErrnoText() + ")");
}

// Writes `data` to `target` through a temporary file, so a crash leaves the old or the new one.
// The folder itself is synced by the caller. Empty on success, else what failed.
std::string WriteReplacing(const std::string& target, const std::string& data) {
    const std::string tmp = target + ".tmp";
    auto fail = [&](const std::string& what) {
        const std::string text = what + ": " + ErrnoText();
        ::unlink(tmp.c_str());
        return text;
    };
    ClearTemporary(tmp);
    // A new file of our own: never one that something else (a link) shares.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const std::string text = "open: " + ErrnoText();
        return text;
    }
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
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("rename");
    return {};
}

}  // namespace

namespace {
// Forgets the store without writing it: whoever opened it saved what was meant to be kept.
const ResetWith kReset(&Prefs::Close);
}  // namespace

Prefs& Prefs::Instance() {
    // One object for the whole run: Open and Close reset it, so references stay valid.
    static Prefs store;
    return store;
}

void Prefs::Reset(const std::string& path, bool readOnly) {
    values_.clear();
    dirty_ = false;
    recovered_ = false;
    readOnly_ = readOnly;
    known_ = {};
    path_ = path;
}

void Prefs::Open(const std::string& path) {
    Instance().Reset(path, false);
    Instance().Load();
}

void Prefs::OpenReadOnly(const std::string& path) {
    Instance().Reset(path, true);
    Instance().Load();
}

std::unique_ptr<Prefs> Prefs::OpenFile(const std::string& path) {
    std::unique_ptr<Prefs> p(new Prefs());
    p->Reset(path, false);
    p->Load();
    return p;
}

std::unique_ptr<Prefs> Prefs::OpenFileReadOnly(const std::string& path) {
    std::unique_ptr<Prefs> p(new Prefs());
    p->Reset(path, true);
    p->Load();
    return p;
}

void Prefs::Close() { Instance().Reset("", false); }

std::string Prefs::BackupPath() const { return path_.empty() ? std::string() : path_ + ".bak"; }

void Prefs::Load() {
    if (path_.empty()) return;
    if (!readOnly_) {
        // Temporary files left by a save that was cut short are never the store itself.
        ClearTemporary(path_ + ".tmp");
        ClearTemporary(BackupPath() + ".tmp");
    }
    std::string data, why;
    const ReadResult read = ReadStoreFile(path_, data, why);
    if (read == ReadResult::Read) {
        auto parsed = Parse<Value>(data);
        if (parsed.error.empty()) {
            values_ = std::move(parsed.values);
            known_ = Identity(path_);
            return;
        }
        why = parsed.error;
        values_ = std::move(parsed.values);
        for (const std::string& lost : parsed.lost)
            Log::Error("Prefs: " + path_ + ": " + lost + " is damaged; dropped");
    }
    // A damaged file keeps its name until the recovered store replaces it, so a run cut short
    // here still finds it (and its newer entries) at the next start.
    const bool stillThere = read != ReadResult::Missing && SetAside(path_, why, true);
    const size_t kept = values_.size();
    const size_t restored = RestoreFromBackup();
    if (read == ReadResult::Missing && restored == 0) return;
    if (read == ReadResult::Missing)
        Log::Error("Prefs: " + path_ + " is missing; " + std::to_string(restored) +
                   " entries restored from " + BackupPath());
    else
        Log::Error("Prefs: " + path_ + ": kept " + std::to_string(kept) + " intact entries, restored " +
                   std::to_string(restored) + " from " + BackupPath());
    recovered_ = true;
    dirty_ = true;
    if (readOnly_) return;
    // Written back at once: a recovery kept only in memory is undone by a crash before the first
    // save (the older backup values would come back over the intact newer ones). The backup
    // becomes a copy too: it holds everything the old one could still give back.
    if (!Save(Backup::Copy) && stillThere) ::unlink(path_.c_str());
}

size_t Prefs::RestoreFromBackup() {
    const std::string backup = BackupPath();
    std::string data, why;
    const ReadResult read = ReadStoreFile(backup, data, why);
    if (read == ReadResult::Missing) return 0;
    if (read == ReadResult::Refused) {
        SetAside(backup, why);
        return 0;
    }
    auto parsed = Parse<Value>(data);
    if (!parsed.error.empty()) Log::Error("Prefs: the backup " + backup + " " + parsed.error + " too");
    size_t restored = 0;
    for (auto& [key, v] : parsed.values) {
        if (values_.count(key)) continue;
        Log::Warning("Prefs: " + Quoted(key) + " restored from the backup (its value of the save before)");
        values_[key] = std::move(v);
        ++restored;
    }
    return restored;
}

bool Prefs::SetAside(const std::string& file, const std::string& reason, bool keepName) const {
    if (readOnly_) {
        Log::Error("Prefs: " + file + " " + reason + "; left as it is (read only)");
        return false;
    }
    struct stat st {};
    if (keepName && ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        const std::string aside = AsideName(file);
        if (::link(file.c_str(), aside.c_str()) == 0) {
            Log::Error("Prefs: " + file + " " + reason + "; moved aside to " + aside);
            return true;
        }
    }
    MoveAside(file, reason);
    return false;
}

Prefs::FileIdentity Prefs::Identity(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true,
            static_cast<uint64_t>(st.st_dev),
            static_cast<uint64_t>(st.st_ino),
            static_cast<uint64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec),
            static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

Prefs::Kind Prefs::KindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::None;
    return it->second.isInt ? Kind::Int : it->second.isFloat ? Kind::Float : Kind::Text;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    return KindOf(key) == Kind::Text ? values_.find(key)->second.text : fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    return KindOf(key) == Kind::Int ? values_.find(key)->second.number : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
    return KindOf(key) == Kind::Float ? values_.find(key)->second.real : fallback;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Value& v = values_[key];
    v = Value{};
    v.text = value;
    dirty_ = true;
}

void Prefs::SetInt(const std::string& key, int value) {
    Value& v = values_[key];
    v = Value{};
    v.isInt = true;
    v.number = value;
    dirty_ = true;
}

void Prefs::SetFloat(const std::string& key, float value) {
    Value& v = values_[key];
    v = Value{};
    v.isFloat = true;
    v.real = value;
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

bool Prefs::Save(Backup backup) {
    if (path_.empty() || !dirty_) return true;
    if (readOnly_) {
        Log::Error("Prefs: " + path_ + " was opened read only; nothing is saved");
        return false;
    }
    const std::string data = Serialize(values_);
    if (data.size() > kMaxFileBytes) {
        // A file the next start would refuse to read must not replace a readable one.
        Log::Error("Prefs: cannot save " + path_ + ": " + std::to_string(data.size()) + " bytes, more than " +
                   std::to_string(kMaxFileBytes));
        return false;
    }
    const std::filesystem::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

    if (backup == Backup::Previous) KeepBackup();
    const std::string failed = WriteReplacing(path_, data);
    if (!failed.empty()) {
        Log::Error("Prefs: cannot save " + path_ + ": " + failed);
        return false;
    }
    // Without a backup (a first save, or one set aside) a single damaged entry would be lost: the
    // new file gets a copy of its own (never a link, which the same damage would reach).
    if (backup == Backup::Copy || !Exists(BackupPath())) {
        const std::string copyFailed = WriteReplacing(BackupPath(), data);
        if (!copyFailed.empty())
            Log::Warning("Prefs: cannot keep the backup " + BackupPath() + ": " + copyFailed);
    }
    // The renames themselves must reach the disk, or a power cut could bring back the old file.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    known_ = Identity(path_);
    dirty_ = false;
    return true;
}

void Prefs::KeepBackup() {
    // Only a file known to be whole (the one read or last written) becomes the backup: a file
    // damaged or replaced since must not push out a good backup.
    const FileIdentity now = Identity(path_);
    if (!now.exists || !(now == known_)) return;
    const std::string backup = BackupPath(), tmp = backup + ".tmp";
    ClearTemporary(tmp);
    if (::link(path_.c_str(), tmp.c_str()) == 0) {
        if (::rename(tmp.c_str(), backup.c_str()) == 0) return;
        Log::Warning("Prefs: cannot keep the backup " + backup + ": " + ErrnoText());
        ::unlink(tmp.c_str());
        return;
    }
    // A file system without hard links gets a copy.
    std::string data, why;
    if (ReadStoreFile(path_, data, why) != ReadResult::Read) {
        Log::Warning("Prefs: cannot keep the backup " + backup + ": " + path_ + " " + why);
        return;
    }
    const std::string failed = WriteReplacing(backup, data);
    if (!failed.empty()) Log::Warning("Prefs: cannot keep the backup " + backup + ": " + failed);
}

const std::string& Prefs::Path() const { return path_; }

}  // namespace vt
