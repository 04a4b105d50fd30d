#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A code-signature verdict as the hub labels it: its name, its colour (green for the trusted
/// verdicts, orange for the others) and its seal symbol.
struct PrivacyHubSignatureItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubSignature)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QString text;
    QColor color;
    QString icon;

    friend bool operator==(const PrivacyHubSignatureItem&, const PrivacyHubSignatureItem&) = default;
};

} // namespace zelvix
