#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The microphone or the camera tile of the hardware section: what the device is, whether it is in
/// use and the colours of its symbol, dot and state.
struct PrivacyHubDeviceTileItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubDeviceTile)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString stateText MEMBER stateText CONSTANT)
    Q_PROPERTY(bool inUse MEMBER inUse CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QColor dotColor MEMBER dotColor CONSTANT)
    Q_PROPERTY(QColor stateColor MEMBER stateColor CONSTANT)

public:
    QString icon;
    QString title;
    QString stateText;
    bool inUse = false;
    QColor iconColor;
    QColor dotColor;
    QColor stateColor;

    friend bool operator==(const PrivacyHubDeviceTileItem&, const PrivacyHubDeviceTileItem&) = default;
};

} // namespace zelvix
