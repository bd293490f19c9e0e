#include "autoplay/bot.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace quorrin_app {

bool Bot::Try(const std::string& command) {
    const bool walk = command.rfind("collect ", 0) == 0 || command.rfind("goto ", 0) == 0;
    try {
        automation_.Execute(command);
        if (walk) failedWalks_ = 0;
        problem_.clear();
        Refresh();
        return true;
    } catch (const std::runtime_error& e) {
        problem_ = command + ": " + e.what();
        if (walk && problem_.find("did not reach") != std::string::npos) ++failedWalks_;
        Refresh();
        return false;
    }
}

void Bot::RunFor(double seconds, const std::function<bool(const nlohmann::json&)>& done) {
    // A quarter second at a time: short enough to notice a fight or a popup in time.
    for (double waited = 0; waited < seconds; waited += 0.25) {
        Try("wait 0.25");
        if (done && done(state_)) return;
    }
}

bool Bot::WalkTo(float x, float z, float radius, double seconds) {
    for (double walked = 0; walked < seconds; walked += 0.25) {
        const auto& player = state_["player"];
        if (!player.is_object() || !player.contains("x")) break;
        // Pushed up the stick walks towards the world's forward (-z).
        float dx = x - player["x"].get<float>(), dz = z - player["z"].get<float>();
        float distance = std::sqrt(dx * dx + dz * dz);
        if (distance <= radius) {
            Try("stick 0 0");
            return true;
        }
        std::ostringstream stick;
        stick.precision(3);
        stick << std::fixed << "stick " << dx / distance << ' ' << -dz / distance;
        Try(stick.str());
        Try("wait 0.25");
        if (WindowOpen()) break;
    }
    Try("stick 0 0");
    return false;
}

bool Bot::HasScreen(const std::string& screen) const {
    const auto& screens = state_["screens"];
    if (!screens.is_array()) return false;
    for (const auto& s : screens)
        if (s == screen) return true;
    return false;
}

bool Bot::WindowOpen() const {
    if (!state_["dialogue"].is_null() || (state_["menus"].is_array() && !state_["menus"].empty())) return true;
    if (!state_["screens"].is_array()) return false;
    for (const auto& s : state_["screens"]) {
        const std::string name = s.get<std::string>();
        // Cards and labels that come and go by themselves, the names over camels, the marks
        // over waiting Tobbins, a fade, and the boss's panel over a fight.
        const bool passive = name.find("Notification") != std::string::npos || name.find("Tooltip") != std::string::npos ||
                             name == "MiniBossUi" || name == "TemporaryTextUi" || name == "WorldStringUi" ||
                             name == "WaitingUi" || name == "BlackScreen";
        if (!passive) return true;
    }
    return false;
}

bool Bot::HasText(const std::string& text) const {
    const auto& texts = state_["texts"];
    if (!texts.is_array()) return false;
    for (const auto& t : texts)
        if (t == text) return true;
    return false;
}

}  // namespace quorrin_app
