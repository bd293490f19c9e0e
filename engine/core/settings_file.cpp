#include "engine/core/settings_file.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/durable_file.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// A settings file is a few lines; anything far larger is not ours.
constexpr std::uintmax_t kMaxBytes = 64 * 1024;
}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) { Read(); }

SettingsFile SettingsFile::InDataFolder(const std::string& fileName) { return SettingsFile(DataFolder::Get() / fileName); }

void SettingsFile::Read() {
    std::error_code error;
    auto size = std::filesystem::file_size(path_, error);
    if (error) return;  // no file yet: every setting at its default
    if (size > kMaxBytes) {
        Log::Error("settings file " + path_.string() + " is too large; using defaults");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("settings file " + path_.string() + " could not be read; using defaults");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_number()) values_[key].number = value.get<double>();
        if (value.is_string()) values_[key].text = value.get<std::string>();
    }
}

int SettingsFile::Integer(const std::string& key, int fallback, int lo, int hi) const {
    auto found = values_.find(key);
    if (found == values_.end() || !found->second.number) return fallback;
    double v = *found->second.number;
    if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi) return fallback;
    return static_cast<int>(v);
}

std::string SettingsFile::Text(const std::string& key, const std::string& fallback) const {
    auto found = values_.find(key);
    if (found == values_.end() || !found->second.text) return fallback;
    return *found->second.text;
}

std::vector<std::string> SettingsFile::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

void SettingsFile::SetInteger(const std::string& key, int value) { values_[key] = Value{static_cast<double>(value), {}}; }

void SettingsFile::SetText(const std::string& key, const std::string& value) { values_[key] = Value{{}, value}; }

void SettingsFile::Save() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (value.number) document[key] = static_cast<long long>(*value.number);
        else if (value.text) document[key] = *value.text;
    }
    std::string text = document.dump(2) + "\n";
    std::filesystem::create_directories(path_.parent_path());
    ReplaceFileDurably(path_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace engine
