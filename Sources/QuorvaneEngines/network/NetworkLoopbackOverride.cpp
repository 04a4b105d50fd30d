/*
 * Reads the environment on each call; the match is exact, so "true" is inactive.
 */
#include "network/NetworkLoopbackOverride.h"

#include <QByteArray>
#include <QtGlobal>

namespace zelvix::NetworkLoopbackOverride {

bool isActive()
{
    return qgetenv(variableName) == QByteArrayLiteral("1");
}

} // namespace zelvix::NetworkLoopbackOverride
