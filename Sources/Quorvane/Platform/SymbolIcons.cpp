#include "SymbolIcons.h"

#include <QFile>

namespace zelvix::SymbolIcons {
namespace {

QString drawingPath(const QString& symbolName)
{
    return QStringLiteral(":/zelvix/symbols/") + symbolName + QStringLiteral(".svg");
}

} // namespace

bool hasDrawing(const QString& symbolName)
{
    // A name is a file name: never let it climb out of the symbols folder.
    if (symbolName.isEmpty() || symbolName.contains(QLatin1Char('/')))
        return false;
    return QFile::exists(drawingPath(symbolName));
}

QString resourcePath(const QString& symbolName)
{
    if (hasDrawing(symbolName))
        return drawingPath(symbolName);
    return drawingPath(QStringLiteral("bolt.ring.closed"));
}

} // namespace zelvix::SymbolIcons
