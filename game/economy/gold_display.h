#pragma once
#include <cstdint>
#include <functional>

namespace quorrin {

// Where the balance is shown. The gold counter screen registers itself; until one exists a
// change of the balance shows nowhere.
class GoldDisplay {
public:
    static void Register(std::function<void(std::uint32_t)> show) { Target() = std::move(show); }
    static void Unregister() { Target() = nullptr; }
    static void Show(std::uint32_t gold) {
        if (Target()) Target()(gold);
    }

private:
    static std::function<void(std::uint32_t)>& Target() {
        static std::function<void(std::uint32_t)> target;
        return target;
    }
};

}  // namespace quorrin
