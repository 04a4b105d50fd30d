/*
 * Carries the display values of one library card to QML as a copyable value. The struct holds no
 * logic: its properties expose the members directly, and the filling code decides texts, colours
 * and flags.
 */
#pragma once

#include "PrivacyHubSignatureItem.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One loaded library the audit reports: the program, the category, the library path, the details
/// (`hasDetails`) and the signature.
struct PrivacyHubDylibCardItem
{
    // Read-only for QML and without change signals; new data means a new value.
    Q_GADGET
    QML_VALUE_TYPE(privacyHubDylibCard)
    Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString categoryLabel MEMBER categoryLabel CONSTANT)
    Q_PROPERTY(QColor categoryColor MEMBER categoryColor CONSTANT)
    Q_PROPERTY(QString dylibPath MEMBER dylibPath CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)
    Q_PROPERTY(bool hasDetails MEMBER hasDetails CONSTANT)
    Q_PROPERTY(QColor detailsColor MEMBER detailsColor CONSTANT)
    Q_PROPERTY(zelvix::PrivacyHubSignatureItem signature MEMBER signature CONSTANT)

public:
    bool isSuspicious = false;
    QString icon;
    QColor iconColor;
    QString name;
    QString categoryLabel;
    QColor categoryColor;
    QString dylibPath;
    QString details;
    // Must be set along with details, since nothing derives it from the text.
    bool hasDetails = false;
    QColor detailsColor;
    PrivacyHubSignatureItem signature;

    // Member by member, so a difference in the nested signature alone makes two cards unequal.
    friend bool operator==(const PrivacyHubDylibCardItem&, const PrivacyHubDylibCardItem&) = default;
};

} // namespace zelvix
