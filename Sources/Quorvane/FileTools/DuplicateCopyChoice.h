#pragma once

#include "file-tools/DuplicateAutoSelectRule.h"
#include "DuplicateRuleEntry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class DuplicateFinderScreenModel;

/// What the duplicate finder gives its results list (`screen.copies`): the rule that picks the
/// copies, the file kept in each group and a listed file's buttons, by its row id. Every value and
/// operation is the screen model's own under the same name, announced when the screen model
/// announces it.
class DuplicateCopyChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through DuplicateFinderScreenModel.copies")
    Q_PROPERTY(zelvix::DuplicateAutoSelectRules::DuplicateAutoSelectRule selectedRule READ selectedRule NOTIFY
                   ruleChanged)
    Q_PROPERTY(QString selectedRuleTitle READ selectedRuleTitle NOTIFY ruleChanged)
    /// `DuplicateRuleEntry`s in menu order.
    Q_PROPERTY(QList<zelvix::DuplicateRuleEntry> rules READ rules NOTIFY ruleChanged)

public:
    explicit DuplicateCopyChoice(DuplicateFinderScreenModel& owner);

    DuplicateAutoSelectRules::DuplicateAutoSelectRule selectedRule() const;
    QString selectedRuleTitle() const;
    QList<DuplicateRuleEntry> rules() const;

    /// `DuplicateFinderScreenModel::chooseRule`.
    Q_INVOKABLE void chooseRule(zelvix::DuplicateAutoSelectRules::DuplicateAutoSelectRule rule);
    /// `DuplicateFinderScreenModel::selectCopies`.
    Q_INVOKABLE void selectCopies();
    /// `DuplicateFinderScreenModel::keepFile`.
    Q_INVOKABLE void keepFile(const QString& groupId, const QString& fileId);
    /// `DuplicateFinderScreenModel::reveal`.
    Q_INVOKABLE void reveal(const QString& id);
    /// `DuplicateFinderScreenModel::open`.
    Q_INVOKABLE void open(const QString& id);
    /// `DuplicateFinderScreenModel::preview`.
    Q_INVOKABLE void preview(const QString& id);

signals:
    void ruleChanged();

private:
    DuplicateFinderScreenModel& m_owner;
};

} // namespace zelvix
