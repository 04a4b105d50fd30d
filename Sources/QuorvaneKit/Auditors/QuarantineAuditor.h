#pragma once

#include "AuditorSupport.h"
#include "GuardFinding.h"
#include "HostPaths.h"
#include "QuarantineAuditItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// Judges the entries of a few folders that carry the download quarantine mark and are
/// risky or executable: decodes the mark, joins it with the download-events database and
/// weighs the signature and the origin. Can lift the mark from one entry. No state; any
/// thread; blocks while it reads and validates.
class QuarantineAuditor
{
public:
    static inline const QString attributeName = QStringLiteral("com.apple.quarantine");
    /// The download marks Linux browsers and GLib leave (the platform layer reads them in
    /// the "user." namespace: "user.xdg.origin.url", "user.xdg.referrer.url"): the address
    /// the file came from, and the page that linked to it.
    static inline const QString originAttributeName = QStringLiteral("xdg.origin.url");
    static inline const QString referrerAttributeName = QStringLiteral("xdg.referrer.url");
    static inline const QString eventsDatabase =
        QStringLiteral("Library/Preferences/com.apple.LaunchServices.QuarantineEventsV2");
    static inline const QString applicationsFolder = QStringLiteral("/Applications");

    static const QStringList& riskyExtensions();
    static const QStringList& highRiskOrigins();

    static QuarantineAuditor& shared();

    QuarantineAuditor();
    QuarantineAuditor(platform::HostPaths paths, SignatureLookup signatures);

    /// The given folders (logical paths), or Downloads, Desktop and "/Applications".
    QList<QuarantineAuditItem>
    auditQuarantine(const std::optional<QStringList>& folders = std::nullopt) const;
    /// One finding per suspicious item, in order.
    static QList<GuardFinding> findingsFromQuarantineItems(const QList<QuarantineAuditItem>& items);
    /// Lifts the mark, and the download marks beside it (links followed); true exactly when
    /// one was removed.
    bool removeQuarantineAttribute(const QString& path) const;
    std::optional<QString> getQuarantineAttribute(const QString& path) const;
    static ParsedQuarantineAttribute parseQuarantineString(const QString& text);
    /// Event identifier to its row; empty when the database is missing or unusable.
    QHash<QString, QuarantineEvent> readQuarantineEventsDatabase() const;

private:
    QStringList defaultAuditDirectories() const;
    /// The mark of a file, or the download marks standing in for it.
    std::optional<QuarantineAuditItem> markedItem(const QString& path,
                                                  const QHash<QString, QuarantineEvent>& events) const;
    std::optional<QuarantineAuditItem> examine(const QString& path,
                                               const QHash<QString, QuarantineEvent>& events) const;

    platform::HostPaths m_paths;
    SignatureLookup m_signatures;
};

} // namespace zelvix
