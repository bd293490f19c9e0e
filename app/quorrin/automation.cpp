#include <cstdio>
#include "automation.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/core/text_escape.h"
#include "engine/render/camera.h"
#include "engine/render/frame_rate.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "plain_number.h"

namespace quorrin_app {

namespace {

constexpr double kLongestWait = 24 * 60 * 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kLongestQuote = 160;
constexpr std::size_t kLongestReason = 400;
// Frame times are not exact: a wait ends once less than half a 60 Hz frame is left.
constexpr double kHalfFrame = 0.5 / 60.0;

// The carriage return counts as a blank, so scripts with Windows line ends work: "wait 2\r" gives
// "wait 2".
std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Splits off the first word; `rest` is what follows it, trimmed.
std::string FirstWord(const std::string& text, std::string& rest) {
    std::string trimmed = Trim(text);
    auto end = trimmed.find_first_of(" \t");
    if (end == std::string::npos) {
        rest.clear();
        return trimmed;
    }
    rest = Trim(trimmed.substr(end));
    return trimmed.substr(0, end);
}

// Splits off the last word; `rest` is what comes before it, trimmed.
std::string LastWord(const std::string& text, std::string& rest) {
    std::string trimmed = Trim(text);
    auto start = trimmed.find_last_of(" \t");
    if (start == std::string::npos) {
        rest.clear();
        return trimmed;
    }
    rest = Trim(trimmed.substr(0, start));
    return trimmed.substr(start + 1);
}

// PATH OP VALUE taken apart; false when a part is missing. A path in double quotes may hold
// spaces: "inventory.Cactus Flower".
bool SplitCondition(const std::string& text, std::string& path, std::string& op, std::string& value) {
    std::string rest;
    if (!text.empty() && text.front() == '"') {
        auto close = text.find('"', 1);
        if (close == std::string::npos) return false;
        path = text.substr(1, close - 1);
        rest = Trim(text.substr(close + 1));
    } else {
        path = FirstWord(text, rest);
    }
    // The value takes all that is left, blanks included. The operator must stand apart: "gold==30"
    // is read as a path alone and fails.
    op = FirstWord(rest, value);
    return !path.empty() && !op.empty() && !value.empty();
}

// A comment starts at a '#' that begins the line or follows a blank, outside double quotes, so
// values such as "#1" or Room#2 keep theirs.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A quote after a backslash does not open or close anything. In `expect name == "a # b" #
        // note` only the second # starts a comment.
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        bool startsWord = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
        if (line[i] == '#' && !quoted && startsWord) return Trim(line.substr(0, i));
    }
    return Trim(line);
}

double NumberArg(const std::string& text, const std::string& what) {
    auto value = ParseDecimal(text);
    if (!value) throw std::runtime_error(what + " must be a plain number such as 2 or 0.5, not '" + text + "'");
    return *value;
}

double Duration(const std::string& text, const std::string& what) {
    double seconds = NumberArg(text, what);
    if (seconds < 0) throw std::runtime_error(what + " must not be negative");
    if (seconds > kLongestWait) throw std::runtime_error(what + " is longer than a day of play");
    return seconds;
}

// How deep arrays and objects nest in a JSON text, brackets inside strings not counted.
int NestingDepth(const std::string& text) {
    // Counts on the raw text, so the depth is known before anything is parsed: [{"a":[1]}] gives 3
    // and ["[["] gives 1.
    int depth = 0, deepest = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// One line of the script, without its line break; false at the end of the script. Read errors
// and overlong lines throw, so a script never ends early as if it had passed.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    char c;
    try {
        while (in.get(c)) {
            // An empty line still returns true, so Run counts it and goes on. A last line without
            // a line break is returned by the test at the end, and the next call then gives false.
            if (c == '\n') return true;
            if (line.size() == Automation::kLongestLine)
                throw std::runtime_error("the line is longer than " + std::to_string(Automation::kLongestLine) +
                                         " bytes");
            line.push_back(c);
        }
    } catch (const std::ios_base::failure& e) {
        throw std::runtime_error("the script could not be read: " + e.code().message());
    }
    if (in.bad()) throw std::runtime_error("the script could not be read");
    return !line.empty();
}

}  // namespace

int Automation::Run(std::istream& script, const std::string& name, std::ostream& errors) {
    // A failing read then reaches ReadLine as an exception carrying its reason.
    script.exceptions(std::ios::badbit);
    std::string line;
    int number = 0;
    while (true) {
        ++number;
        try {
            if (!ReadLine(script, line)) return 0;
        } catch (const std::exception& e) {
            errors << name << ":" << number << ": " << e.what() << '\n';
            return 1;
        }
        // Editors on some systems begin a UTF-8 file with a byte-order mark.
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        std::string command = StripComment(line);
        if (command.empty()) continue;
        try {
            Execute(command);
        } catch (const std::exception& e) {
            // The line may be a megabyte of anything: the message quotes a short, printable part.
            errors << engine::Excerpt(name, kLongestQuote) << ":" << number << ": "
                   << engine::Excerpt(command, kLongestQuote) << ": " << engine::Excerpt(e.what(), kLongestReason)
                   << '\n';
            return 1;
        }
    }
}

void Automation::Execute(const std::string& line) {
    std::string rest;
    std::string verb = FirstWord(line, rest);

    if (verb == "wait") {
        Wait(rest);
    } else if (verb == "click") {
        if (rest.empty()) throw std::runtime_error("click needs a caption or name");
        Click(rest);
    } else if (verb == "tap") {
        if (rest.empty()) throw std::runtime_error("tap needs an object name");
        Tap(rest);
    } else if (verb == "key") {
        if (rest.empty()) throw std::runtime_error("key needs a key name");
        Key(rest);
    } else if (verb == "pad") {
        if (rest.empty()) throw std::runtime_error("pad needs a controller button's name");
        Pad(rest);
    } else if (verb == "stick") {
        Stick(rest);
    } else if (verb == "drag") {
        Drag(rest);
    } else if (verb == "press") {
        Press(rest);
    } else if (verb == "release") {
        if (!rest.empty()) throw std::runtime_error("release takes nothing: it lets go of the last press");
        auto& input = scene_.GetInput();
        if (!input.PointerHeld()) throw std::runtime_error("release needs a press to let go of");
        input.PointerRelease(input.PointerPosition());
        Frame();
    } else if (verb == "print") {
        if (rest == "state")
            out_ << state_(scene_).dump() << std::endl;
        else if (rest == "frames")
            PrintFrames();
        else
            throw std::runtime_error("say 'print state' or 'print frames'");
    } else if (verb == "expect") {
        Expect(rest);
    } else if (verb == "screenshot") {
        Screenshot(rest);
    } else if (auto command = commands_.find(verb); command != commands_.end()) {
        command->second(rest);
    } else if (!fallback_ || !fallback_(verb, rest)) {
        throw std::runtime_error("unknown command '" + verb + "'");
    }
}

double Automation::Frame() { return frame_(scene_); }

// The frames shown in a window since the last `print frames`, for the window benchmark: a first
// one starts the reading, a second one after a wait gives what the wait's frames took.
void Automation::PrintFrames() {
    const engine::FrameRate::Times t = engine::FrameRate::TakeTimes();
    nlohmann::json times{{"frames", t.frames}, {"fps", t.fps}, {"medianMs", t.medianMs}, {"p99Ms", t.p99Ms},
                         {"worstMs", t.worstMs}, {"cpuMs", t.cpuMs}};
    out_ << times.dump() << std::endl;
}

void Automation::Wait(const std::string& arguments) {
    if (arguments == "until" || arguments.rfind("until ", 0) == 0) {
        WaitUntil(arguments.substr(5));
        return;
    }
    double seconds = Duration(arguments, "the wait");
    // At 60 Hz, "wait 1" stops after 60 frames even if their sum is a little short; without the
    // half frame, a sum of 0.9999 would cost a 61st. A wait of 0 runs no frame.
    for (double waited = 0; waited + kHalfFrame < seconds;) waited += Frame();
}

// wait until PATH OP VALUE [SECONDS]: the last word is the time limit when it is a plain number
// and a value stays before it ("wait until gold == 30 5"); quote a value that ends in a number.
void Automation::WaitUntil(const std::string& arguments) {
    double patience = kDefaultPatience;
    std::string condition = arguments;
    std::string before, path, op, value;
    std::string last = LastWord(arguments, before);
    // In "gold == 30 5" the part before 5 is a whole condition, so 5 is the limit. In "gold == 30"
    // the part before 30 has no value, so 30 belongs to the condition and the default limit holds.
    if (ParseDecimal(last) && SplitCondition(before, path, op, value)) {
        patience = Duration(last, "the time limit");
        condition = before;
    }
    Condition c = ParseCondition(condition, "wait until");
    nlohmann::json actual;
    for (double waited = 0;; waited += Frame()) {
        // The state is tested before the first frame and once more after the last, so a condition
        // that already holds costs no frame.
        actual = Lookup(state_(scene_), c.path);
        if (Compare(actual, c.op, c.expected)) return;
        if (waited + kHalfFrame >= patience) break;
    }
    std::ostringstream seconds;
    seconds << patience;
    throw std::runtime_error("waited " + seconds.str() + " s for " + c.Text() + ", but it is " + actual.dump());
}

Automation::Condition Automation::ParseCondition(const std::string& text, const std::string& command) {
    Condition c;
    std::string value;
    if (!SplitCondition(text, c.path, c.op, value)) throw std::runtime_error(command + " needs PATH OP VALUE");
    c.expected = ParseValue(value);
    // Null will do as the actual value: the known comparisons all give a result for it, and only
    // an unknown one throws.
    Compare(nullptr, c.op, c.expected);  // an unknown comparison fails before anything waits
    return c;
}

// Looks once and runs no frame; wait until is for a state that needs time. A missing path reads as
// null, so "expect boss == null" passes when boss is absent.
void Automation::Expect(const std::string& arguments) {
    Condition c = ParseCondition(arguments, "expect");
    nlohmann::json actual = Lookup(state_(scene_), c.path);
    if (!Compare(actual, c.op, c.expected))
        throw std::runtime_error("expected " + c.Text() + ", but it is " + actual.dump());
}

void Automation::Click(const std::string& text) {
    auto* ui = scene_.GetSystem<engine::UiSystem>();
    if (!ui || !ui->QueueClick(text, scene_.GetInput()))
        throw std::runtime_error("no interactable button is captioned or named '" + text + "'");
    Frame();
    Frame();
}

void Automation::Tap(const std::string& name) {
    engine::Object* target = quorrin::WorldScene::FindTarget(scene_, name);
    if (!target) throw std::runtime_error("no active object or character class is named '" + name + "'");
    engine::Camera* camera = engine::Camera::Main(scene_);
    if (!camera) throw std::runtime_error("there is no main camera to tap through");
    glm::vec3 screen = camera->WorldToScreenPoint(target->GetTransform().Position());
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > camera->viewportSize.x ||
        screen.y > camera->viewportSize.y)
        throw std::runtime_error("'" + name + "' is not on screen");
    glm::vec2 at(screen.x, screen.y);
    auto& input = scene_.GetInput();
    input.PointerPress(at);
    Frame();
    input.PointerRelease(at);
    Frame();
}

// key NAME [SECONDS]: a press of one frame, or the key held down for that long.
void Automation::Key(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string name, hold, extra;
    words >> name >> hold >> extra;
    if (!extra.empty()) throw std::runtime_error("key takes a key name and, to hold it down, seconds");
    double seconds = hold.empty() ? 0 : Duration(hold, "the hold");

    // The names are all resolved before a key is pressed, so an unknown one in a combination
    // leaves none held down.
    std::vector<engine::Key> keys;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '+')) {
        auto key = engine::KeyFromName(Trim(part));
        if (!key) throw std::runtime_error("unknown key '" + part + "'");
        keys.push_back(*key);
    }
    auto& input = scene_.GetInput();
    for (auto k : keys) input.PressKey(k);
    // This frame runs even without a hold time and counts towards it: 0.5 s at 60 Hz is 30 frames
    // in all.
    double held = Frame();
    while (held + kHalfFrame < seconds) held += Frame();
    // Released in reverse, so in A+B the first key, A, goes down first and comes up last. The
    // frame after lets the scene see the release.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) input.ReleaseKey(*it);
    Frame();
}

// A controller button pressed for a frame (or held for the seconds given), as `key` does.
void Automation::Pad(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string name, hold, extra;
    words >> name >> hold >> extra;
    if (!extra.empty()) throw std::runtime_error("pad takes a button name and, to hold it down, seconds");
    double seconds = hold.empty() ? 0 : Duration(hold, "the hold");
    auto button = engine::PadButtonFromName(name);
    if (!button) throw std::runtime_error("unknown controller button '" + name.substr(0, 32) + "'");
    auto& input = scene_.GetInput();
    input.PressPad(*button);
    double held = Frame();
    while (held + kHalfFrame < seconds) held += Frame();
    input.ReleasePad(*button);
    Frame();
}

void Automation::Stick(const std::string& arguments) {
    std::istringstream xy(arguments);
    std::string x, y, extra;
    xy >> x >> y >> extra;
    if (y.empty() || !extra.empty()) throw std::runtime_error("stick needs two numbers: X Y");
    glm::vec2 v(NumberArg(x, "X"), NumberArg(y, "Y"));
    if (std::abs(v.x) > 1 || std::abs(v.y) > 1) throw std::runtime_error("stick deflection must be within [-1, 1]");
    // Sets the deflection without running a frame, so a wait has to follow for the scene to act on
    // it. The axes are limited separately, so 1 1 is accepted.
    scene_.GetInput().SetStick(v);
}

glm::vec2 Automation::ScreenPoint(const std::string& x, const std::string& y) {
    glm::vec2 at(NumberArg(x, "X"), NumberArg(y, "Y"));
    // Used when the scene has no UiSystem to give the size. The edges count as on screen: with
    // this size 1280 720 passes and 1281 0 fails.
    glm::vec2 screen{1280, 720};
    if (auto* ui = scene_.GetSystem<engine::UiSystem>()) screen = ui->ScreenSize();
    if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y)
        throw std::runtime_error("the point " + x + " " + y + " is off the screen (" + std::to_string(int(screen.x)) +
                                 " x " + std::to_string(int(screen.y)) + " pixels)");
    return at;
}

// drag X1 Y1 X2 Y2, or drag NAME X2 Y2: presses at a point (or on a visible part of the widget
// of that name), moves the pointer to the other over a few frames and lets go there.
void Automation::Drag(const std::string& arguments) {
    std::string before, rest;
    // Taken apart from the end, because a name at the front may hold blanks: "Volume Knob 640 360"
    // leaves "Volume Knob" in rest. With only two words rest stays empty and the command is
    // refused.
    std::string toY = LastWord(arguments, before);
    std::string toX = LastWord(before, rest);
    if (toX.empty() || toY.empty() || rest.empty())
        throw std::runtime_error("drag needs X1 Y1 X2 Y2 (window pixels) or NAME X2 Y2");
    const glm::vec2 to = ScreenPoint(toX, toY);
    glm::vec2 from;
    std::string fromY = LastWord(rest, before);
    // Two plain numbers are a point; "Slot 2" fails on Slot and is taken as a name. A widget whose
    // name is itself two numbers needs quotes, which send it to the other branch, where they are
    // removed.
    if (!before.empty() && before.find_first_of(" \t\"") == std::string::npos && ParseDecimal(before) &&
        ParseDecimal(fromY)) {
        from = ScreenPoint(before, fromY);
    } else {
        std::string name = rest;
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        auto* ui = scene_.GetSystem<engine::UiSystem>();
        engine::Widget* widget = ui ? ui->Find(name) : nullptr;
        if (!widget) throw std::runtime_error("no widget on screen is named '" + name + "'");
        auto held = ui->HoldPoint(*widget);
        if (!held) throw std::runtime_error("'" + name + "' is covered or off the screen: there is nothing of it to hold");
        from = *held;
    }
    auto& input = scene_.GetInput();
    // A frame with the pointer down comes before the first move, so the drag begins at `from`. The
    // last step has the fraction 1, which brings the pointer to `to` before it is released.
    input.PointerPress(from);
    Frame();
    for (int step = 1; step <= kDragFrames; ++step) {
        input.PointerMove(from + (to - from) * (static_cast<float>(step) / kDragFrames));
        Frame();
    }
    input.PointerRelease(to);
    Frame();
}

// press NAME: the pointer goes down on a visible part of the widget and stays down (a long
// press, as a finger holds a tooltip open) until `release`.
void Automation::Press(const std::string& arguments) {
    std::string name = Trim(arguments);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (name.empty()) throw std::runtime_error("press needs a widget name");
    auto* ui = scene_.GetSystem<engine::UiSystem>();
    engine::Widget* widget = ui ? ui->Find(name) : nullptr;
    if (!widget) throw std::runtime_error("no widget on screen is named '" + name + "'");
    auto held = ui->HoldPoint(*widget);
    if (!held) throw std::runtime_error("'" + name + "' is covered or off the screen: there is nothing of it to press");
    scene_.GetInput().PointerPress(*held);
    Frame();
}

void Automation::Screenshot(const std::string& path) {
    if (path.empty()) throw std::runtime_error("screenshot needs a file name");
    if (!screenshot_)
        throw std::runtime_error("screenshot needs a window, and this run is headless (run without --headless)");
    screenshot_(path);
}

// JSON is tried first: 30 is a number, true a boolean and "30" in quotes a string, while Cactus
// Flower fails to parse and is kept as text. The type matters to Compare, where 30 and "30"
// differ.
nlohmann::json Automation::ParseValue(const std::string& text) {
    // Deep values would be printed and compared recursively; no state value nests anywhere near.
    if (NestingDepth(text) > kDeepestValue)
        throw std::runtime_error("the value nests deeper than " + std::to_string(kDeepestValue) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        return text;  // a bare word compares as text
    }
}

// Walks one part per dot: the 0 in "inventory.0.amount" is a key if the node is an object and an
// index if it is an array. A key that holds a dot cannot be reached.
nlohmann::json Automation::Lookup(const nlohmann::json& state, const std::string& path) {
    const nlohmann::json* node = &state;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (node->is_object() && node->contains(part)) {
            node = &(*node)[part];
        } else if (auto index = ParseWhole(part); node->is_array() && index && *index < node->size()) {
            node = &(*node)[*index];
        } else {
            return nullptr;  // a missing value reads as null
        }
    }
    return *node;
}

// With < and >, a value that is not a number gives false and no error, so wait until keeps waiting
// for one that is not there yet. A missing path is null, so != holds for it against any other
// value.
bool Automation::Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected) {
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "<" || op == ">") {
        if (!actual.is_number() || !expected.is_number()) return false;
        double a = actual.get<double>(), e = expected.get<double>();
        return op == "<" ? a < e : a > e;
    }
    if (op == "contains") {
        if (actual.is_array()) {
            // An element matches when it is equal or, for text, when it holds the expected text:
            // ["Cactus Flower"] contains Flower. In an object the whole key must match, so
            // {"Cactus":3} does not contain Cact.
            for (const auto& item : actual)
                if (item == expected || (item.is_string() && expected.is_string() &&
                                         item.get<std::string>().find(expected.get<std::string>()) != std::string::npos))
                    return true;
            return false;
        }
        if (actual.is_object()) return expected.is_string() && actual.contains(expected.get<std::string>());
        if (actual.is_string() && expected.is_string())
            return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
        return false;
    }
    throw std::runtime_error("unknown comparison '" + op + "' (==, !=, <, >, contains)");
}

}  // namespace quorrin_app
