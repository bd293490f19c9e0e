/*
 * Turns the command line into an Options value, or throws std::invalid_argument at the first
 * problem found. ParseOptions walks the arguments once: a flag sets its field directly, while an
 * option with a value calls Value, which moves the shared index on, and most such texts then go
 * through a checker that names the option in its message. Rules about pairs of options run after
 * the walk, so the order in which they were typed does not matter.
 */
#include "options.h"

#include <set>
#include <stdexcept>

#include "plain_number.h"

namespace quorrin_app {

namespace {

// Small enough for an int, which Frames relies on when it casts.
constexpr std::uint64_t kMostFrames = 1'000'000;

// Advances the caller's index onto the value, so the loop in ParseOptions does not read it as an
// option. The next argument is taken as it stands, even if it starts with dashes.
const std::string& Value(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

double Number(const std::string& option, const std::string& text) {
    auto value = ParseDecimal(text);
    // The sign is checked in the text as well, because "-0" parses to negative zero, which is not
    // less than 0. The missing value is tested first, since the later tests depend on there being
    // one.
    if (!value || *value < 0 || text.front() == '-')
        throw std::invalid_argument(option + ": '" + text + "' is not a plain non-negative number (such as 10 or 2.5)");
    return *value;
}

std::uint64_t Whole(const std::string& option, const std::string& text) {
    auto value = ParseWhole(text);
    if (!value) throw std::invalid_argument(option + ": '" + text + "' is not a plain whole number (such as 42)");
    return *value;
}

int Frames(const std::string& option, const std::string& text) {
    std::uint64_t frames = Whole(option, text);
    // Checked while still 64 bits wide: 4294967297 cast to int first would typically become 1 and
    // pass.
    if (frames < 1 || frames > kMostFrames)
        throw std::invalid_argument(option + ": '" + text + "' is not between 1 and " + std::to_string(kMostFrames));
    return static_cast<int>(frames);
}

// "1280x720": whole numbers of pixels, each side 320 to 16384.
std::pair<int, int> Size(const std::string& option, const std::string& text) {
    auto cross = text.find('x');
    // Checks one side but quotes the whole text, so the player sees what was typed. The range test
    // comes before the cast, which therefore cannot overflow.
    auto side = [&](const std::string& part) {
        auto value = ParseWhole(part);
        if (!value || *value < 320 || *value > 16384)
            throw std::invalid_argument(option + ": '" + text + "' is not a window size such as 1280x720 (each side 320 to 16384)");
        return static_cast<int>(*value);
    };
    // With no 'x', npos + 1 wraps to 0 and both substrings below would be the whole text, so "800"
    // would be read as 800x800.
    if (cross == std::string::npos) side("");
    // For "1280x720" the cross is at 4, giving "1280" and "720". Only the first 'x' splits:
    // "640x480x2" leaves "480x2" as the height, which is not digits only and is refused.
    return {side(text.substr(0, cross)), side(text.substr(cross + 1))};
}

// An empty folder name would mean the current folder, where nobody looks for a save.
std::string Folder(const std::string& option, const std::string& text) {
    if (text.empty()) throw std::invalid_argument(option + ": the folder name is empty");
    return text;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Refers to the element, not to the index, so it still names the option after Value has
        // moved i.
        const std::string& a = args[i];
        // A second value would silently win over the first; the player meant one of them.
        if (a.starts_with("--") && !given.insert(a).second) throw std::invalid_argument(a + " is given twice");
        // Each branch that takes a value consumes two arguments, the others one. --autoplay-trace
        // switches on autoplay too, so the autoplay rules below also cover it.
        if (a == "--headless") o.headless = true;
        else if (a == "--seconds") o.seconds = Number(a, Value(args, i));
        else if (a == "--data-dir") o.dataDir = Folder(a, Value(args, i));
        else if (a == "--seed") o.seed = Whole(a, Value(args, i));
        else if (a == "--script") o.script = Value(args, i);
        else if (a == "--screenshot") o.screenshot = Value(args, i);
        else if (a == "--frames") o.frames = Frames(a, Value(args, i));
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--uncapped") o.uncapped = true;
        else if (a == "--size") o.size = Size(a, Value(args, i));
        else if (a == "--dev") o.dev = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--autoplay-trace") o.autoplay = o.autoplayTrace = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else throw std::invalid_argument("unknown option '" + a + "' (try --help)");
    }
    // These run even when --help was given, so a conflicting command line is refused before main
    // gets to print the usage.
    if (o.script && o.screenshot)
        throw std::invalid_argument("--screenshot cannot be combined with --script; use the script's screenshot command");
    if (o.autoplay && o.script) throw std::invalid_argument("--autoplay plays without a script: drop --script");
    if (o.autoplay && o.screenshot) throw std::invalid_argument("--autoplay cannot be combined with --screenshot");
    if (o.fullscreen && o.headless) throw std::invalid_argument("--fullscreen needs a window; drop --headless");
    if (o.screenshot && o.headless) throw std::invalid_argument("--screenshot draws a window; drop --headless");
    return o;
}

// The defaults quoted here are plain text: the 60 frames repeat the initial value of
// Options::frames and have to be changed together with it.
const char* Usage() {
    return "usage: quorrin [options]\n"
           "  --headless          run the game loop without window, GPU or sound\n"
           "  --seconds N         stop after N seconds (60 frames each)\n"
           "  --script FILE       run the automation commands in FILE (in the window, or headless)\n"
           "  --screenshot FILE   draw --frames frames (default 60), save a PNG and exit\n"
           "  --frames N          frames to draw before the screenshot\n"
           "  --data-dir DIR      persistent-data folder (saves live in DIR/BinarySaveData)\n"
           "  --seed N            seed of the random source\n"
           "  --autoplay          the game plays itself, in the window or --headless (--seconds then counts game time)\n"
           "  --autoplay-trace    the same, saying what it does rule by rule\n"
           "  --fullscreen        start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --uncapped          draw as fast as the machine allows (no vsync, no frame limiter)\n"
           "  --size WxH          window size in pixels (default 1280x720)\n"
           "  --dev               development lines and keys: Ctrl+R restart, Ctrl+O reload the save, Ctrl+S save\n";
}

}  // namespace quorrin_app
