/*
 * Holds one system extension row as a QML value, with the signature verdict nested as a value of
 * its own. The symbol and colour come ready-made beside the suspicion flag and are not derived
 * from it here.
 */
#pragma once

#include "PrivacyHubSignatureItem.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One system extension: its suspicion, name, kind, identifier, reasons and signature.
struct PrivacyHubSystemExtensionRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubSystemExtensionRow)
    Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor suspicionColor MEMBER suspicionColor CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString kindLabel MEMBER kindLabel CONSTANT)
    Q_PROPERTY(QString bundleIdentifier MEMBER bundleIdentifier CONSTANT)
    Q_PROPERTY(QStringList reasonLines MEMBER reasonLines CONSTANT)
    Q_PROPERTY(zelvix::PrivacyHubSignatureItem signature MEMBER signature CONSTANT)

public:
    // Needs its initializer, as a bare bool would be left indeterminate; the strings start empty
    // by themselves.
    bool isSuspicious = false;
    QString icon;
    QColor suspicionColor;
    QString name;
    QString kindLabel;
    QString bundleIdentifier;
    QStringList reasonLines;
    PrivacyHubSignatureItem signature;

    // Takes in the nested signature too, so rows that differ only in its colour are unequal.
    friend bool operator==(const PrivacyHubSystemExtensionRowItem&, const PrivacyHubSystemExtensionRowItem&) = default;
};

} // namespace zelvix
