#pragma once

#include "ToolRunner.h"
#include "UserFacingError.h"

namespace zelvix {

/// A child process that could not be started (or ran past its time-out and was killed),
/// passed on with the system's own reason. The text is looked up in the interface language
/// when it is read; the reason stays as the system gave it.
class ProcessStartError : public UserFacingError
{
public:
    ProcessStartError(QString executable, QString reason)
        : m_executable(std::move(executable)), m_reason(std::move(reason))
    {
    }
    /// The run of `executable` that did not launch: its time-out, else its launch error.
    ProcessStartError(QString executable, const platform::ToolResult& result)
        : m_executable(std::move(executable)), m_reason(result.launchError), m_timedOut(result.timedOut)
    {
    }

    const QString& executable() const { return m_executable; }
    const QString& reason() const { return m_reason; }

    /// "docker could not be started: No such file or directory", "docker did not finish in
    /// time and was stopped.", or "The tool could not be started." without a reason.
    QString description() const override;

private:
    QString m_executable;
    QString m_reason;
    bool m_timedOut = false;
};

} // namespace zelvix
