#pragma once

#include <QObject>
#include <QString>

namespace zelvix {

/// Lifts the download-quarantine mark from one file for the hub's download quarantine
/// section (QML singleton `QuarantineMarkRemover`), through the process-wide quarantine
/// auditor: the one change the section makes without the controller. Main thread; one
/// synchronous attribute removal.
class QuarantineMarkRemover : public QObject
{
    Q_OBJECT

public:
    explicit QuarantineMarkRemover(QObject* parent = nullptr);

    /// Removes the mark from the file a "file:" URL text names, at its standardised path;
    /// true exactly when it was removed (false for a missing file, a file without the mark,
    /// no permission, or a text that names no local file).
    Q_INVOKABLE bool removeQuarantineAttribute(const QString& fileUrl) const;
};

} // namespace zelvix
