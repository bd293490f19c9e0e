#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A small file of named player settings (a flat JSON object of numbers and texts) kept in the
// persistent-data folder beside the saves. Settings are a convenience, never progress: a missing,
// unreadable or damaged file reads as empty so every setting takes its default, and a value of
// the wrong kind or out of range reads as the default too.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);
    // DataFolder::Get() / fileName, read now.
    static SettingsFile InDataFolder(const std::string& fileName);

    const std::filesystem::path& Path() const { return path_; }

    int Integer(const std::string& key, int fallback, int lo, int hi) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    void SetInteger(const std::string& key, int value);
    void SetText(const std::string& key, const std::string& value);
    // Every setting the file holds, by name.
    std::vector<std::string> Keys() const;
    // The setting goes back to its default.
    void Remove(const std::string& key) { values_.erase(key); }

    // Writes the whole file durably (engine::ReplaceFileDurably); throws FileWriteError.
    void Save() const;

private:
    struct Value {
        std::optional<double> number;
        std::optional<std::string> text;
    };
    void Read();

    std::filesystem::path path_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
