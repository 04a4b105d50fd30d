#pragma once

#include <QByteArray>

namespace zelvix::test {

/// The standard antivirus test file (68 bytes), put together at run time so the sources
/// never hold it.
inline QByteArray eicarTestFile()
{
    return QByteArray("X5O!P%@AP[4\\PZX54(P^)7CC)7}$") +
           QByteArray("EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*");
}

} // namespace zelvix::test
