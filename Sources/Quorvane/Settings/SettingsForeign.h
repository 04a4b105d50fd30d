#pragma once

#include "preferences/Settings.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace zelvix {

/// QML's `Settings` singleton is the process-wide settings object. The settings themselves are
/// a plain QObject without QML, so the engines that read them need nothing of Qt Qml.
struct SettingsForeign
{
    Q_GADGET
    QML_FOREIGN(zelvix::Settings)
    QML_NAMED_ELEMENT(Settings)
    QML_SINGLETON

public:
    /// The same process-wide object for every QML engine, which never owns it.
    static Settings* create(QQmlEngine*, QJSEngine*);
};

} // namespace zelvix
