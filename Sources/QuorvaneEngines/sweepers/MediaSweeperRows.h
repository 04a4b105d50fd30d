#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

namespace zelvix {

/// The looks the messengers and sound-library tabs share (QML: the namespace `MediaSweepers`).
namespace MediaSweepers {
Q_NAMESPACE

/// A size badge's tone: red, orange, or the screen's own colour for the rest.
enum class SizeTone { Normal, Orange, Red };
Q_ENUM_NS(SizeTone)

/// What the sound-library header shows beside its refresh button.
enum class HeaderAction { NoHeaderAction, RemoveSelected, OccupiedBadge };
Q_ENUM_NS(HeaderAction)
} // namespace MediaSweepers

/// One chat application's row on the messengers tab, a role each (`RecordList`).
struct MessengerRow
{
    Q_GADGET
    Q_PROPERTY(QString messengerId MEMBER id CONSTANT)
    Q_PROPERTY(QString appName MEMBER appName CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(zelvix::MediaSweepers::SizeTone sizeTone MEMBER sizeTone CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    QString id;
    QString appName;
    QString description;
    QString icon;
    QString sizeText;
    MediaSweepers::SizeTone sizeTone = MediaSweepers::SizeTone::Normal;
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
    Q_PROPERTY(zelvix::MediaSweepers::SizeTone sizeTone MEMBER sizeTone CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    QString id;
    QString name;
    QString description;
    QString path;
    QString sizeText;
    MediaSweepers::SizeTone sizeTone = MediaSweepers::SizeTone::Normal;
    bool isSelected = false;

    bool operator==(const SoundLibraryRow&) const = default;
};

} // namespace zelvix
