#pragma once

#include "FileRevealer.h"

#include <QStringList>

namespace zelvix::platform {

/// Records what was revealed and previewed, in order; shows nothing.
class FakeFileRevealer final : public FileRevealer
{
public:
    QStringList revealed;
    QStringList previewed;
    /// What was handed over as bytes (`revealNative`, `previewNative`); their display texts
    /// are in `revealed` and `previewed` too.
    QList<NativePath> revealedPaths;
    QList<NativePath> previewedPaths;

    void reveal(const QString& path) override { revealed.append(path); }
    void preview(const QString& path) override { previewed.append(path); }
    void revealNative(const NativePath& path) override
    {
        revealedPaths.append(path);
        revealed.append(path.displayText());
    }
    void previewNative(const NativePath& path) override
    {
        previewedPaths.append(path);
        previewed.append(path.displayText());
    }
};

} // namespace zelvix::platform
