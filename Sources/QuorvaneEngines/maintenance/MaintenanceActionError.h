#pragma once

#include "UserFacingError.h"

namespace zelvix {

/// The one error of the maintenance commands: a command failed, with a text that is either
/// a tool's captured output or a fixed text of the command, shown unchanged; or the tool the
/// command needs is not on this system at all, which is no failure of the command.
class MaintenanceActionError : public UserFacingError
{
public:
    enum class Kind { commandFailed, notAvailable };

    static MaintenanceActionError commandFailed(QString text)
    {
        return MaintenanceActionError(Kind::commandFailed, std::move(text));
    }
    /// "not available on this system", in the user's language.
    static MaintenanceActionError notAvailable();

    Kind kind() const { return m_kind; }
    /// The carried text (also the description).
    QString text() const { return description(); }

private:
    MaintenanceActionError(Kind kind, QString text) : UserFacingError(std::move(text)), m_kind(kind) {}

    Kind m_kind;
};

} // namespace zelvix
