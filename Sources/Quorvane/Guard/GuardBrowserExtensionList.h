#pragma once

#include "BrowserExtensionItem.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The browsers' extensions as QML holds them, in the controller's order. The presenters read them back as the records.
class GuardBrowserExtensionList
{
    Q_GADGET
    QML_VALUE_TYPE(guardBrowserExtensionList)
    Q_PROPERTY(int count READ count)

public:
    GuardBrowserExtensionList() = default;
    explicit GuardBrowserExtensionList(QList<BrowserExtensionItem> records) : m_records(std::move(records)) {}

    const QList<BrowserExtensionItem>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }

private:
    QList<BrowserExtensionItem> m_records;
};

} // namespace zelvix
