#include "AppVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <plist/plist.h>

namespace zelvix {

QString AppVersion::current()
{
    // The executable sits in Contents/MacOS of the bundle folder.
    static const QString version =
        fromBundleContents(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
    return version;
}

QString AppVersion::fromBundleContents(const QString& contentsFolder)
{
    const QString absent = QStringLiteral("0.0.0");
    QFile file(contentsFolder + QStringLiteral("/Info.plist"));
    if (!file.open(QIODevice::ReadOnly))
        return absent;
    const QByteArray data = file.read(1024 * 1024);
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    if (!root)
        return absent;
    QString version = absent;
    if (plist_get_node_type(root) == PLIST_DICT) {
        plist_t node = plist_dict_get_item(root, "CFBundleShortVersionString");
        if (node && plist_get_node_type(node) == PLIST_STRING) {
            char* value = nullptr;
            plist_get_string_val(node, &value);
            if (value)
                version = QString::fromUtf8(value);
            free(value);
        }
    }
    plist_free(root);
    return version;
}

} // namespace zelvix
