/*
 * Stores the kind, path and message of a failed decode and joins message and path into one line;
 * an empty path adds no empty parentheses.
 */
#include "GuardModelDecodingError.h"

namespace zelvix {

GuardModelDecodingError::GuardModelDecodingError(Kind kind, QString codingPath, QString debugDescription)
    : m_kind(kind), m_codingPath(std::move(codingPath)), m_debugDescription(std::move(debugDescription))
{
}

QString GuardModelDecodingError::description() const
{
    if (m_codingPath.isEmpty())
        return m_debugDescription;
    return m_debugDescription + QStringLiteral(" (at ") + m_codingPath + QStringLiteral(")");
}

} // namespace zelvix
