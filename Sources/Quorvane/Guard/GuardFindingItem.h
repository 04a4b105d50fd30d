#pragma once

#include "GuardFinding.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One finding as the findings screen holds it: the record itself, copied by value, with the
/// two fields the screen reads directly. The presenters take it back as the record, so nothing
/// is encoded or decoded on the way.
class GuardFindingItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardFindingItem)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardFindingItem() = default;
    explicit GuardFindingItem(GuardFinding finding) : m_finding(std::move(finding)), m_isSet(true) {}

    /// The id as the controller's values write it.
    QString id() const;
    /// The title as the screens show it, in the interface language.
    QString title() const;
    const GuardFinding& record() const { return m_finding; }
    /// False for the empty item a screen starts with.
    bool isSet() const { return m_isSet; }

    friend bool operator==(const GuardFindingItem&, const GuardFindingItem&) = default;

private:
    GuardFinding m_finding;
    bool m_isSet = false;
};

} // namespace zelvix
