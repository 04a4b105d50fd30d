#pragma once

#include "CleanupItemRow.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One smart-clean category as the list draws it (`SmartCleanPresenter::categoryRow`): its
/// texts' keys, all items' bytes and count, and only its first item rows. Plain value.
struct SmartCleanCategoryRow
{
    Q_GADGET
    QML_VALUE_TYPE(smartCleanCategoryRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    /// Key case names of the texts.
    Q_PROPERTY(QString titleKey MEMBER titleKey CONSTANT)
    Q_PROPERTY(QString subtitleKey MEMBER subtitleKey CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    /// QML reads byte counts as numbers.
    Q_PROPERTY(double sizeBytes READ sizeBytesValue CONSTANT)
    Q_PROPERTY(int itemCount MEMBER itemCount CONSTANT)
    /// The first rows.
    Q_PROPERTY(QList<zelvix::CleanupItemRow> items MEMBER items CONSTANT)
    Q_PROPERTY(QString overflowText MEMBER overflowText CONSTANT)

public:
    QString id;
    QString titleKey;
    QString subtitleKey;
    QString icon;
    qint64 sizeBytes = 0;
    int itemCount = 0;
    QList<CleanupItemRow> items;
    QString overflowText;

    double sizeBytesValue() const { return double(sizeBytes); }
    bool operator==(const SmartCleanCategoryRow&) const = default;
};

} // namespace zelvix
