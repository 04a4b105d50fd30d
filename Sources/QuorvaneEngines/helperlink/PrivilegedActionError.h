#pragma once

#include "UserFacingError.h"

namespace zelvix {

/// Why a script or an administrator shell command failed.
class PrivilegedActionError : public UserFacingError
{
public:
    enum class Kind {
        scriptFailed,  ///< could not be built, or failed any other way; carries the text
        userCancelled, ///< script error -128: the user dismissed the prompt
        notAuthorized, ///< script error -1743: the system refused the action
    };

    static PrivilegedActionError scriptFailed(QString text) { return {Kind::scriptFailed, std::move(text)}; }
    static PrivilegedActionError userCancelled() { return {Kind::userCancelled, {}}; }
    static PrivilegedActionError notAuthorized() { return {Kind::notAuthorized, {}}; }

    Kind kind() const { return m_kind; }
    /// The carried text of `scriptFailed`; empty otherwise.
    const QString& text() const { return m_text; }
    /// In the current interface language for the two fixed cases.
    QString description() const override;

private:
    PrivilegedActionError(Kind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}

    Kind m_kind;
    QString m_text;
};

} // namespace zelvix
