#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One item of the window's tab strip: the tab it selects (a `MenuBarView.Tab` case), its
/// symbol and its title in the interface language.
struct MenuBarTabItem
{
    Q_GADGET
    QML_VALUE_TYPE(menuBarTabItem)
    Q_PROPERTY(int tab MEMBER tab CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    int tab = 0;
    QString icon;
    QString title;

    friend bool operator==(const MenuBarTabItem&, const MenuBarTabItem&) = default;
};

} // namespace zelvix
