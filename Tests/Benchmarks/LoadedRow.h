#pragma once

// The load a benchmark row asks for: none, or `stress-ng --cpu 8` for as long as the row runs.

#include "StressLoad.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace zelvix::bench {

/// Starts the load of a loaded row into `load`; false (the row skipped, saying why) when
/// stress-ng is not installed. An idle row is always true and starts nothing.
inline bool loadFor(benchmark::State& state, bool loaded, std::optional<StressLoad>& load)
{
    if (!loaded)
        return true;
    load = StressLoad::start();
    if (!load)
        state.SkipWithError("stress-ng is not installed (scripts/bootstrap installs it)");
    return load.has_value();
}

} // namespace zelvix::bench
