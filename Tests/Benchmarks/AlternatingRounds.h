#pragma once

// Registers the two sides of a comparison as rounds, each round one run of every benchmark of
// both sides, ours first in even rounds and the peer's first in odd ones: a machine whose load
// changes during the run then weighs on both sides alike, where repetitions run one side's
// after the other's. Every round keeps the benchmark's name, so scripts/bench reads one side's
// rounds together (their median).

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace zelvix::bench {

struct BenchmarkSide
{
    const char* name;
    void (*function)(benchmark::State&);
};

inline void registerAlternatingRounds(const std::vector<BenchmarkSide>& ours, const std::vector<BenchmarkSide>& peers,
                                      int rounds,
                                      const std::function<void(benchmark::internal::Benchmark*)>& configure)
{
    for (int round = 0; round < rounds; ++round) {
        const auto add = [&](const std::vector<BenchmarkSide>& sides) {
            for (const BenchmarkSide& side : sides)
                configure(benchmark::RegisterBenchmark(side.name, side.function));
        };
        add(round % 2 == 0 ? ours : peers);
        add(round % 2 == 0 ? peers : ours);
    }
}

} // namespace zelvix::bench
