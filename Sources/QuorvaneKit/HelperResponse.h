#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix {

/// The one answer to a call: `{"id":N,"ok":true}`, `{"id":N,"ok":false,"text":"..."}`,
/// `{"id":N,"ok":false}` (no text) or `{"id":N,"version":"4"}`.
struct HelperResponse
{
    quint64 id = 0;
    /// Set for the version call, absent for every other.
    std::optional<QString> version;
    bool success = false;
    std::optional<QString> text;

    bool operator==(const HelperResponse&) const = default;

    static HelperResponse outcome(quint64 id, bool success, std::optional<QString> text);
    static HelperResponse versionReply(quint64 id, QString version);

    /// A failure text beyond the wire limit is cut (never inside a surrogate pair).
    QByteArray encode() const;
    /// Strict, like the request: any other shape is malformed (empty).
    static std::optional<HelperResponse> decode(const QByteArray& packet);
};

} // namespace zelvix
