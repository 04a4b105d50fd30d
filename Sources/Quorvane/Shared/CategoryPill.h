#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of a screen's category bar (the file finders' kinds, the extensions' categories).
struct CategoryPill
{
    Q_GADGET
    QML_VALUE_TYPE(categoryPill)
    /// The category's case name ("images"), what choosing the pill passes back.
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString category;
    QString title;
    QString symbol;
    bool selected = false;

    friend bool operator==(const CategoryPill&, const CategoryPill&) = default;
};

} // namespace zelvix
