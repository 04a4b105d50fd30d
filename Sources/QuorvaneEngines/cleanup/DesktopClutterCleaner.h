#pragma once

#include "cleanup/ClutterFileItem.h"
#include "HostPaths.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
}

/// Finds old screenshots, installers, archives and documents at the top of the user's Desktop
/// and Downloads folders (the desktop's own, localised ones), moves chosen ones to the Trash,
/// and moves chosen Desktop files into a dated archive folder on the Desktop. Holds no state;
/// blocking: call it from worker threads.
class DesktopClutterCleaner
{
public:
    static inline const QString desktopLocation = QStringLiteral("Biurko");
    static inline const QString downloadsLocation = QStringLiteral("Pobrane");

    struct Environment
    {
        /// Whose Desktop and Downloads (their user-dirs.dirs is honoured).
        platform::HostPaths paths;
        platform::TrashService* trash = nullptr;
        std::function<QDateTime()> now;

        /// This user's folders, Trash and clock.
        static Environment host();
    };

    struct TrashOutcome
    {
        std::int64_t freedBytes = 0;
        int count = 0;
    };

    explicit DesktopClutterCleaner(Environment environment);

    /// The clutter of the Desktop, then of Downloads, largest first (equal sizes keep that
    /// order).
    std::vector<ClutterFileItem> scanClutter() const;
    /// The clutter of one folder's own entries, stamped with `locationName`; nothing when the
    /// folder cannot be read.
    std::vector<ClutterFileItem> scanDirectory(const QString& folder, const QString& locationName) const;
    /// Moves the selected entries to the Trash; what actually went.
    TrashOutcome trashItems(const std::vector<ClutterFileItem>& items) const;
    /// Moves one entry to the Trash, selected or not.
    bool trashItem(const ClutterFileItem& item) const;
    /// Moves the selected Desktop entries into "Archiwum Biurka (yyyy-MM-dd)" on the Desktop,
    /// made when missing; a name already there stays put. The number moved.
    int organizeDesktopToArchive(const std::vector<ClutterFileItem>& items) const;

    /// Whether the name, NFC-normalised and lower-cased, holds a screenshot tool's or
    /// system's screenshot wording.
    static bool isScreenshotFileName(const QString& name);
    /// Whole local calendar days from `modified` to `now` (a partial day does not count);
    /// 0 for a future time.
    static int ageInDays(const QDateTime& modified, const QDateTime& now);
    /// The archive folder's name for `today`.
    static QString archiveFolderName(const QDate& today);

    /// The Desktop and Downloads folders.
    QString desktopFolder() const;
    QString downloadsFolder() const;

private:
    Environment m_env;
};

} // namespace zelvix
