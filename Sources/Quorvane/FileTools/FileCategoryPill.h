#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of the file finders' category bar.
struct FileCategoryPill
{
    Q_GADGET
    QML_VALUE_TYPE(fileCategoryPill)
    /// The kind's case name ("images"), what choosing the pill passes back.
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString category;
    QString title;
    QString symbol;
    bool selected = false;

    friend bool operator==(const FileCategoryPill&, const FileCategoryPill&) = default;
};

} // namespace zelvix
