#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One listening port of the network page.
struct NetworkPortRow
{
    Q_GADGET
    QML_VALUE_TYPE(networkPortRow)
    Q_PROPERTY(QString rowId MEMBER id CONSTANT)
    Q_PROPERTY(QString port MEMBER port CONSTANT)
    Q_PROPERTY(QString processName MEMBER processName CONSTANT)
    Q_PROPERTY(QString address MEMBER address CONSTANT)
    Q_PROPERTY(QString protocolName MEMBER protocolName CONSTANT)

public:
    QString id;
    QString port;
    QString processName;
    QString address;
    QString protocolName;

    friend bool operator==(const NetworkPortRow&, const NetworkPortRow&) = default;
};

/// The throughput cards' texts of one dashboard sample; `hasRates` false without one.
struct NetworkRates
{
    Q_GADGET
    QML_VALUE_TYPE(networkRates)
    Q_PROPERTY(bool hasRates MEMBER hasRates CONSTANT)
    Q_PROPERTY(QString upload MEMBER upload CONSTANT)
    Q_PROPERTY(QString download MEMBER download CONSTANT)

public:
    bool hasRates = false;
    QString upload;
    QString download;

    friend bool operator==(const NetworkRates&, const NetworkRates&) = default;
};

/// Everything the network page draws besides the throughput cards.
struct NetworkPageContent
{
    Q_GADGET
    QML_VALUE_TYPE(networkPageContent)
    Q_PROPERTY(QString localIP MEMBER localIP CONSTANT)
    Q_PROPERTY(QString gateway MEMBER gateway CONSTANT)
    Q_PROPERTY(QString dns MEMBER dns CONSTANT)
    Q_PROPERTY(QString pingText MEMBER pingText CONSTANT)
    Q_PROPERTY(bool hasPing MEMBER hasPing CONSTANT)
    Q_PROPERTY(bool isPinging MEMBER isPinging CONSTANT)
    Q_PROPERTY(bool isLoadingPorts MEMBER isLoadingPorts CONSTANT)
    Q_PROPERTY(bool showsPortCount MEMBER showsPortCount CONSTANT)
    Q_PROPERTY(int portCount MEMBER portCount CONSTANT)
    Q_PROPERTY(QString portCountText MEMBER portCountText CONSTANT)
    /// The first of the matches.
    Q_PROPERTY(QList<zelvix::NetworkPortRow> portRows MEMBER portRows CONSTANT)
    Q_PROPERTY(bool isTesting MEMBER isTesting CONSTANT)
    Q_PROPERTY(bool hasResult MEMBER hasResult CONSTANT)
    /// The last quality test's figures; empty without a result.
    Q_PROPERTY(QString downloadText MEMBER downloadText CONSTANT)
    Q_PROPERTY(QString uploadText MEMBER uploadText CONSTANT)
    Q_PROPERTY(QString responsivenessText MEMBER responsivenessText CONSTANT)
    /// Why the test cannot run or failed; empty otherwise.
    Q_PROPERTY(QString errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(bool isAvailable MEMBER isAvailable CONSTANT)

public:
    QString localIP;
    QString gateway;
    QString dns;
    QString pingText;
    bool hasPing = false;
    bool isPinging = false;
    bool isLoadingPorts = false;
    bool showsPortCount = false;
    int portCount = 0;
    QString portCountText;
    QList<NetworkPortRow> portRows;
    bool isTesting = false;
    bool hasResult = false;
    QString downloadText;
    QString uploadText;
    QString responsivenessText;
    QString errorText;
    bool isAvailable = false;

    friend bool operator==(const NetworkPageContent&, const NetworkPageContent&) = default;
};

} // namespace zelvix
