#pragma once
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace quorrin_app {

// Runs automation commands against a running scene, one per line (the README lists them). `#`
// starts a comment. A failing command stops the run.
class Automation {
public:
    using StateReader = std::function<nlohmann::json(engine::Scene&)>;
    // Runs one frame; returns the seconds it lasted (1/60 headless, the real time in a window).
    // Throws std::runtime_error when no frame can run any more (the window was closed).
    using FrameRunner = std::function<double(engine::Scene&)>;
    // Saves what the window shows as a PNG; throws std::runtime_error saying what went wrong.
    using ScreenshotTaker = std::function<void(const std::string& path)>;
    // A command the game adds; `arguments` is the rest of the line. Throws std::runtime_error.
    using Command = std::function<void(const std::string& arguments)>;
    // Commands the game registers elsewhere: false when `name` is not one of them.
    using CommandFallback = std::function<bool(const std::string& name, const std::string& arguments)>;

    // Longest script line and deepest `expect` value taken; beyond them the script fails.
    static constexpr std::size_t kLongestLine = 1024 * 1024;
    static constexpr int kDeepestValue = 64;
    // Frames a `drag` spends moving the pointer from where it presses to where it lets go.
    static constexpr int kDragFrames = 12;
    // The default limit of `wait until`, in seconds.
    static constexpr double kDefaultPatience = 30;

    Automation(engine::Scene& scene, StateReader state, FrameRunner frame, std::ostream& out)
        : scene_(scene), state_(std::move(state)), frame_(std::move(frame)), out_(out) {}

    // Without one, `screenshot` fails: there is no window to take a picture of.
    void SetScreenshotTaker(ScreenshotTaker take) { screenshot_ = std::move(take); }
    void AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }
    void SetCommandFallback(CommandFallback fallback) { fallback_ = std::move(fallback); }

    // 0 when every command passed; 1 after writing "file:line: command: problem" to `errors`.
    // A line that is too long or a script that cannot be read fails the same way.
    int Run(std::istream& script, const std::string& name, std::ostream& errors);
    // One command; throws std::runtime_error saying what failed.
    void Execute(const std::string& line);

    static nlohmann::json Lookup(const nlohmann::json& state, const std::string& path);
    static bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected);
    // JSON, or a bare word taken as text; throws when the value nests deeper than kDeepestValue.
    static nlohmann::json ParseValue(const std::string& text);

private:
    struct Condition {
        std::string path, op;
        nlohmann::json expected;
        std::string Text() const { return path + " " + op + " " + expected.dump(); }
    };
    static Condition ParseCondition(const std::string& text, const std::string& command);

    double Frame();
    void Wait(const std::string& arguments);
    void PrintFrames();
    void WaitUntil(const std::string& arguments);
    void Expect(const std::string& arguments);
    void Click(const std::string& text);
    void Tap(const std::string& name);
    void Key(const std::string& name);
    void Pad(const std::string& name);
    void Stick(const std::string& arguments);
    void Drag(const std::string& arguments);
    void Press(const std::string& arguments);
    glm::vec2 ScreenPoint(const std::string& x, const std::string& y);
    void Screenshot(const std::string& path);

    engine::Scene& scene_;
    StateReader state_;
    FrameRunner frame_;
    std::ostream& out_;
    ScreenshotTaker screenshot_;
    std::map<std::string, Command> commands_;
    CommandFallback fallback_;
};

}  // namespace quorrin_app
