#include "options.h"

#include <cmath>
#include <stdexcept>

namespace quorrin_app {

namespace {

const std::string& Value(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

double Number(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value) || value < 0)
        throw std::invalid_argument(option + ": '" + text + "' is not a non-negative number");
    return value;
}

std::uint64_t Whole(const std::string& option, const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19)
        throw std::invalid_argument(option + ": '" + text + "' is not a whole number");
    return std::stoull(text);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--seconds") o.seconds = Number(a, Value(args, i));
        else if (a == "--data-dir") o.dataDir = Value(args, i);
        else if (a == "--seed") o.seed = Whole(a, Value(args, i));
        else if (a == "--script") o.script = Value(args, i);
        else if (a == "--screenshot") o.screenshot = Value(args, i);
        else if (a == "--frames") o.frames = static_cast<int>(std::min<std::uint64_t>(Whole(a, Value(args, i)), 1'000'000));
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--uncapped") o.uncapped = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else throw std::invalid_argument("unknown option '" + a + "' (try --help)");
    }
    if (o.script && !o.headless) throw std::invalid_argument("--script needs --headless");
    if (o.screenshot && o.headless) throw std::invalid_argument("--screenshot draws a window; drop --headless");
    return o;
}

const char* Usage() {
    return "usage: quorrin [options]\n"
           "  --headless          run the game loop without window, GPU or sound\n"
           "  --seconds N         stop after N seconds (60 frames each)\n"
           "  --script FILE       headless only: run the automation commands in FILE\n"
           "  --screenshot FILE   draw --frames frames (default 60), save a PNG and exit\n"
           "  --frames N          frames to draw before the screenshot\n"
           "  --data-dir DIR      persistent-data folder (saves live in DIR/BinarySaveData)\n"
           "  --seed N            seed of the random source\n"
           "  --fullscreen        start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --uncapped          draw as fast as the machine allows (no vsync, no frame limiter)\n";
}

}  // namespace quorrin_app
