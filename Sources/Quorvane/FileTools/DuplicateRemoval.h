#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class DuplicateFinderScreenModel;

/// What the duplicate finder gives its removal (`screen.removal`): the confirmation naming every
/// copy, the answer to it and the last removal's result. Every value and operation is the screen
/// model's own under the same name, announced when the screen model announces it.
class DuplicateRemoval : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through DuplicateFinderScreenModel.removal")
    /// The last removal's result; empty when there is none.
    Q_PROPERTY(QString resultText READ resultText NOTIFY resultTextChanged)
    Q_PROPERTY(bool isConfirmingRemoval READ isConfirmingRemoval NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY removalListChanged)
    /// The copies the confirmation names, as shown ("~/Downloads/a.jpg").
    Q_PROPERTY(QStringList confirmationPaths READ confirmationPaths NOTIFY removalListChanged)

public:
    explicit DuplicateRemoval(DuplicateFinderScreenModel& owner);

    QString resultText() const;
    bool isConfirmingRemoval() const;
    QString confirmationMessage() const;
    QStringList confirmationPaths() const;

    /// `DuplicateFinderScreenModel::requestRemoval`.
    Q_INVOKABLE void requestRemoval();
    /// `DuplicateFinderScreenModel::cancelRemoval`.
    Q_INVOKABLE void cancelRemoval();
    /// `DuplicateFinderScreenModel::confirmRemoval`.
    Q_INVOKABLE void confirmRemoval();

signals:
    void resultTextChanged();
    void confirmingChanged();
    void removalListChanged();

private:
    DuplicateFinderScreenModel& m_owner;
};

} // namespace zelvix
