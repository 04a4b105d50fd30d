#pragma once

#include "HelperResponse.h"

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable failure messages for replies, packets and paths in assertions.

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zelvix {

inline void PrintTo(const HelperResponse& response, std::ostream* out)
{
    *out << response.encode().constData();
}

} // namespace zelvix
