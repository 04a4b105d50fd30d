#pragma once

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// What the memory compressor holds right now.
struct MemoryCompressorFigures
{
    /// Memory the compressed pages occupy, bytes.
    std::uint64_t bytesUsed = 0;
    /// Pages held in compressed form.
    std::uint64_t pagesCompressed = 0;
    /// The page size those pages are counted in; absent when unknown.
    std::optional<std::uint64_t> pageSize;
};

/// Reads the memory compressor's figures. Any thread.
class MemoryCompressorReader
{
public:
    virtual ~MemoryCompressorReader() = default;
    /// Absent when the system has no compressor or its figures cannot be read.
    virtual std::optional<MemoryCompressorFigures> compressor() = 0;

    static MemoryCompressorReader& system();
};

} // namespace zelvix::platform
