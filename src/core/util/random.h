#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace rz {

// The program's one source of random numbers; tests give it a seed.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed) : engine_(seed) {}
    static RandomGenerator from_clock() {
        return RandomGenerator(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }

    // Uniform in 0..n-1; 0 when n < 1.
    int64_t below(int64_t n) {
        if (n < 1)
            return 0;
        return std::uniform_int_distribution<int64_t>(0, n - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

} // namespace rz
