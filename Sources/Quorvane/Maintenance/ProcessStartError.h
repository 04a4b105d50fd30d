#pragma once

#include "UserFacingError.h"

namespace zelvix {

/// A child process that could not be started (or ran past its time-out and was killed),
/// passed on with the system's own reason.
class ProcessStartError : public UserFacingError
{
public:
    ProcessStartError(QString executable, QString reason)
        : UserFacingError(reason.isEmpty() ? QStringLiteral("The tool could not be started.") : reason),
          m_executable(std::move(executable))
    {
    }

    const QString& executable() const { return m_executable; }

private:
    QString m_executable;
};

} // namespace zelvix
