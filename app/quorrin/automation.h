#pragma once
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace quorrin_app {

// Runs headless automation commands against a running scene, one per line:
//   wait SECONDS | click X | tap NAME | key NAME | stick X Y | print state | expect PATH OP VALUE
// `#` starts a comment. A failing command stops the run.
class Automation {
public:
    using StateReader = std::function<nlohmann::json(engine::Scene&)>;
    using FrameRunner = std::function<void(engine::Scene&)>;

    Automation(engine::Scene& scene, StateReader state, FrameRunner frame, std::ostream& out)
        : scene_(scene), state_(std::move(state)), frame_(std::move(frame)), out_(out) {}

    // 0 when every command passed; 1 after writing "file:line: command: problem" to `errors`.
    int Run(std::istream& script, const std::string& name, std::ostream& errors);
    // One command; throws std::runtime_error saying what failed.
    void Execute(const std::string& line);

    static nlohmann::json Lookup(const nlohmann::json& state, const std::string& path);
    static bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected);

private:
    void Frames(int count);
    void Wait(double seconds);
    void Click(const std::string& text);
    void Tap(const std::string& name);
    void Key(const std::string& name);

    engine::Scene& scene_;
    StateReader state_;
    FrameRunner frame_;
    std::ostream& out_;
};

}  // namespace quorrin_app
