#pragma once

#include <QString>

#include <optional>

namespace zelvix::platform {

/// The system's power profile ("power-saver", "balanced", "performance"): the closest
/// thing to a Low Power Mode a desktop has. Blocking; any thread.
class PowerProfileService
{
public:
    enum class Outcome {
        /// The profile is now the one asked for.
        switched,
        /// The service answered with an error (not allowed, unknown profile, held).
        refused,
        /// No power-profile service runs on this machine.
        unavailable,
    };

    static constexpr const char* powerSaver = "power-saver";
    static constexpr const char* balanced = "balanced";

    virtual ~PowerProfileService() = default;

    /// The active profile; absent when no service answers.
    virtual std::optional<QString> activeProfile() = 0;
    virtual Outcome setActiveProfile(const QString& profile) = 0;

    /// The host's service.
    static PowerProfileService& system();
};

} // namespace zelvix::platform
