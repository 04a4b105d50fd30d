#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace zelvix::platform {

/// Keeps the machine from sleeping on its own (idle sleep and system sleep) while a
/// hold is taken. Each hold is identified by a number other than 0; releasing it lets
/// the machine sleep again unless another hold remains. Main thread only.
class SleepInhibitor
{
public:
    virtual ~SleepInhibitor() = default;

    /// Takes one hold. `who` names the program, `why` is shown to the user by the
    /// system's power tools. Absent when the system refuses or cannot be reached.
    virtual std::optional<quint32> acquire(const QString& who, const QString& why) = 0;

    /// Releases a hold; an unknown identifier is ignored.
    virtual void release(quint32 id) = 0;

    /// The host's inhibitor, on the system's own channel.
    static std::unique_ptr<SleepInhibitor> system();
};

} // namespace zelvix::platform
