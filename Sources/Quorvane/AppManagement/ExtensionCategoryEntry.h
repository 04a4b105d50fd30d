#pragma once

#include "CategoryPill.h"
#include "apps/ExtensionItem.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of the extensions screen's category bar (title "Audio (3)").
// The base is named in full: QML's type information finds a gadget's base by that name.
struct ExtensionCategoryEntry : zelvix::CategoryPill
{
    Q_GADGET
    QML_VALUE_TYPE(extensionCategoryEntry)
    /// What choosing the pill shows.
    Q_PROPERTY(zelvix::ExtensionCategories::ExtensionCategory category MEMBER category CONSTANT)

public:
    ExtensionCategory category = ExtensionCategory::audioPlugin;

    friend bool operator==(const ExtensionCategoryEntry&, const ExtensionCategoryEntry&) = default;
};

} // namespace zelvix
