#pragma once

#include "FileCategoryFromName.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of a file finder's category bar.
struct FileCategoryPill
{
    Q_GADGET
    QML_VALUE_TYPE(fileCategoryPill)
    /// What choosing the pill passes back.
    Q_PROPERTY(zelvix::FileCategories::FileCategory category MEMBER category CONSTANT)
    /// The kind's case name ("images"), which names the pill.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    FileCategory category = FileCategory::all;
    QString name;
    QString title;
    QString symbol;
    bool selected = false;

    friend bool operator==(const FileCategoryPill&, const FileCategoryPill&) = default;
};

} // namespace zelvix
