#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One chat application's row on the messengers tab (its selection is the list's own role).
struct MessengerRow
{
    Q_GADGET
    QML_VALUE_TYPE(messengerRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString appName MEMBER appName CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    /// "red", "orange" or "normal".
    Q_PROPERTY(QString sizeTone MEMBER sizeTone CONSTANT)

public:
    QString id;
    QString appName;
    QString description;
    QString icon;
    QString sizeText;
    QString sizeTone;

    bool operator==(const MessengerRow&) const = default;
};

/// One audio library's row on the sound-library tab (its selection is the list's own role).
struct SoundLibraryRow
{
    Q_GADGET
    QML_VALUE_TYPE(soundLibraryRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    /// "red", "orange" or "normal".
    Q_PROPERTY(QString sizeTone MEMBER sizeTone CONSTANT)

public:
    QString id;
    QString name;
    QString description;
    QString path;
    QString sizeText;
    QString sizeTone;

    bool operator==(const SoundLibraryRow&) const = default;
};

} // namespace zelvix
