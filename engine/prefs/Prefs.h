#pragma once
// The key-value preferences store: text and integer values by key, kept in one file in the data
// folder. Changes live in memory until Save(), which replaces the file atomically (new file,
// fsync, rename, fsync of the folder), so a crash at any moment leaves the last saved state whole.
//
// Text and integer values are separate kinds: GetInt of a text value (and GetString of an integer
// value) gives the fallback. Keys and values may hold any bytes, including newlines and non-ASCII
// text. Main thread only.
#include <map>
#include <string>
#include <vector>

namespace vt {

class Prefs {
public:
    // The store of the current data folder (opened by the engine at start-up; tests open their own).
    // Before Open, and after Close, it is an empty store that lives in memory only.
    static Prefs& Instance();
    // Opens the store file at `path` (read now); a file that cannot be read is moved aside to
    // "<path>.bad-<timestamp>", logged as an error, and the store starts empty.
    static void Open(const std::string& path);
    static void Close();  // forgets the current store (unsaved changes are lost)

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // sorted
    // Writes to disk; false (logged) when the file could not be written. A memory-only store has
    // nothing to write and gives true.
    bool Save();

    const std::string& Path() const;

private:
    struct Value {
        bool isInt = false;
        int number = 0;
        std::string text;
    };

    Prefs() = default;
    void Load();
    void MoveAside(const std::string& reason);

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace vt
