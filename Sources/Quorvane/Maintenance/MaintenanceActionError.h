#pragma once

#include "UserFacingError.h"

namespace zelvix {

/// The one error of the maintenance commands: a command failed, with a text that is either
/// a tool's captured output or a fixed text of the command, shown unchanged.
class MaintenanceActionError : public UserFacingError
{
public:
    enum class Kind { commandFailed };

    static MaintenanceActionError commandFailed(QString text)
    {
        return MaintenanceActionError(std::move(text));
    }

    Kind kind() const { return Kind::commandFailed; }
    /// The carried text (also the description).
    QString text() const { return description(); }

private:
    explicit MaintenanceActionError(QString text) : UserFacingError(std::move(text)) {}
};

} // namespace zelvix
