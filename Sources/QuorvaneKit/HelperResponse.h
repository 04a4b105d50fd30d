#pragma once

#include "GuardSentence.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix {

struct HelperRequest;

/// The one answer to a call: `{"id":N,"ok":true}`, `{"id":N,"ok":false,"text":"..."}`,
/// `{"id":N,"ok":false}` (no text) or `{"id":N,"version":"4"}`; to a client that reads
/// sentences (`HelperRequest::readsSentences`), a failure told by one also carries it:
/// `{"id":N,"ok":false,"text":"...","sentence":...}` (`HelperSentenceWire`).
struct HelperResponse
{
    quint64 id = 0;
    /// Set for the version call, absent for every other.
    std::optional<QString> version;
    bool success = false;
    /// A failure's Polish text, what every client reads.
    std::optional<QString> text;
    /// The failure's kind and values (its Polish text is `text`), for a client that reads it.
    std::optional<GuardSentence> sentence;

    bool operator==(const HelperResponse&) const = default;

    static HelperResponse outcome(quint64 id, bool success, std::optional<QString> text);
    static HelperResponse versionReply(quint64 id, QString version);
    /// The answer to `request`: a failure as its sentence's Polish text, and, when the client
    /// reads it, as the sentence too.
    static HelperResponse answering(const HelperRequest& request, bool success,
                                    const std::optional<GuardSentence>& failure);

    /// A failure text beyond the wire limit is cut (never inside a surrogate pair); the
    /// sentence's texts are cut as far as it takes for the whole answer to fit one packet.
    QByteArray encode() const;
    /// Strict, like the request: any other shape is malformed (empty), and so is a sentence
    /// that is no sentence of the kit's, or one beside a success.
    static std::optional<HelperResponse> decode(const QByteArray& packet);
};

} // namespace zelvix
