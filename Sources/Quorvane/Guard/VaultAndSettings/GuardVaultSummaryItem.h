#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The vault screen's header and badges as they draw (`GuardVaultPresenter::summarize` and its
/// texts).
struct GuardVaultSummaryItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardVaultSummary)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool hasItems MEMBER hasItems CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(QString topValue MEMBER topValue CONSTANT)
    Q_PROPERTY(QString topLabel MEMBER topLabel CONSTANT)
    Q_PROPERTY(QString deleteAllTitle MEMBER deleteAllTitle CONSTANT)

public:
    int count = 0;
    QString title;
    bool hasItems = false;
    QString countText;
    QString sizeText;
    QString topValue;
    QString topLabel;
    QString deleteAllTitle;

    friend bool operator==(const GuardVaultSummaryItem&, const GuardVaultSummaryItem&) = default;
};

} // namespace zelvix
