#include "engine/core/settings_file.h"

#include <cmath>
#include <mutex>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/durable_file.h"
#include "engine/core/log.h"
#include "engine/core/text_escape.h"

namespace engine {

namespace {
// A settings file is a few lines; anything far larger is not ours.
constexpr std::size_t kMaxBytes = 64 * 1024;
// Deeper than any settings file needs; the parser's recursion stays shallow.
constexpr int kDeepest = 64;
constexpr std::size_t kLongestQuote = 60;

std::mutex guard;

// Settings are read again wherever they are used; a fault in one is told once a run.
bool FirstTelling(const std::string& what) {
    static std::set<std::string> told;
    std::lock_guard<std::mutex> lock(guard);
    return told.insert(what).second;
}

// Owned values found out of range, as (file, key, value): any later save of that file, through
// whichever reader, writes the default (leaves the key out) while the value is still that one.
std::set<std::tuple<std::string, std::string, std::string>>& Faulty() {
    static std::set<std::tuple<std::string, std::string, std::string>> faulty;
    return faulty;
}

bool TooDeep(const std::string& text) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if ((c == '[' || c == '{') && ++depth > kDeepest) {
            return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

// Ordered, so a rewrite keeps the player's order of keys.
struct SettingsFile::Document {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
};

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)), document_(std::make_unique<Document>()) {
    Read();
}
SettingsFile::SettingsFile(SettingsFile&&) noexcept = default;
SettingsFile& SettingsFile::operator=(SettingsFile&&) noexcept = default;
SettingsFile::~SettingsFile() = default;

SettingsFile SettingsFile::InDataFolder(const std::string& fileName) { return SettingsFile(DataFolder::Get() / fileName); }

void SettingsFile::Read() {
    const std::string name = EscapeInvalidUtf8(path_.string());
    BoundedRead file;
    try {
        file = ReadFileBounded(path_, kMaxBytes);
    } catch (const FileReadError& e) {
        if (FirstTelling(name)) Log::Error(std::string("settings file ") + e.what() + "; using defaults");
        return;
    }
    if (file.outcome == BoundedRead::Outcome::Missing) return;  // no file yet: every setting at its default
    if (file.outcome != BoundedRead::Outcome::Read) {
        if (FirstTelling(name)) Log::Error("settings file " + name + " is too large or not a file; using defaults");
        return;
    }
    const std::string text(file.bytes.begin(), file.bytes.end());
    auto document = TooDeep(text) ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                                  : nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        if (FirstTelling(name)) Log::Error("settings file " + name + " could not be read; using defaults");
        return;
    }
    document_->root = std::move(document);
}

void SettingsFile::Reset(const std::string& key, const std::string& why) const {
    // The value stays in memory (Keys() still lists it, for readers that tell of it themselves);
    // the next save of this file, through whichever reader, leaves it out.
    const std::string value = document_->root.at(key).dump();
    {
        std::lock_guard<std::mutex> lock(guard);
        Faulty().emplace(path_.string(), key, value);
    }
    if (!why.empty() && FirstTelling(path_.string() + "\n" + key + "\n" + value))
        Log::Error("settings: " + Excerpt(key, kLongestQuote) + " = " + Excerpt(value, kLongestQuote) + " " + why +
                   "; it goes back to its default");
}

int SettingsFile::Integer(const std::string& key, int fallback, int lo, int hi) const {
    const auto& root = document_->root;
    auto found = root.find(key);
    if (found == root.end()) return fallback;
    if (!found->is_number()) {
        Reset(key, "is not a number");
        return fallback;
    }
    const double v = found->get<double>();
    if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi) {
        Reset(key, "is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return fallback;
    }
    return static_cast<int>(v);
}

std::string SettingsFile::Text(const std::string& key, const std::string& fallback) const {
    const auto& root = document_->root;
    auto found = root.find(key);
    if (found == root.end()) return fallback;
    // What a text may be is its reader's to say (and to tell of); a value of another kind is
    // only forgotten.
    if (!found->is_string()) {
        Reset(key, "");
        return fallback;
    }
    return found->get<std::string>();
}

std::vector<std::string> SettingsFile::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : document_->root.items()) keys.push_back(entry.key());
    return keys;
}

void SettingsFile::SetInteger(const std::string& key, int value) { document_->root[key] = value; }

void SettingsFile::SetText(const std::string& key, const std::string& value) { document_->root[key] = value; }

void SettingsFile::Remove(const std::string& key) { document_->root.erase(key); }

void SettingsFile::Save() const {
    nlohmann::ordered_json root = document_->root;
    {
        std::lock_guard<std::mutex> lock(guard);
        for (const auto& [file, key, value] : Faulty())
            if (file == path_.string() && root.contains(key) && root[key].dump() == value) root.erase(key);
    }
    // What was read is valid UTF-8 (the parser refuses anything else); a text set here that is not
    // gets the replacement character rather than failing the save.
    std::string text = root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::filesystem::create_directories(path_.parent_path());
    ReplaceFileDurably(path_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool SettingsFile::Change(const std::string& fileName, const std::string& what,
                          const std::function<void(SettingsFile&)>& change) {
    SettingsFile file = InDataFolder(fileName);
    change(file);
    try {
        file.Save();
        return true;
    } catch (const FileWriteError& e) {
        Log::Error("could not keep " + what + ": " + e.what());
        return false;
    }
}

}  // namespace engine
