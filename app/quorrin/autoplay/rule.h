#pragma once
#include <memory>
#include <string>
#include <vector>

#include "autoplay/bot.h"

namespace quorrin_app {

// One thing the autoplay knows how to do. Each frame of choosing, the rule of the highest
// priority that can act now (and is not resting after a failure) acts.
class Rule {
public:
    virtual ~Rule() = default;
    virtual const char* Name() const = 0;
    virtual int Priority() const = 0;
    // From the state alone: is there something for this rule to do now?
    virtual bool CanDo(Bot& bot) = 0;
    // Acts through the bot; false when it achieved nothing (the rule then rests a while).
    virtual bool Do(Bot& bot) = 0;
    // Game seconds a rule rests after achieving nothing.
    virtual double RestAfterFailure() const { return 20; }

    double restingUntil = 0;
};

// Every rule the autoplay plays by, highest priority first.
std::vector<std::unique_ptr<Rule>> AllRules();

}  // namespace quorrin_app
