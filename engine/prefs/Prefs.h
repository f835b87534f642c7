#pragma once
// The key-value preferences store: text and integer values by key, kept in one file in the data
// folder. Changes live in memory until Save(), which replaces the file atomically (new file,
// fsync, rename, fsync of the folder), so a crash at any moment leaves the last saved state whole.
// The file saved before is kept as "<path>.bak", and every entry carries its own checksum, so a
// damaged file costs only its damaged entries, which come back from the backup when it has them.
//
// A store found damaged or missing is written back as soon as it has been recovered, its backup
// a copy of it, so the recovery holds even if the run ends before its first save. A temporary name taken by
// anything but the store's own leftover is cleared or moved aside before a save, so nothing standing there
// can block saving.
//
// Text, integer and float values are separate kinds: GetInt of a text value (and GetString of an
// integer value, GetFloat of either) gives the fallback. Keys and values may hold any bytes, including
// newlines and non-ASCII text. Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class Prefs {
public:
    // The store of the current data folder (opened by the engine at start-up; tests open their own).
    // Before Open, and after Close, it is an empty store that lives in memory only.
    static Prefs& Instance();
    // Opens the store file at `path` (read now). A damaged file is moved aside to
    // "<path>.bad-<timestamp>"; its intact entries are kept and the others taken from the backup,
    // each loss logged as an error. Anything but a regular file of at most kMaxFileBytes is moved
    // aside unread the same way.
    static void Open(const std::string& path);
    // Far above what the game stores (tens of KB), small enough to read at once at start-up.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
    static void Close();  // forgets the current store (unsaved changes are lost)
    // A store of its own on another file, opened as Open does (same format, same recovery); the
    // main store is left alone.
    static std::unique_ptr<Prefs> OpenFile(const std::string& path);

    // A store read with the same checks and recovery, in memory only: nothing in its folder is
    // moved, removed or written (the maintainers' commands read the game's folder this way), and
    // Save() refuses.
    static void OpenReadOnly(const std::string& path);
    static std::unique_ptr<Prefs> OpenFileReadOnly(const std::string& path);
    // Whether opening found the file damaged, refused or missing and took what it could from it
    // and the backup.
    bool Recovered() const { return recovered_; }

    enum class Kind { None, Text, Int, Float };
    Kind KindOf(const std::string& key) const;

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // sorted
    // What becomes the backup at a save: the file replaced (the first save makes the backup a copy
    // of itself), or a copy of the file written, for a store saved rarely whose previous file
    // holds little worth going back to (the consent answer).
    enum class Backup { Previous, Copy };
    // Writes to disk; false (logged) when the file could not be written or would exceed
    // kMaxFileBytes. A memory-only store has nothing to write and gives true.
    bool Save(Backup backup = Backup::Previous);

    const std::string& Path() const;
    std::string BackupPath() const;

private:
    struct Value {
        bool isInt = false;
        bool isFloat = false;
        int number = 0;
        float real = 0;
        std::string text;
    };

    // Which file is on disk, to tell the one this store read or wrote from any other.
    struct FileIdentity {
        bool exists = false;
        uint64_t device = 0, inode = 0, size = 0;
        int64_t seconds = 0, nanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    Prefs() = default;
    void Reset(const std::string& path, bool readOnly);
    void Load();
    size_t RestoreFromBackup();  // the entries taken
    void KeepBackup();
    static FileIdentity Identity(const std::string& path);
    // Sets a file the store will not use aside (logged); a read-only store only logs. With
    // `keepName` a regular file stays at its name too, until the recovered store replaces it.
    bool SetAside(const std::string& file, const std::string& reason, bool keepName = false) const;

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool readOnly_ = false;
    bool recovered_ = false;
    FileIdentity known_;
};

}  // namespace vt
