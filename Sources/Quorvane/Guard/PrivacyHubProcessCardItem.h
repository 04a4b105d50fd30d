/*
 * Carries the values that one process card shows, as a QML value type with no logic of its own.
 * `processCardItem` in the hub's presenters fills it from a `ProcessCard`, and
 * `processTreeSection` appends it to the section's cards.
 */
#pragma once

#include "PrivacyHubSignatureItem.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One process's card: its pid, name, path, use (`hasCpuText`, `hasMemoryText`), parent
/// (`hasParentText`), signature and reasons, and its command line (`hasArgumentsText`).
struct PrivacyHubProcessCardItem
{
    // Gives QML the properties without making the struct a `QObject`, so it stays copyable and
    // comparable but has no change signals; an updated card arrives as a new value.
    Q_GADGET
    QML_VALUE_TYPE(privacyHubProcessCard)
    Q_PROPERTY(int pid MEMBER pid CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString pidText MEMBER pidText CONSTANT)
    Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QString pathText MEMBER pathText CONSTANT)
    Q_PROPERTY(bool hasPath MEMBER hasPath CONSTANT)
    Q_PROPERTY(bool showsUsage MEMBER showsUsage CONSTANT)
    Q_PROPERTY(QString cpuText MEMBER cpuText CONSTANT)
    Q_PROPERTY(bool hasCpuText MEMBER hasCpuText CONSTANT)
    Q_PROPERTY(QColor cpuColor MEMBER cpuColor CONSTANT)
    Q_PROPERTY(QString memoryText MEMBER memoryText CONSTANT)
    Q_PROPERTY(bool hasMemoryText MEMBER hasMemoryText CONSTANT)
    Q_PROPERTY(QColor memoryColor MEMBER memoryColor CONSTANT)
    Q_PROPERTY(QString parentText MEMBER parentText CONSTANT)
    Q_PROPERTY(bool hasParentText MEMBER hasParentText CONSTANT)
    Q_PROPERTY(zelvix::PrivacyHubSignatureItem signature MEMBER signature CONSTANT)
    Q_PROPERTY(double signatureOpacity MEMBER signatureOpacity CONSTANT)
    Q_PROPERTY(QStringList reasons MEMBER reasons CONSTANT)
    Q_PROPERTY(QString argumentsText MEMBER argumentsText CONSTANT)
    Q_PROPERTY(bool hasArgumentsText MEMBER hasArgumentsText CONSTANT)

public:
    // The default 0 is also what `toggledProcessExpansion` uses for "none expanded".
    int pid = 0;
    QString name;
    QString pidText;
    bool isSuspicious = false;
    QString icon;
    QColor iconColor;
    QString pathText;
    bool hasPath = false;
    bool showsUsage = false;
    QString cpuText;
    // Written with `cpuText` by `setOptional`; `cpuColor` is set even when this is false.
    bool hasCpuText = false;
    QColor cpuColor;
    QString memoryText;
    bool hasMemoryText = false;
    QColor memoryColor;
    QString parentText;
    bool hasParentText = false;
    PrivacyHubSignatureItem signature;
    // Starts fully opaque; the presenter's value replaces it when the card is filled.
    double signatureOpacity = 1;
    QStringList reasons;
    QString argumentsText;
    bool hasArgumentsText = false;

    // Defaulted, so a newly added field is compared without further edits here.
    friend bool operator==(const PrivacyHubProcessCardItem&, const PrivacyHubProcessCardItem&) = default;
};

} // namespace zelvix
