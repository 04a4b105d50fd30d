#pragma once

#include "monitoring/GPUStats.h"
#include "monitoring/HardwareCompressionStats.h"
#include "monitoring/MemoryPressureLevel.h"
#include "monitoring/MemoryStats.h"
#include "monitoring/VirtualMemorySnapshot.h"

#include <optional>

namespace zelvix {

namespace platform {
class GraphicsAcceleratorReader;
class MemoryCompressorReader;
class MemoryPressureReader;
} // namespace platform

/// The memory, pressure, graphics-memory and compressor collectors. Stateless: every call
/// reads afresh. Thread-safe; blocking.
class MemoryCollector
{
public:
    /// Physical memory and the part of it still available, in bytes.
    struct Availability
    {
        std::uint64_t totalBytes = 0;
        std::uint64_t availableBytes = 0;
    };

    /// Page size assumed when the compressor does not give its own.
    static constexpr std::uint64_t fallbackPageSize = 16384;

    MemoryCollector(VirtualMemorySource& memory, platform::MemoryPressureReader& pressure,
                    platform::GraphicsAcceleratorReader& graphics,
                    platform::MemoryCompressorReader& compressor);

    /// The process-wide collector over this machine's counters.
    static MemoryCollector& shared();

    std::optional<MemoryStats> memory();
    /// `memory()`'s total and available figures alone, from the counters without the
    /// pressure, compressor, graphics and paging readers (the status text samples it every
    /// few seconds).
    std::optional<Availability> availability();
    MemoryPressureLevel memoryPressureLevel();
    std::optional<GPUStats> gpuStats();
    std::optional<HardwareCompressionStats> hardwareCompressionStats();

    /// The level for the kernel's value: 4 critical, 2 warning, anything else normal,
    /// no value unknown.
    static MemoryPressureLevel pressureLevelFromKernelValue(std::optional<int> value);

private:
    VirtualMemorySource& m_memory;
    platform::MemoryPressureReader& m_pressure;
    platform::GraphicsAcceleratorReader& m_graphics;
    platform::MemoryCompressorReader& m_compressor;
};

} // namespace zelvix
