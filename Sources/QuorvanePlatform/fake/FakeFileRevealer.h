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

    void reveal(const QString& path) override { revealed.append(path); }
    void preview(const QString& path) override { previewed.append(path); }
};

} // namespace zelvix::platform
