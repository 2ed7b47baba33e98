/*
 * Keeps one generator, built on first use, which next() draws from and seed() restarts.
 */
#include "src/shell/GameRandom.h"

#include <random>

namespace {
std::mt19937& engine() {
    static std::mt19937 e(std::random_device{}());
    return e;
}
}  // namespace

double GameRandom::next() { return std::uniform_real_distribution<double>(0, 1)(engine()); }

void GameRandom::seed(std::uint32_t value) { engine().seed(value); }
