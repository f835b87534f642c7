#pragma once
// Where the language files come from: text resources named by a path without extension
// ("LocalizationConfig", "Localization/French/UI"). The game reads them from its asset folder;
// tests hand in their own texts.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantile {

struct TextResource {
    std::string name;  // file name without extension, e.g. "UI"
    std::string text;
};

class TextResourceSource {
public:
    virtual ~TextResourceSource() = default;
    // One resource by its path without extension, or nothing when it does not exist.
    virtual std::optional<std::string> Load(std::string_view path) const = 0;
    // Every text resource directly inside a folder, sorted by name.
    virtual std::vector<TextResource> LoadAll(std::string_view folder) const = 0;
};

// Files under a root folder; a resource is a ".json" or ".txt" file.
class FolderTextSource : public TextResourceSource {
public:
    explicit FolderTextSource(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> Load(std::string_view path) const override;
    std::vector<TextResource> LoadAll(std::string_view folder) const override;
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

// Texts held in memory by path ("Localization/English/UI").
class MemoryTextSource : public TextResourceSource {
public:
    void Set(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }
    void Erase(std::string_view path) {
        if (auto it = texts_.find(path); it != texts_.end()) texts_.erase(it);
    }
    std::optional<std::string> Load(std::string_view path) const override;
    std::vector<TextResource> LoadAll(std::string_view folder) const override;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// A relative resource path that stays inside its root: no empty, "." or ".." segment, no
// backslash, colon or leading slash.
bool IsSafeResourcePath(std::string_view path);

}  // namespace vantile
