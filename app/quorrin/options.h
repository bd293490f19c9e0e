#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace quorrin_app {

struct Options {
    bool headless = false;
    std::optional<double> seconds;       // stop after this many seconds of the loop (60 frames each)
    std::optional<std::string> dataDir;  // persistent-data folder
    std::optional<std::uint64_t> seed;
    std::optional<std::string> script;   // automation script (headless or in the window)
    std::optional<std::string> screenshot;
    int frames = 60;                     // frames drawn before the screenshot
    bool fullscreen = false;
    bool uncapped = false;               // no frame limiter and no vsync (for measuring)
    std::optional<std::pair<int, int>> size;  // window width and height in pixels
    bool dev = false;                    // development keys
    bool autoplay = false;               // the game plays itself (headless)
    bool autoplayTrace = false;          // and says what it does, rule by rule
    bool help = false;
};

// Throws std::invalid_argument with a message naming the bad option.
Options ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace quorrin_app
