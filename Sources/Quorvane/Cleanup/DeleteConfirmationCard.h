#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One category line of the delete confirmation, in the interface language.
struct DeleteConfirmationLine
{
    Q_GADGET
    QML_VALUE_TYPE(deleteConfirmationLine)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// What happens to the line's items ("moved to the Trash", ...).
    Q_PROPERTY(QString fate MEMBER fate CONSTANT)
    /// The bytes selected in the category.
    Q_PROPERTY(QString amount MEMBER amount CONSTANT)

public:
    QString title;
    QString fate;
    QString amount;
};

/// What the delete confirmation card shows (`CleanupPresenter.deleteConfirmation`).
struct DeleteConfirmationCard
{
    Q_GADGET
    QML_VALUE_TYPE(deleteConfirmationCard)
    Q_PROPERTY(QList<zelvix::DeleteConfirmationLine> categories MEMBER categories CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    /// The red line naming the Trash folders emptied for good; empty without them.
    Q_PROPERTY(QString emptiedForGood MEMBER emptiedForGood CONSTANT)

public:
    QList<DeleteConfirmationLine> categories;
    QString message;
    QString emptiedForGood;
};

} // namespace zelvix
