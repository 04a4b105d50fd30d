#pragma once

#include "CodeSigningReport.h"
#include "DetectionResult.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace zelvix {

/// What the Guard engine asks about one file: its signature, its signature-rule verdict, its
/// digests and size. URLs carry logical paths. Every member may run on any thread.
class GuardFileVerdicts
{
public:
    virtual ~GuardFileVerdicts() = default;

    virtual CodeSigningReport validate(const QUrl& url) = 0;
    /// The signature rules' verdict; slow (reads the file), so the engine waits on it freed.
    virtual std::optional<DetectionResult> evaluate(const QUrl& url) = 0;
    /// Lower-case hexadecimal digests; nothing when the file cannot be read.
    virtual std::optional<QString> sha256(const QUrl& url) = 0;
    virtual std::optional<QString> md5(const QUrl& url) = 0;
    /// Whether anything is at the path (links not followed).
    virtual bool exists(const QUrl& url) = 0;
    /// The entry's size attribute, links not followed; 0 when unreadable.
    virtual qint64 size(const QUrl& url) = 0;
    /// Whether this user may move the entry out of its folder into the vault (which moves it
    /// with the user's rights only): its folder writable and searchable, a sticky folder's
    /// entry the user's own, and the vault's own rule admitting the path (never one of the
    /// system's places, even for root).
    virtual bool canMove(const QUrl& url) = 0;
};

} // namespace zelvix
