#pragma once

#include "sweepers/DevArtifactKind.h"

#include "RemovalCandidate.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace zelvix {

/// One dependency or build-output folder the developer-project sweeper found.
struct DevProjectArtifact
{
    /// The folder's identity: its path, or for a path that is not text a form naming its bytes
    /// (`NativePath::identifier`).
    QString id;
    /// The last path component of the folder holding the artefact (the project).
    QString projectName;
    QString projectPath;
    DevArtifactKind artifactKind = DevArtifactKind::nodeModules;
    /// The folder itself, for showing.
    QString url;
    /// The capped estimate of the folder's size.
    std::int64_t sizeBytes = 0;
    /// The folder's own modification time, or when it was found if that could not be read.
    QDateTime lastModified;
    /// The folder as the scan found it, by its bytes: the prune moves it only while it is
    /// still that folder in that state.
    platform::RemovalCandidate listed = {};

    /// Whole local calendar days from `lastModified` to `now`: the difference of the two
    /// days, one less while `now`'s time of day has not yet reached `lastModified`'s; 0 for a
    /// date in the future or one that is not valid.
    int daysInactive(const QDateTime& now) const;

    friend bool operator==(const DevProjectArtifact& a, const DevProjectArtifact& b) { return a.id == b.id; }
};

} // namespace zelvix
