#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A small file of named player settings (a JSON object) kept in the persistent-data folder beside
// the saves. Settings are a convenience, never progress: a missing, unreadable or damaged file
// reads as empty so every setting takes its default.
//
// The file is the player's as much as ours: it may hold keys this build does not know (another
// version's, or ones written by hand). Rewriting it keeps every key exactly as it was read except
// the ones set or removed here, whatever their kind (fractions, huge numbers, arrays, objects,
// true and false). A key read through Integer or Text is owned by its reader: a value of the
// wrong kind or out of range reads as the default and goes back to the default at the next save
// (a number out of range is told once, in one line; what a text may be its reader tells).
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);
    // DataFolder::Get() / fileName, read now.
    static SettingsFile InDataFolder(const std::string& fileName);
    SettingsFile(SettingsFile&&) noexcept;
    SettingsFile& operator=(SettingsFile&&) noexcept;
    ~SettingsFile();

    const std::filesystem::path& Path() const { return path_; }

    // A value out of range or of the wrong kind reads as `fallback`, and the next save of the
    // file leaves it out.
    int Integer(const std::string& key, int fallback, int lo, int hi) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    void SetInteger(const std::string& key, int value);
    void SetText(const std::string& key, const std::string& value);
    // Every setting the file holds, by name, in the file's order.
    std::vector<std::string> Keys() const;
    // The setting goes back to its default.
    void Remove(const std::string& key);

    // Writes the whole file durably (engine::ReplaceFileDurably); throws FileWriteError.
    void Save() const;

    // The one way a setting is kept: reads DataFolder::Get() / fileName afresh (so every other
    // setting stays as it is now), lets `change` set or remove what it owns, and saves. A setting
    // is a convenience: a write that fails is told in one line naming `what`, and the choice still
    // holds for this run. False when the file could not be written.
    static bool Change(const std::string& fileName, const std::string& what,
                       const std::function<void(SettingsFile&)>& change);

private:
    struct Document;
    void Read();
    void Reset(const std::string& key, const std::string& why) const;

    std::filesystem::path path_;
    std::unique_ptr<Document> document_;
};

}  // namespace engine
