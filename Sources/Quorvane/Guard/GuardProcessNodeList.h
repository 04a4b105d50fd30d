#pragma once

#include "ProcessTreeNode.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The process tree's nodes as QML holds them, in the controller's order. The presenters read them back as the records.
class GuardProcessNodeList
{
    Q_GADGET
    QML_VALUE_TYPE(guardProcessNodeList)
    Q_PROPERTY(int count READ count)

public:
    GuardProcessNodeList() = default;
    explicit GuardProcessNodeList(QList<ProcessTreeNode> records) : m_records(std::move(records)) {}

    const QList<ProcessTreeNode>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }

private:
    QList<ProcessTreeNode> m_records;
};

} // namespace zelvix
