#pragma once

#include "UserFacingError.h"

namespace zelvix {

/// Why a call to the helper daemon failed.
class HelperClientError : public UserFacingError
{
public:
    enum class Kind {
        operationFailed,  ///< the daemon answered failure; carries its text
        notInstalled,     ///< the daemon is not installed
        connectionFailed, ///< the daemon could not be reached, or the connection broke
    };

    static HelperClientError operationFailed(QString text)
    {
        return {Kind::operationFailed, std::move(text)};
    }
    static HelperClientError notInstalled() { return {Kind::notInstalled, {}}; }
    static HelperClientError connectionFailed() { return {Kind::connectionFailed, {}}; }

    Kind kind() const { return m_kind; }
    /// The carried text of `operationFailed`; empty otherwise.
    const QString& text() const { return m_text; }
    /// In the current interface language for the two fixed cases.
    QString description() const override;

private:
    HelperClientError(Kind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}

    Kind m_kind;
    QString m_text;
};

} // namespace zelvix
