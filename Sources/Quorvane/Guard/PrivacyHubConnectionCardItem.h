/*
 * Carries the finished texts and colours of one connection card to QML as a plain value. Each
 * property reads the public member of the same name, and nothing is computed here, so the code
 * that fills the struct must keep the texts and their flags consistent.
 */
#pragma once

#include "PrivacyHubSignatureItem.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One connection's card: the program and its verdict, protocol, addresses (`hasRemoteText`),
/// state, the host a block would name (`hasBlockHost`), the executable and its signature, and why
/// it is suspicious (`hasReason`).
struct PrivacyHubConnectionCardItem
{
    // A gadget has no signals and its properties are CONSTANT, so a change reaches QML as a new
    // value, not as an update of this one.
    Q_GADGET
    QML_VALUE_TYPE(privacyHubConnectionCard)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor verdictColor MEMBER verdictColor CONSTANT)
    Q_PROPERTY(QString verdictLabel MEMBER verdictLabel CONSTANT)
    Q_PROPERTY(QString processName MEMBER processName CONSTANT)
    Q_PROPERTY(QString pidText MEMBER pidText CONSTANT)
    Q_PROPERTY(QString protocolText MEMBER protocolText CONSTANT)
    Q_PROPERTY(QColor protocolColor MEMBER protocolColor CONSTANT)
    Q_PROPERTY(QString localText MEMBER localText CONSTANT)
    Q_PROPERTY(QString remoteText MEMBER remoteText CONSTANT)
    Q_PROPERTY(bool hasRemoteText MEMBER hasRemoteText CONSTANT)
    Q_PROPERTY(QColor remoteColor MEMBER remoteColor CONSTANT)
    Q_PROPERTY(QString stateText MEMBER stateText CONSTANT)
    Q_PROPERTY(QString blockHost MEMBER blockHost CONSTANT)
    Q_PROPERTY(bool hasBlockHost MEMBER hasBlockHost CONSTANT)
    Q_PROPERTY(QString blockToolTip MEMBER blockToolTip CONSTANT)
    Q_PROPERTY(QString executablePath MEMBER executablePath CONSTANT)
    Q_PROPERTY(zelvix::PrivacyHubSignatureItem signature MEMBER signature CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(bool hasReason MEMBER hasReason CONSTANT)

public:
    QString id;
    bool isSuspicious = false;
    QString icon;
    // A default QColor is invalid, so each colour here needs to be set by whoever fills the card.
    QColor verdictColor;
    QString verdictLabel;
    QString processName;
    QString pidText;
    QString protocolText;
    QColor protocolColor;
    QString localText;
    QString remoteText;
    // Not derived from remoteText: setting the text alone leaves this false.
    bool hasRemoteText = false;
    QColor remoteColor;
    QString stateText;
    QString blockHost;
    bool hasBlockHost = false;
    QString blockToolTip;
    QString executablePath;
    PrivacyHubSignatureItem signature;
    QString reason;
    bool hasReason = false;

    // Compares every member, so a newly added one is included by itself, provided its type has
    // operator== too.
    friend bool operator==(const PrivacyHubConnectionCardItem&, const PrivacyHubConnectionCardItem&) = default;
};

} // namespace zelvix
