#pragma once

#include "GuardController.h"
#include "GuardFilterChipItem.h"
#include "GuardFindingGroupRows.h"
#include "GuardFindingRows.h"
#include "guard/GuardSeverityFilter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the findings screen shows of the controller's latest session under its filter, its
/// grouping and the low-severity setting (`GuardFindingsPresenter::list`), recomputed in C++
/// when the session or an input changes. The shown findings and the groups (each with its
/// findings) are list models that change in place, so a session published again with the same
/// findings keeps the cards; the chips are a small list of their value records. Main thread.
class GuardFindingsListModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelvix::GuardController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(zelvix::GuardSeverityFilters::GuardSeverityFilter severityFilter READ severityFilter WRITE
                   setSeverityFilter NOTIFY severityFilterChanged)
    Q_PROPERTY(bool groupByCategory READ groupByCategory WRITE setGroupByCategory NOTIFY groupByCategoryChanged)
    Q_PROPERTY(
        bool ignoreLowSeverity READ ignoreLowSeverity WRITE setIgnoreLowSeverity NOTIFY ignoreLowSeverityChanged)
    // The list, all changed together.
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY listChanged)
    Q_PROPERTY(bool showsExport READ showsExport NOTIFY listChanged)
    Q_PROPERTY(bool showsQuarantineAll READ showsQuarantineAll NOTIFY listChanged)
    Q_PROPERTY(QString quarantineAllQuestion READ quarantineAllQuestion NOTIFY listChanged)
    Q_PROPERTY(QList<zelvix::GuardFilterChipItem> chips READ chips NOTIFY listChanged)
    Q_PROPERTY(zelvix::GuardFindingRows* shown READ shown CONSTANT)
    /// The categories, while grouping.
    Q_PROPERTY(zelvix::GuardFindingGroupRows* groups READ groups CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    Q_PROPERTY(bool showsClearFilter READ showsClearFilter NOTIFY listChanged)

public:
    explicit GuardFindingsListModel(QObject* parent = nullptr);

    GuardController* controller() const { return m_controller; }
    void setController(GuardController* controller);
    GuardSeverityFilter severityFilter() const { return m_severityFilter; }
    void setSeverityFilter(GuardSeverityFilter filter);
    bool groupByCategory() const { return m_groupByCategory; }
    void setGroupByCategory(bool group);
    bool ignoreLowSeverity() const { return m_ignoreLowSeverity; }
    void setIgnoreLowSeverity(bool ignore);

    QString headerTitle() const { return m_headerTitle; }
    bool showsExport() const { return m_showsExport; }
    bool showsQuarantineAll() const { return m_showsQuarantineAll; }
    QString quarantineAllQuestion() const { return m_quarantineAllQuestion; }
    QList<GuardFilterChipItem> chips() const { return m_chips; }
    GuardFindingRows* shown() const { return m_shown; }
    GuardFindingGroupRows* groups() const { return m_groups; }
    bool isEmpty() const { return m_shown->findings().isEmpty(); }
    QString emptyText() const { return m_emptyText; }
    bool showsClearFilter() const { return m_showsClearFilter; }

signals:
    void controllerChanged();
    void severityFilterChanged();
    void groupByCategoryChanged();
    void ignoreLowSeverityChanged();
    void listChanged();

private:
    void recompute();

    QPointer<GuardController> m_controller;
    GuardSeverityFilter m_severityFilter = GuardSeverityFilter::ALL;
    bool m_groupByCategory = false;
    bool m_ignoreLowSeverity = false;

    QString m_headerTitle;
    bool m_showsExport = false;
    bool m_showsQuarantineAll = false;
    QString m_quarantineAllQuestion;
    QList<GuardFilterChipItem> m_chips;
    GuardFindingRows* m_shown;
    GuardFindingGroupRows* m_groups;
    QString m_emptyText;
    bool m_showsClearFilter = false;
};

} // namespace zelvix
