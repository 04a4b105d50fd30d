#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace zelvix {

/// One remembered copy of the clipboard history: a plain value identified by `id`.
/// The identifier lives only in the running program; the file keeps text and time.
struct ClipboardEntry
{
    /// New for every recorded copy and for every entry read from the file.
    QUuid id;
    /// The copied text exactly as it came from the clipboard, untrimmed.
    QString text;
    /// When the copy was recorded, or the stored time of an entry read from the file.
    QDateTime copiedAt;

    /// The one-line form the clipboard panel shows: the lines of the text without the
    /// empty ones, joined by single spaces, cut to 140 characters followed by "…".
    QString preview() const;

    friend bool operator==(const ClipboardEntry& a, const ClipboardEntry& b)
    {
        return a.id == b.id && a.text == b.text && a.copiedAt == b.copiedAt;
    }
};

} // namespace zelvix
