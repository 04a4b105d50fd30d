#pragma once

#include "GPUStats.h"
#include "HardwareCompressionStats.h"
#include "MemoryPressureLevel.h"
#include "MemoryStats.h"
#include "VirtualMemorySnapshot.h"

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
    /// Page size assumed when the compressor does not give its own.
    static constexpr std::uint64_t fallbackPageSize = 16384;

    MemoryCollector(VirtualMemorySource& memory, platform::MemoryPressureReader& pressure,
                    platform::GraphicsAcceleratorReader& graphics,
                    platform::MemoryCompressorReader& compressor);

    /// The process-wide collector over this machine's counters.
    static MemoryCollector& shared();

    std::optional<MemoryStats> memory();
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
