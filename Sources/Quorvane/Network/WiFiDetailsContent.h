#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The network doctor's Wi-Fi card: the link quality always, each other line only when the
/// report holds its value (`has…` says which).
struct WiFiDetailsContent
{
    Q_GADGET
    QML_VALUE_TYPE(wifiDetailsContent)
    Q_PROPERTY(QString quality MEMBER quality CONSTANT)
    Q_PROPERTY(bool hasSSID MEMBER hasSSID CONSTANT)
    Q_PROPERTY(QString ssid MEMBER ssid CONSTANT)
    Q_PROPERTY(bool hasStandard MEMBER hasStandard CONSTANT)
    Q_PROPERTY(QString standard MEMBER standard CONSTANT)
    Q_PROPERTY(bool hasLinkRate MEMBER hasLinkRate CONSTANT)
    Q_PROPERTY(QString linkRate MEMBER linkRate CONSTANT)
    Q_PROPERTY(bool hasSecurity MEMBER hasSecurity CONSTANT)
    Q_PROPERTY(QString security MEMBER security CONSTANT)
    Q_PROPERTY(bool hasSNR MEMBER hasSNR CONSTANT)
    Q_PROPERTY(QString snr MEMBER snr CONSTANT)
    /// The row of the security and the signal-to-noise texts.
    Q_PROPERTY(bool showsSecurityRow MEMBER showsSecurityRow CONSTANT)

public:
    QString quality;
    bool hasSSID = false;
    QString ssid;
    bool hasStandard = false;
    QString standard;
    bool hasLinkRate = false;
    QString linkRate;
    bool hasSecurity = false;
    QString security;
    bool hasSNR = false;
    QString snr;
    bool showsSecurityRow = false;

    bool operator==(const WiFiDetailsContent&) const = default;
};

} // namespace zelvix
