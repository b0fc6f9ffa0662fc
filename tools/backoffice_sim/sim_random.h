#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace sim {

// Seeded source of choices. The raw Mersenne Twister output is fixed by the C++ standard, and we
// reduce it ourselves (the standard distributions differ between libraries), so one seed gives the
// same kitchen on every machine.
class Random final {
public:
    explicit Random(unsigned seed) : _engine(seed) {}

    // Uniform in [0, n); n > 0.
    [[nodiscard]] int below(int n) { return static_cast<int>(_engine() % static_cast<std::uint32_t>(n)); }
    // Uniform in [low, high].
    [[nodiscard]] int between(int low, int high) { return low + below(high - low + 1); }
    [[nodiscard]] bool chance(int percent) { return below(100) < percent; }

    template<class T>
    [[nodiscard]] const T& pick(const std::vector<T>& values)
    {
        return values[static_cast<std::size_t>(below(static_cast<int>(values.size())))];
    }

private:
    std::mt19937 _engine;
};

} // namespace sim
