#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The hub's overview toggle as it draws: its symbol, its tooltip and whether the overview
/// is shown.
struct PrivacyHubToggleItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubToggle)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString helpText MEMBER helpText CONSTANT)
    Q_PROPERTY(bool on MEMBER on CONSTANT)

public:
    QString icon;
    QString helpText;
    bool on = false;

    friend bool operator==(const PrivacyHubToggleItem&, const PrivacyHubToggleItem&) = default;
};

} // namespace zelvix
