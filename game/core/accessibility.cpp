/*
 * Keeps the player's comfort settings in one cached set, read from the settings file on first use
 * and served from memory afterwards. Each setter changes the cached value, then writes its own
 * entry, then raises onChange, so listeners already read the new value. Unusable values in the
 * file fall back to defaults.
 */
#include "game/core/accessibility.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "engine/core/settings_file.h"

namespace quorrin {

namespace {
using Level = Accessibility::Level;

constexpr const char* kShakeKey = "cameraShake";
constexpr const char* kFlashesKey = "screenFlashes";
constexpr const char* kCuesKey = "colourBlindCues";
constexpr const char* kWalkKey = "walkKeys";
constexpr const char* kSpeedKey = "fightSpeed";

// ReadAll names the same fallbacks for entries that are absent, so a default changed here has to
// be changed there too.
struct Choices {
    Level shake = Level::Full;
    Level flashes = Level::Full;
    bool cues = false;
    bool toggleWalk = false;
    int fightSpeed = 100;
};

std::optional<Level> ParseLevel(const std::string& text) {
    if (text == "off") return Level::Off;
    // "soft" is a second spelling of half. LevelName gives "half", so that is what the next save
    // of the setting writes.
    if (text == "half" || text == "soft") return Level::Half;
    if (text == "full") return Level::Full;
    return std::nullopt;
}

// A value of the wrong kind or out of range keeps the default and is said once.
Level ReadLevel(const engine::SettingsFile& file, const char* key) {
    // A missing entry reads as "full" and passes without a message.
    std::string text = file.Text(key, "full");
    if (auto level = ParseLevel(text)) return *level;
    std::cerr << "quorrin: settings: " << key << ": \"" << text.substr(0, 24) << "\" is not off, half or full; using full\n";
    return Level::Full;
}

Choices ReadAll() {
    auto file = engine::SettingsFile::InDataFolder(Accessibility::FileName);
    Choices c;
    c.shake = ReadLevel(file, kShakeKey);
    c.flashes = ReadLevel(file, kFlashesKey);
    c.cues = file.Integer(kCuesKey, 0, 0, 1) == 1;
    // Anything other than "toggle" counts as holding the keys.
    c.toggleWalk = file.Text(kWalkKey, "hold") == "toggle";
    int speed = file.Integer(kSpeedKey, 100, 0, 100);
    const auto* end = std::end(Accessibility::kFightSpeeds);
    // The range check lets through more than the list allows: 60 lies within 0 to 100 but is not
    // one of 100, 75 and 50, so it becomes 100.
    c.fightSpeed = std::find(std::begin(Accessibility::kFightSpeeds), end, speed) != end ? speed : 100;
    return c;
}

std::optional<Choices>& Cached() {
    static std::optional<Choices> choices;
    return choices;
}

Choices& Current() {
    if (!Cached()) Cached() = ReadAll();
    return *Cached();
}

// A non-null text is stored as text and the number is ignored; a null one stores the number.
void Write(const std::string& key, const std::string* text, int number) {
    engine::SettingsFile::Change(Accessibility::FileName, "the setting " + key, [&](engine::SettingsFile& file) {
        if (text) file.SetText(key, *text);
        else file.SetInteger(key, number);
    });
    Accessibility::onChange.Raise();
}

void WriteText(const std::string& key, const std::string& text) { Write(key, &text, 0); }
void WriteNumber(const std::string& key, int number) { Write(key, nullptr, number); }

// The caller chooses what half means: 0.5 for the shake, 0.35 for flashes.
float Scale(Level level, float half) { return level == Level::Off ? 0.f : level == Level::Half ? half : 1.f; }
}  // namespace

Level Accessibility::CameraShake() { return Current().shake; }
Level Accessibility::ScreenFlashes() { return Current().flashes; }
bool Accessibility::ColourBlindCues() { return Current().cues; }
bool Accessibility::ToggleWalk() { return Current().toggleWalk; }
int Accessibility::FightSpeed() { return Current().fightSpeed; }
float Accessibility::ShakeScale() { return Scale(CameraShake(), 0.5f); }
float Accessibility::FlashScale() { return Scale(ScreenFlashes(), 0.35f); }

std::string Accessibility::LevelName(Level level) {
    return level == Level::Off ? "off" : level == Level::Half ? "half" : "full";
}

void Accessibility::SetCameraShake(Level level) {
    Current().shake = level;
    WriteText(kShakeKey, LevelName(level));
}

void Accessibility::SetScreenFlashes(Level level) {
    Current().flashes = level;
    WriteText(kFlashesKey, LevelName(level));
}

void Accessibility::SetColourBlindCues(bool on) {
    Current().cues = on;
    WriteNumber(kCuesKey, on ? 1 : 0);
}

void Accessibility::SetToggleWalk(bool on) {
    Current().toggleWalk = on;
    WriteText(kWalkKey, on ? "toggle" : "hold");
}

void Accessibility::SetFightSpeed(int percent) {
    const auto* end = std::end(kFightSpeeds);
    // An unlisted speed is replaced before it is cached or written, so both hold the same value.
    if (std::find(std::begin(kFightSpeeds), end, percent) == end) percent = 100;
    Current().fightSpeed = percent;
    WriteNumber(kSpeedKey, percent);
}

// This raises no event, so whoever calls it has to apply the settings again.
void Accessibility::Forget() { Cached().reset(); }

}  // namespace quorrin
