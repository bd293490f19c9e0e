#include "autoplay/autoplay.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <streambuf>

#include "automation.h"
#include "autoplay/bot.h"
#include "engine/render/window_runner.h"
#include "autoplay/rule.h"
#include "game/boot/world_scene.h"
#include "game_frame.h"
#include "game_state.h"

namespace quorrin_app {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.f / 60.f;
// Seconds without progress. Counted on the loop's clock, which runs on while a window stops the
// game's, so a game that stands still for good is caught too.
constexpr double kStuckAfter = 5 * 60;
constexpr int kStateEvery = 30;         // frames between the runner's own looks at the state

// Thrown through the commands when the run's time is up; not a std::exception, so no command
// mistakes it for its own failure.
struct TimeUp {};

// Every line written to stderr is also kept: error lines belong in the summary.
class ErrorTee : public std::streambuf {
public:
    explicit ErrorTee(std::ostream& stream) : stream_(stream), original_(stream.rdbuf(this)) {}
    ~ErrorTee() override { stream_.rdbuf(original_); }
    std::vector<std::string> lines;

protected:
    int overflow(int c) override {
        if (c == EOF) return 0;
        original_->sputc(static_cast<char>(c));
        if (c == '\n') {
            // The development log is chatter, not a fault.
            if (line_.rfind("[dev]", 0) != 0) lines.push_back(line_);
            line_.clear();
        } else {
            line_.push_back(static_cast<char>(c));
        }
        return c;
    }
    int sync() override { return original_->pubsync(); }

private:
    std::ostream& stream_;
    std::streambuf* original_;
    std::string line_;
};

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What "progress" means for the stuck watch: anything a player would call getting on.
std::string Progress(const json& s) {
    std::ostringstream out;
    out << s.value("gold", 0) << s["inventory"].dump() << s["quests"]["finished"].size() << s["buildings"].dump()
        << s["kills"].dump() << s["puzzle"]["held"].size() << s["tutorialsSeen"].size() << s["bossLevel"].dump()
        << s["combatStats"].dump();
    return out.str();
}

std::string BuildingsText(const json& buildings) {
    if (!buildings.is_object() || buildings.empty()) return "none";
    std::string text;
    for (const auto& [id, level] : buildings.items()) text += (text.empty() ? "" : " ") + id + " " + level.dump();
    return text;
}

// The state the record should hold after a reload from the save file.
json RecordPart(const json& s) {
    return {{"gold", s["gold"]},           {"inventory", s["inventory"]},         {"buildings", s["buildings"]},
            {"quests", s["quests"]["active"]}, {"finished", s["quests"]["finished"]}, {"killCounters", s["killCounters"]},
            {"tutorialsSeen", s["tutorialsSeen"]}, {"bossLevel", s["bossLevel"]},
            {"combatStats", s["combatStats"]}};
}

// Frame times kept in 10-microsecond buckets up to 100 ms, so a run of hours measures itself in
// fixed memory (a list of every frame would itself grow the memory the soak watches).
class FrameTimes {
public:
    void Add(float ms) {
        const auto bucket = static_cast<std::size_t>(std::max(0.f, ms) * 100.f);
        ++buckets_[std::min(bucket, buckets_.size() - 1)];
        total_ += ms;
        worst_ = std::max(worst_, ms);
        ++count_;
    }
    double Mean() const { return count_ ? total_ / count_ : 0; }
    float Worst() const { return worst_; }
    // The time below which the share `p` of the frames fell (a bucket's upper edge).
    float Percentile(double p) const {
        const auto wanted = static_cast<std::uint64_t>(p * count_);
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < buckets_.size(); ++i)
            if ((seen += buckets_[i]) > wanted) return std::min(worst_, (i + 1) / 100.f);
        return worst_;
    }

private:
    std::array<std::uint64_t, 10000> buckets_{};
    double total_ = 0;
    float worst_ = 0;
    std::uint64_t count_ = 0;
};

// The frames that took longest, with what the game and the autoplay were at: what a hitch is.
class WorstFrames {
public:
    static constexpr std::size_t kKept = 8;
    void Add(float ms, double gameSeconds, const std::string& trying) {
        if (kept_.size() == kKept && ms <= kept_.back().ms) return;
        if (kept_.size() == kKept) kept_.pop_back();
        Slow slow{ms, gameSeconds, trying};
        kept_.insert(std::upper_bound(kept_.begin(), kept_.end(), slow, [](const Slow& a, const Slow& b) { return a.ms > b.ms; }),
                     slow);
    }
    json Json() const {
        json list = json::array();
        for (const auto& slow : kept_)
            list.push_back({{"ms", slow.ms}, {"gameSeconds", std::round(slow.gameSeconds * 10) / 10}, {"trying", slow.trying}});
        return list;
    }

private:
    struct Slow {
        float ms;
        double gameSeconds;
        std::string trying;
    };
    std::vector<Slow> kept_;
};

// How the autoplay's frames run: headless, a fixed 1/60 s of work per call, timed as the work;
// in a window, real time as the window loop measures it, timed from one shown frame to the
// next (the bot's own thinking between frames is part of what a player waits for).
class FrameStep {
public:
    virtual ~FrameStep() = default;
    // Runs one frame; false when the window was closed and no frame ran.
    virtual bool Step() = 0;
    // What the last frame took, in milliseconds; negative when it has no measure yet.
    virtual float LastMs() const = 0;
    virtual double LastDelta() const = 0;
};

class HeadlessStep : public FrameStep {
public:
    explicit HeadlessStep(engine::Scene& scene) : scene_(scene) {}
    bool Step() override {
        BeforeFrame(scene_);
        const auto start = Clock::now();
        scene_.RunFrame(kFrame);
        lastMs_ = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
        return true;
    }
    float LastMs() const override { return lastMs_; }
    double LastDelta() const override { return scene_.Time().real.deltaTime; }

private:
    engine::Scene& scene_;
    float lastMs_ = 0;
};

class WindowStep : public FrameStep {
public:
    explicit WindowStep(std::unique_ptr<engine::WindowLoop> window) : window_(std::move(window)) {}
    bool Step() override {
        if (!window_->Frame()) return false;
        // The first frame's time since the window opened holds the launch load, not a frame.
        lastMs_ = ++frames_ > 1 ? window_->FrameSeconds() * 1000.f : -1.f;
        return true;
    }
    float LastMs() const override { return lastMs_; }
    double LastDelta() const override { return window_->FrameSeconds(); }

private:
    std::unique_ptr<engine::WindowLoop> window_;
    std::uint64_t frames_ = 0;
    float lastMs_ = -1;
};

class Run {
public:
    Run(engine::Scene& scene, const Options& options, FrameStep& step) : scene_(scene), options_(options), step_(step) {}

    int Play();

private:
    double Frame();
    void Watch(const json& state);
    void MinuteLine(const json& state);
    json Summary(double wallSeconds, const json& reload);

    engine::Scene& scene_;
    const Options& options_;
    FrameStep& step_;
    FrameTimes frameMs_;
    WorstFrames worstFrames_;
    std::uint64_t frames_ = 0;
    bool timeUp_ = false;
    int minutesReported_ = 0;
    // Objects alive by name at the tenth minute (the world has filled by then) and at the last.
    std::map<std::string, int> objectsAtTen_, objectsLast_;
    int deaths_ = 0;
    bool wasAlive_ = true;
    std::vector<double> collectedAt_;  // game minute of each quest collected
    std::size_t finishedSeen_ = 0;
    std::size_t finishedAtStart_ = 0;
    bool firstLook_ = true;
    json stuck_ = json::array();
    std::string trying_ = "start";
};

double Run::Frame() {
    if (timeUp_) throw TimeUp{};
    if (!step_.Step()) {
        // The window was closed: the run ends there, with its summary.
        timeUp_ = true;
        throw TimeUp{};
    }
    if (const float ms = step_.LastMs(); ms >= 0) {
        frameMs_.Add(ms);
        worstFrames_.Add(ms, scene_.Time().game.time, trying_);
    }
    if (++frames_ % kStateEvery == 0) Watch(GameState(scene_));
    // --seconds counts game time here; a game whose time stood still for good still ends.
    if (options_.seconds && (scene_.Time().game.time + 1e-9 >= *options_.seconds ||
                             scene_.Time().real.time >= 2 * *options_.seconds + 60))
        timeUp_ = true;
    return step_.LastDelta();
}

void Run::Watch(const json& state) {
    const bool alive = state["player"].value("alive", true);
    if (wasAlive_ && !alive) ++deaths_;
    wasAlive_ = alive;
    const auto& finished = state["quests"]["finished"];
    if (firstLook_) {
        finishedSeen_ = finishedAtStart_ = finished.size();
        firstLook_ = false;
    }
    for (; finishedSeen_ < finished.size(); ++finishedSeen_) collectedAt_.push_back(state.value("time", 0.0) / 60);
    while (state.value("time", 0.0) >= (minutesReported_ + 1) * 60.0) {
        ++minutesReported_;
        MinuteLine(state);
    }
}

void Run::MinuteLine(const json& s) {
    std::cout << "autoplay: minute " << minutesReported_ << ": gold " << s.value("gold", 0) << ", quests finished "
              << s["quests"]["finished"].size() << ", buildings " << BuildingsText(s["buildings"]) << ", boss level "
              << (s.contains("bossLevel") ? s["bossLevel"].dump() : "0") << ", deaths " << deaths_ << ", memory "
              << ResidentKilobytes() << " KiB, objects " << scene_.ObjectCount() << std::endl;
    objectsLast_.clear();
    for (const auto& object : scene_.Objects())
        if (object) ++objectsLast_[object->Name()];
    if (minutesReported_ == 10) objectsAtTen_ = objectsLast_;
    if (options_.autoplayTrace)
        std::cout << "autoplay: quests " << s["quests"].dump() << " goals " << s["questGoals"].dump() << " inventory "
                  << s["inventory"].dump() << std::endl;
}

int Run::Play() {
    ErrorTee errors(std::cerr);
    const auto wallStart = Clock::now();
    std::ostringstream silent;  // `print state` is never used; commands write nothing else
    Automation automation(scene_, [](engine::Scene& s) { return GameState(s); },
                          [this](engine::Scene&) { return Frame(); }, silent);
    automation.SetCommandFallback(
        [](const std::string& name, const std::string& arguments) { return quorrin::WorldScene::RunCommand(name, arguments); });
    quorrin::WorldScene::SetScriptFrame([this] { return Frame(); });

    Bot bot(automation, [this] { return GameState(scene_); },
            scene_.GetRandom().DeriveSeed(0xa070));
    auto rules = AllRules();
    std::string progress;
    double progressAt = 0;
    try {
        Frame();  // the launch load, as a script gets it
        bot.Refresh();
        while (true) {
            const double now = bot.Clock();
            Rule* chosen = nullptr;
            for (auto& rule : rules)
                if (rule->restingUntil <= now && rule->CanDo(bot)) {
                    chosen = rule.get();
                    break;
                }
            if (!chosen) {
                bot.Try("wait 0.5");
                continue;
            }
            trying_ = chosen->Name();
            const std::string windows = bot.State()["screens"].dump() + bot.State()["menus"].dump();
            const bool achieved = chosen->Do(bot);
            if (!achieved) chosen->restingUntil = bot.Clock() + chosen->RestAfterFailure();
            if (options_.autoplayTrace)
                std::cout << "autoplay: " << int(bot.Now()) << " s: " << trying_ << (achieved ? "" : " (nothing: ")
                          << (achieved ? "" : bot.LastProblem() + ")") << " " << windows << std::endl;
            bot.Refresh();
            const std::string p = Progress(bot.State());
            if (p != progress) {
                progress = p;
                progressAt = bot.Clock();
            } else if (bot.Clock() - progressAt > kStuckAfter) {
                const auto& player = bot.State()["player"];
                stuck_.push_back({{"minute", bot.Now() / 60}, {"x", player.value("x", 0.0)}, {"z", player.value("z", 0.0)},
                                  {"trying", trying_}, {"problem", bot.LastProblem()}, {"player", player},
                                  {"screens", bot.State()["screens"]}, {"menus", bot.State()["menus"]}});
                std::cout << "autoplay: stuck at minute " << int(bot.Now() / 60) << " trying to " << trying_ << std::endl;
                chosen->restingUntil = bot.Clock() + 120;  // moves on to something else
                progressAt = bot.Clock();
            }
        }
    } catch (const TimeUp&) {
    }
    Watch(GameState(scene_));  // the last minute's line
    quorrin::WorldScene::SetScriptFrame(nullptr);
    scene_.GetInput().SetStick({0, 0});
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();

    // The save must bring the same record back: the scene is rebuilt from the file.
    const json saved = RecordPart(GameState(scene_));
    quorrin::WorldScene::Reload(scene_);
    BeforeFrame(scene_);
    scene_.RunFrame(kFrame);
    const json reloaded = RecordPart(GameState(scene_));
    json reload = {{"equal", saved == reloaded}};
    if (saved != reloaded) reload["before"] = saved, reload["after"] = reloaded;

    json summary = Summary(wallSeconds, reload);
    summary["errors"] = errors.lines;
    std::cout << summary.dump() << std::endl;
    return errors.lines.empty() && stuck_.empty() && saved == reloaded ? 0 : 1;
}

// The names whose count of live objects changed most from the tenth minute to the last: what
// a creeping count is made of.
json ObjectGrowth(const std::map<std::string, int>& first, const std::map<std::string, int>& last) {
    if (first.empty()) return json::object();
    std::vector<std::pair<std::string, int>> changes;
    for (const auto& [name, count] : last) {
        const auto was = first.find(name);
        if (int change = count - (was == first.end() ? 0 : was->second); change != 0) changes.emplace_back(name, change);
    }
    for (const auto& [name, count] : first)
        if (!last.count(name)) changes.emplace_back(name, -count);
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return std::abs(a.second) > std::abs(b.second); });
    json growth = json::object();
    for (std::size_t i = 0; i < changes.size() && i < 10; ++i) growth[changes[i].first] = changes[i].second;
    return growth;
}

json Run::Summary(double wallSeconds, const json& reload) {
    const json state = GameState(scene_);
    json firstTen = json::array();
    for (std::size_t i = 0; i < collectedAt_.size() && i < 10; ++i) firstTen.push_back(std::round(collectedAt_[i] * 10) / 10);
    return {{"gameSeconds", scene_.Time().game.time},
            {"loopSeconds", scene_.Time().real.time},
            {"wallSeconds", wallSeconds},
            {"frames", frames_},
            {"frameMs", {{"mean", frameMs_.Mean()}, {"worst", frameMs_.Worst()}, {"p50", frameMs_.Percentile(0.5)},
                         {"p90", frameMs_.Percentile(0.9)}, {"p99", frameMs_.Percentile(0.99)},
                         {"p999", frameMs_.Percentile(0.999)}}},
            {"worstFrames", worstFrames_.Json()},
            {"peakMemoryKiB", PeakKilobytes()},
            {"questsFinished", collectedAt_.size()},
            {"firstQuestMinutes", firstTen},
            {"deaths", deaths_},
            {"savesWritten", state.value("savesWritten", 0)},
            {"objectsAlive", scene_.ObjectCount()},
            {"objectGrowth", ObjectGrowth(objectsAtTen_, objectsLast_)},
            {"stuck", stuck_},
            {"reload", reload}};
}

}  // namespace

int RunAutoplay(engine::Scene& scene, const Options& options) {
    if (options.headless) {
        HeadlessStep step(scene);
        return Run(scene, options, step).Play();
    }
    std::string error;
    auto window = engine::WindowLoop::Open(scene, WindowSettingsFor(options), WindowHooks(scene), error);
    if (!window) {
        std::cerr << "quorrin: " << error << '\n';
        return 1;
    }
    WindowStep step(std::move(window));
    return Run(scene, options, step).Play();
}

}  // namespace quorrin_app
