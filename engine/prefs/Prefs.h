#pragma once
// The key-value preferences store: text and integer values by key, kept in one file in the data
// folder. Changes live in memory until Save(), which replaces the file atomically (new file,
// fsync, rename), so a crash at any moment leaves the last saved state whole.
#include <string>
#include <vector>

namespace vt {

class Prefs {
public:
    // The store of the current data folder (opened by the engine at start-up; tests open their own).
    static Prefs& Instance();
    // Opens the store file at `path` (read now); a file that cannot be read is moved aside and
    // logged, and the store starts empty.
    static void Open(const std::string& path);
    static void Close();  // forgets the current store (unsaved changes are lost)

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;
    // Writes to disk; false (logged) when the file could not be written.
    bool Save();

    const std::string& Path() const;
};

}  // namespace vt
