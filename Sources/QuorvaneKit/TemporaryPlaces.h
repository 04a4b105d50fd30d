#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace zelvix {

/// The folders where anyone may drop a file for a while: a program, library or grant that
/// lives there is suspect wherever the Guard meets it. One rule for every detector; tests
/// give their own list so that a checkout or build tree under /tmp is not judged.
class TemporaryPlaces
{
public:
    /// The macOS places ("/tmp", "/var/tmp", "/private/tmp", "/private/var/tmp" and the
    /// per-user temporary folders "/var/folders/*/*/T") and this system's "/dev/shm".
    static const TemporaryPlaces& standard();

    /// Exactly these folders: absolute paths, where a "*" component stands for any one
    /// folder name. Compared without regard to case.
    explicit TemporaryPlaces(QStringList folders);

    /// Whether `path` begins with one of the folders, as text (so "/tmpfiles/x" is in "/tmp",
    /// as the system's own rules have always read it); a path somewhere else with a folder
    /// named "tmp" in it is not.
    bool contains(const QString& path) const;
    const QStringList& folders() const { return m_folders; }

private:
    QStringList m_folders;
    QList<QRegularExpression> m_patterns;
};

} // namespace zelvix
