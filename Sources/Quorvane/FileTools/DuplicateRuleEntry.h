#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One entry of the duplicate finder's keep-rule menu.
struct DuplicateRuleEntry
{
    Q_GADGET
    QML_VALUE_TYPE(duplicateRuleEntry)
    /// The rule's case name ("keepOldest"), what choosing the entry passes back.
    Q_PROPERTY(QString rule MEMBER rule CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString rule;
    QString title;
    bool selected = false;

    friend bool operator==(const DuplicateRuleEntry&, const DuplicateRuleEntry&) = default;
};

} // namespace zelvix
