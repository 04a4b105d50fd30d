#include "SymbolIcons.h"

#include <QFile>

namespace zelvix::SymbolIcons {

QString resourcePath(const QString& symbolName)
{
    const QString path = QStringLiteral(":/zelvix/symbols/") + symbolName + QStringLiteral(".svg");
    if (QFile::exists(path))
        return path;
    return QStringLiteral(":/zelvix/symbols/bolt.ring.closed.svg");
}

} // namespace zelvix::SymbolIcons
