#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One item of a `TabStrip`: the tab it selects (a case of the screen's own tab enum), its
/// symbol and its title in the interface language.
struct TabStripItem
{
    Q_GADGET
    QML_VALUE_TYPE(tabStripItem)
    Q_PROPERTY(int tab MEMBER tab CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    int tab = 0;
    QString icon;
    QString title;

    friend bool operator==(const TabStripItem&, const TabStripItem&) = default;
};

} // namespace zelvix
