#pragma once

namespace zelvix::platform {

/// How hot the machine runs, in the system's four steps: `nominal` (no concern), `fair`
/// (warm, approaching the point where cooling sets in), `serious` (cooling restricts
/// performance) and `critical` (at the point where the system protects its hardware).
enum class ThermalState { nominal, fair, serious, critical };

/// Reads the machine's thermal state afresh on every call. Any thread.
class ThermalStateReader
{
public:
    virtual ~ThermalStateReader() = default;
    virtual ThermalState thermalState() = 0;

    static ThermalStateReader& system();
};

} // namespace zelvix::platform
