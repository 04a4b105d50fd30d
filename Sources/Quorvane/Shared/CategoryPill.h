#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What one pill of a screen's category bar shows; the file finders' kinds and the extensions'
/// categories carry their enumeration beside it (`FileCategoryPill`, `ExtensionCategoryEntry`).
struct CategoryPill
{
    Q_GADGET
    QML_VALUE_TYPE(categoryPill)
    /// The category's case name ("images"), which names the pill.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString name;
    QString title;
    QString symbol;
    bool selected = false;

    friend bool operator==(const CategoryPill&, const CategoryPill&) = default;
};

} // namespace zelvix
