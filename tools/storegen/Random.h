// Random numbers that depend on the seed alone: the engine's output is fixed by the C++ standard
// and every distribution is computed here, so a seed gives the same store with any library.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    // Uniform in [low, high).
    double Between(double low, double high) { return low + Unit() * (high - low); }

    // Exponentially distributed with the given mean: the gap between independent arrivals.
    double Exponential(double mean) { return -mean * std::log1p(-Unit()); }

    // Log-uniform in [low, high): every order of magnitude equally likely, a heavy tail.
    double LogUniform(double low, double high) {
        return low * std::exp(Unit() * std::log(high / low));
    }

    // An index drawn by weight, from running sums of the weights (ascending, last = total).
    std::size_t Pick(const std::vector<double>& runningSums) {
        const double target = Unit() * runningSums.back();
        std::size_t low = 0;
        std::size_t high = runningSums.size() - 1;
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (runningSums[middle] > target) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    }

  private:
    std::mt19937_64 engine_;
};
