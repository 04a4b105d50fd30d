#pragma once

#include "GuardController.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Lifts the download-quarantine mark from one file for the hub's download quarantine
/// section (QML singleton `QuarantineMarkRemover`), through the process-wide quarantine
/// auditor: the one change the section makes without the controller, which then audits again. Lifting is
/// destructive (the file then counts as trusted), so it asks first: `ask` names the file and raises the
/// question, `confirm` lifts the mark of the file asked about, `cancel` drops the question.
/// Main thread; one synchronous attribute removal.
class QuarantineMarkRemover : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAsking READ isAsking NOTIFY questionChanged)
    Q_PROPERTY(QString question READ question NOTIFY questionChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY questionChanged)

public:
    explicit QuarantineMarkRemover(QObject* parent = nullptr);

    bool isAsking() const { return !m_pendingUrl.isEmpty(); }
    /// "Odblokować plik „Setup.pkg”?" while asking, else empty.
    QString question() const;
    /// What lifting does, while asking.
    QString explanation() const;

    /// Asks about the file a "file:" URL text names (`fileName` as the card shows it); a
    /// later question replaces an earlier one.
    Q_INVOKABLE void ask(const QString& fileUrl, const QString& fileName);
    /// Lifts the mark of the file asked about and ends the question; true exactly when the
    /// mark was removed. Without a question nothing happens.
    bool confirm();
    /// The confirmed "Odblokuj": `confirm`, then, only when the mark was removed, the
    /// quarantine audit asked again through `controller`, whose new list no longer holds the file.
    Q_INVOKABLE void unblock(zelvix::GuardController* controller);
    Q_INVOKABLE void cancel();

    /// Removes the mark from the file a "file:" URL text names, at its standardised path;
    /// true exactly when it was removed (false for a missing file, a file without the mark,
    /// no permission, or a text that names no local file).
    bool removeQuarantineAttribute(const QString& fileUrl) const;

signals:
    void questionChanged();

private:
    QString m_pendingUrl;
    QString m_pendingName;
};

} // namespace zelvix
