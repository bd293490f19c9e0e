#include "automation.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"

namespace quorrin_app {

namespace {

constexpr double kLongestWait = 24 * 60 * 60;

std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// A comment starts at a '#' that begins the line or follows a blank, outside double quotes, so
// values such as "#1" or Room#2 keep theirs.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        bool startsWord = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
        if (line[i] == '#' && !quoted && startsWord) return Trim(line.substr(0, i));
    }
    return Trim(line);
}

double NumberArg(const std::string& text, const char* what) {
    std::size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(v)) throw std::runtime_error(std::string(what) + " must be a number, not '" + text + "'");
    return v;
}

nlohmann::json ParseValue(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        return text;  // a bare word compares as text
    }
}

}  // namespace

int Automation::Run(std::istream& script, const std::string& name, std::ostream& errors) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::string command = StripComment(line);
        if (command.empty()) continue;
        try {
            Execute(command);
        } catch (const std::exception& e) {
            errors << name << ":" << number << ": " << command << ": " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

void Automation::Execute(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);

    if (verb == "wait") {
        Wait(NumberArg(rest, "the wait"));
    } else if (verb == "click") {
        if (rest.empty()) throw std::runtime_error("click needs a caption or name");
        Click(rest);
    } else if (verb == "tap") {
        if (rest.empty()) throw std::runtime_error("tap needs an object name");
        Tap(rest);
    } else if (verb == "key") {
        if (rest.empty()) throw std::runtime_error("key needs a key name");
        Key(rest);
    } else if (verb == "stick") {
        std::istringstream xy(rest);
        std::string x, y, extra;
        xy >> x >> y >> extra;
        if (y.empty() || !extra.empty()) throw std::runtime_error("stick needs two numbers: X Y");
        glm::vec2 v(NumberArg(x, "X"), NumberArg(y, "Y"));
        if (std::abs(v.x) > 1 || std::abs(v.y) > 1) throw std::runtime_error("stick deflection must be within [-1, 1]");
        scene_.GetInput().SetStick(v);
    } else if (verb == "print") {
        if (rest != "state") throw std::runtime_error("only 'print state' is known");
        out_ << state_(scene_).dump() << std::endl;
    } else if (verb == "expect") {
        std::istringstream parts(rest);
        std::string path, op;
        parts >> path >> op;
        std::string value;
        std::getline(parts, value);
        value = Trim(value);
        if (path.empty() || op.empty() || value.empty()) throw std::runtime_error("expect needs PATH OP VALUE");
        nlohmann::json actual = Lookup(state_(scene_), path);
        nlohmann::json expected = ParseValue(value);
        if (!Compare(actual, op, expected))
            throw std::runtime_error("expected " + path + " " + op + " " + expected.dump() + ", but it is " + actual.dump());
    } else if (!quorrin::WorldScene::RunCommand(verb, rest)) {
        throw std::runtime_error("unknown command '" + verb + "'");
    }
}

void Automation::Frames(int count) {
    for (int i = 0; i < count; ++i) frame_(scene_);
}

void Automation::Wait(double seconds) {
    if (seconds < 0) throw std::runtime_error("the wait must not be negative");
    if (seconds > kLongestWait) throw std::runtime_error("the wait is longer than a day of play");
    Frames(static_cast<int>(std::lround(seconds * 60.0)));
}

void Automation::Click(const std::string& text) {
    auto* ui = scene_.GetSystem<engine::UiSystem>();
    if (!ui || !ui->QueueClick(text, scene_.GetInput()))
        throw std::runtime_error("no interactable button is captioned or named '" + text + "'");
    Frames(2);
}

void Automation::Tap(const std::string& name) {
    engine::Object* target = scene_.FindObject(name);
    if (!target) throw std::runtime_error("no active object is named '" + name + "'");
    engine::Camera* camera = engine::Camera::Main(scene_);
    if (!camera) throw std::runtime_error("there is no main camera to tap through");
    glm::vec3 screen = camera->WorldToScreenPoint(target->GetTransform().Position());
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > camera->viewportSize.x ||
        screen.y > camera->viewportSize.y)
        throw std::runtime_error("'" + name + "' is not on screen");
    glm::vec2 at(screen.x, screen.y);
    auto& input = scene_.GetInput();
    input.PointerPress(at);
    Frames(1);
    input.PointerRelease(at);
    Frames(1);
}

void Automation::Key(const std::string& name) {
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
    Frames(1);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) input.ReleaseKey(*it);
    Frames(1);
}

nlohmann::json Automation::Lookup(const nlohmann::json& state, const std::string& path) {
    const nlohmann::json* node = &state;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (node->is_object() && node->contains(part)) {
            node = &(*node)[part];
        } else if (node->is_array() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos &&
                   std::stoul(part) < node->size()) {
            node = &(*node)[std::stoul(part)];
        } else {
            return nullptr;  // a missing value reads as null
        }
    }
    return *node;
}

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
