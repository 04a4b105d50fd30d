#pragma once

#include "UserFacingError.h"

#include <QString>

namespace zelvix {

/// Why a security-model record could not be read from JSON. Thrown by every `fromJson`
/// and `GuardJson::decode`; a decoder never returns a half-filled record.
class GuardModelDecodingError : public UserFacingError
{
public:
    enum class Kind {
        /// A required key is missing.
        keyNotFound,
        /// A required key holds null.
        valueNotFound,
        /// A value has the wrong JSON type (or a one-key object has the wrong number of keys).
        typeMismatch,
        /// The bytes are no JSON, or a value has the right type but an unusable content
        /// (unknown raw value, text that is no UUID, URL or date, number out of range).
        dataCorrupted,
    };

    GuardModelDecodingError(Kind kind, QString codingPath, QString debugDescription);

    Kind kind() const { return m_kind; }
    /// Where the fault is, as dotted keys and indices ("findings[1].evidence.fileSize"); empty for the root.
    const QString& codingPath() const { return m_codingPath; }
    /// What is wrong, without the path ("Invalid number of keys found, expected one.").
    const QString& debugDescription() const { return m_debugDescription; }

    /// The debug description followed by the path, for logs and status texts.
    QString description() const override;

private:
    Kind m_kind;
    QString m_codingPath;
    QString m_debugDescription;
};

} // namespace zelvix
