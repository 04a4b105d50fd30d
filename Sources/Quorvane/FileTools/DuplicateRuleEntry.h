#pragma once

#include "file-tools/DuplicateAutoSelectRule.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One entry of the duplicate finder's keep-rule menu.
struct DuplicateRuleEntry
{
    Q_GADGET
    QML_VALUE_TYPE(duplicateRuleEntry)
    /// What choosing the entry passes back.
    Q_PROPERTY(zelvix::DuplicateAutoSelectRules::DuplicateAutoSelectRule rule MEMBER rule CONSTANT)
    /// The rule's case name ("keepOldest"), which names the entry.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    DuplicateAutoSelectRule rule = DuplicateAutoSelectRule::keepOldest;
    QString name;
    QString title;
    bool selected = false;

    friend bool operator==(const DuplicateRuleEntry&, const DuplicateRuleEntry&) = default;
};

} // namespace zelvix
