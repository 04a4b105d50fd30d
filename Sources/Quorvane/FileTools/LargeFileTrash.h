#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class LargeFileFinderScreenModel;

/// What the large-file screen gives its move to the Trash (`screen.trash`): the confirmation naming
/// every selected file, the answer to it and the last move's result. Every value and operation is
/// the screen model's own under the same name, announced when the screen model announces it.
class LargeFileTrash : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through LargeFileFinderScreenModel.trash")
    Q_PROPERTY(QString resultText READ resultText NOTIFY resultTextChanged)
    Q_PROPERTY(bool isConfirmingTrash READ isConfirmingTrash NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY selectionChanged)
    /// Every selected file, shown or hidden, as shown ("~/Movies/a.mov").
    Q_PROPERTY(QStringList confirmationPaths READ confirmationPaths NOTIFY selectionChanged)

public:
    explicit LargeFileTrash(LargeFileFinderScreenModel& owner);

    QString resultText() const;
    bool isConfirmingTrash() const;
    QString confirmationMessage() const;
    QStringList confirmationPaths() const;

    /// `LargeFileFinderScreenModel::requestTrash`.
    Q_INVOKABLE void requestTrash();
    /// `LargeFileFinderScreenModel::cancelTrash`.
    Q_INVOKABLE void cancelTrash();
    /// `LargeFileFinderScreenModel::confirmTrash`.
    Q_INVOKABLE void confirmTrash();

signals:
    void resultTextChanged();
    void confirmingChanged();
    void selectionChanged();

private:
    LargeFileFinderScreenModel& m_owner;
};

} // namespace zelvix
