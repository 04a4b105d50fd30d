#include "desktop/SymbolIcons.h"

#include <QFile>
#include <QHash>
#include <QMutex>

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
    // Every icon asks when it is named and again whenever it paints, and a window opens with
    // a hundred of them: a resource lookup each time cost several milliseconds of its first
    // frame. The bundled drawings never change while the program runs. Any thread (a render
    // thread paints).
    static QMutex lock;
    static QHash<QString, bool> known;
    const QMutexLocker held(&lock);
    const auto found = known.constFind(symbolName);
    if (found != known.cend())
        return *found;
    return *known.insert(symbolName, QFile::exists(drawingPath(symbolName)));
}

QString resourcePath(const QString& symbolName)
{
    if (hasDrawing(symbolName))
        return drawingPath(symbolName);
    return drawingPath(QStringLiteral("bolt.ring.closed"));
}

} // namespace zelvix::SymbolIcons
