/*
 * Lends QML the shared scanner while C++ keeps ownership, so QML's garbage collector leaves it
 * alone.
 */
#include "SweepersServices.h"

#include <QQmlEngine>

namespace zelvix {

PrivacyScanner* SweepersServices::privacyScanner() const
{
    auto* scanner = &PrivacyScanner::shared();
    QQmlEngine::setObjectOwnership(scanner, QQmlEngine::CppOwnership);
    return scanner;
}

} // namespace zelvix
