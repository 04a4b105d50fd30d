#pragma once

#include "FindingCategory.h"
#include "QuarantineRecord.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <optional>

namespace zelvix {

/// The three figures the vault screen sums its list up with.
struct VaultSummary
{
    qsizetype count = 0;
    qint64 totalBytes = 0;
    /// The category with the most records; on a tie the one met first in the list.
    std::optional<FindingCategory> topCategory;
    qsizetype topCategoryCount = 0;

    friend bool operator==(const VaultSummary&, const VaultSummary&) = default;
};

/// What the quarantine vault screen shows of the vault's records, as its fixed Polish texts.
/// Pure functions; any thread.
namespace GuardVaultPresenter {

VaultSummary summarize(const QList<QuarantineRecord>& records);

/// "Magazyn Kwarantanny (3)".
QString title(qsizetype count);
/// A size in the file style of the shared byte-count format ("2 KB").
QString sizeText(qint64 bytes);
/// The third badge's value: the top category's count and "×" ("3×").
QString topCategoryValue(const VaultSummary& summary);
/// The top category's label; empty without records.
QString topCategoryLabel(const VaultSummary& summary);

/// The last path component of where the file was.
QString fileName(const QUrl& originalURL);
/// The abbreviated date with the short time, in `locale`.
QString quarantinedAtText(const QDateTime& moment, const QLocale& locale);
/// The stored permission bits in octal digits, no leading zero: 420 → "644", 0 → "0".
QString permissionsText(qint64 bits);
/// "501 / 20".
QString ownerText(quint32 uid, quint32 gid);
/// The digest as stored, or "—" when it is empty.
QString digestText(const QString& sha256);
/// A digest can be copied whenever there is text to copy.
bool canCopyDigest(const QString& sha256);

/// The delete-all dialog: "Trwałe usunięcie 3 plików z kwarantanny".
QString deleteAllTitle(qsizetype count);
/// The one-item dialog, naming the file: "Trwałe usunięcie x.sh z kwarantanny".
QString deleteOneTitle(const QString& fileName);

} // namespace GuardVaultPresenter

} // namespace zelvix
