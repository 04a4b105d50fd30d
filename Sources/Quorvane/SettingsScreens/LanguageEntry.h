#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One language of the settings' language picker: its code ("pl") and its name in itself
/// ("Polski").
struct LanguageEntry
{
    Q_GADGET
    QML_VALUE_TYPE(languageEntry)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString code;
    QString name;

    bool operator==(const LanguageEntry&) const = default;
};

} // namespace zelvix
