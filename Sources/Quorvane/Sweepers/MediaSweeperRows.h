#pragma once

#include <QMetaType>
#include <QString>

namespace zelvix {

/// One chat application's row on the messengers tab, a role each (`RecordList`).
struct MessengerRow
{
    Q_GADGET
    Q_PROPERTY(QString messengerId MEMBER id CONSTANT)
    Q_PROPERTY(QString appName MEMBER appName CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    /// "red", "orange" or "normal".
    Q_PROPERTY(QString sizeTone MEMBER sizeTone CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    QString id;
    QString appName;
    QString description;
    QString icon;
    QString sizeText;
    QString sizeTone;
    bool isSelected = false;

    bool operator==(const MessengerRow&) const = default;
};

/// One audio library's row on the sound-library tab, a role each (`RecordList`).
struct SoundLibraryRow
{
    Q_GADGET
    Q_PROPERTY(QString libraryId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    /// "red", "orange" or "normal".
    Q_PROPERTY(QString sizeTone MEMBER sizeTone CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    QString id;
    QString name;
    QString description;
    QString path;
    QString sizeText;
    QString sizeTone;
    bool isSelected = false;

    bool operator==(const SoundLibraryRow&) const = default;
};

} // namespace zelvix
