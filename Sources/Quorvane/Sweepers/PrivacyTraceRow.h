#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One trace of the privacy cleaner's list, as shown.
struct PrivacyTraceRow
{
    Q_GADGET
    QML_VALUE_TYPE(privacyTraceRow)
    Q_PROPERTY(QString traceId MEMBER id CONSTANT)
    Q_PROPERTY(QString appName MEMBER appName CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    /// Not one is shown as sensitive.
    Q_PROPERTY(bool isSafeDefault MEMBER isSafeDefault CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    QString appName;
    QString icon;
    QString sizeText;
    QString countText;
    bool isSafeDefault = false;
    bool selected = false;

    friend bool operator==(const PrivacyTraceRow&, const PrivacyTraceRow&) = default;
};

} // namespace zelvix
