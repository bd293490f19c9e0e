/*
 * Turns the text of a give command into a change of gold or of one resource. Give splits off the
 * amount, Amount checks it against the receiver's range, and GiveGold or GiveResource checks the
 * resulting total before calling the economy. A refusal throws before anything is changed.
 */
#include "game/economy/give_command.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"

namespace quorrin::economy {

namespace {

// Digits only: "0x10", "1e3" or "+5" are refused rather than read as something else.
std::uint64_t Amount(const std::string& text, std::uint64_t most) {
    std::uint64_t amount = 0;
    // from_chars alone would read "12x" as 12, so the digits are checked separately; a number too
    // long for 64 bits comes back as its error.
    bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    if (!digits || error != std::errc() || amount == 0 || amount > most)
        throw std::runtime_error("the amount must be a whole number from 1 to " + std::to_string(most) + ", not '" +
                                 text + "'");
    return amount;
}

std::string KnownNames() {
    std::string names;
    for (const auto* item : ResourceLookup::GetAllTypes())
        names += (names.empty() ? "" : ", ") + item->resourceName;
    return names;
}

void GiveGold(std::uint64_t amount) {
    constexpr std::uint64_t kFullPurse = std::numeric_limits<std::uint32_t>::max();
    // The sum is made in 64 bits, so it cannot wrap: 4294967290 + 10 gives 4294967300 and is
    // refused, where AddGold would quietly stop at the top.
    if (EconomySystem::GetGold() + amount > kFullPurse)
        throw std::runtime_error("the gold would pass " + std::to_string(kFullPurse));
    EconomySystem::AddGold(static_cast<std::uint32_t>(amount));
}

void GiveResource(const std::string& name, std::int32_t amount) {
    const ResourceData* data = ResourceLookup::GetResourceData(name);
    if (!data) throw std::runtime_error("there is no resource named '" + name + "' (known: " + KnownNames() + ")");
    ResourceStruct resource(data->resourceName);
    // The amount is taken from the limit because adding it to the count could overflow: for 10, a
    // count above 2147483637 is refused.
    if (ResourceInventory::CountResources(resource) > std::numeric_limits<std::int32_t>::max() - amount)
        throw std::runtime_error("the count of " + name + " would pass " +
                                 std::to_string(std::numeric_limits<std::int32_t>::max()));
    ResourceInventory::Add(resource, amount);
}

}  // namespace

void Give(const std::string& arguments) {
    // Splitting at the last blank keeps names with spaces whole. A trailing blank leaves an empty
    // count, which Amount refuses.
    auto split = arguments.find_last_of(" \t");
    if (split == std::string::npos) throw std::runtime_error("give needs what and how many: give gold 50");
    std::string what = arguments.substr(0, split);
    what.erase(what.find_last_not_of(" \t") + 1);
    std::string count = arguments.substr(split + 1);
    // Each branch passes its own type's largest value as the limit, so the narrowing casts lose
    // nothing.
    if (what == "gold")
        GiveGold(Amount(count, std::numeric_limits<std::uint32_t>::max()));
    else
        GiveResource(what, static_cast<std::int32_t>(Amount(count, std::numeric_limits<std::int32_t>::max())));
}

}  // namespace quorrin::economy
