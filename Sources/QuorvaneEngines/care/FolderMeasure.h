#pragma once

#include <QString>

#include <cstdint>

namespace zelvix {

/// How smart care measures a folder: the visible files below it, stopping after the first
/// `fileCap` + 1 of them in walking order (the one that passes the cap still counts). Hidden
/// entries are neither counted nor entered; links are not followed; folders add nothing; a
/// missing or unreadable folder measures 0. Blocking; any thread.
class FolderMeasure
{
public:
    static constexpr int fileCap = 5000;

    virtual ~FolderMeasure() = default;
    virtual std::int64_t directorySize(const QString& folder) const = 0;
};

/// The storage lens's capped measure, so both screens give one folder one size.
class StorageLensFolderMeasure final : public FolderMeasure
{
public:
    std::int64_t directorySize(const QString& folder) const override;
};

} // namespace zelvix
