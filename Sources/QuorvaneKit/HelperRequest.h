#pragma once

#include "HelperProtocol.h"
#include "HelperWire.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One call on the helper link: `{"id":N,"sel":"<runtime selector>","args":[...]}`, and
/// `"wire":N` after them from a client that reads more than the first form of the answers.
struct HelperRequest
{
    quint64 id = 0;
    HelperProtocol::Method method = HelperProtocol::Method::helperVersion;
    QStringList arguments;
    /// The highest form of the answers the client reads (`HelperWire`). The first form is
    /// written without "wire", byte for byte what every earlier client sends.
    int revision = HelperWire::textRevision;

    bool operator==(const HelperRequest&) const = default;

    /// Whether the answer may carry a failure's sentence.
    bool readsSentences() const { return revision >= HelperWire::sentenceRevision; }

    QByteArray encode() const;
    /// Strict: an object with exactly these three members (and "wire", a whole number from
    /// 1), a whole non-negative id, a known selector and exactly that selector's number of
    /// string arguments, within the packet limit. Anything else is malformed (empty). A
    /// revision above this build's is kept as stated: the answer takes the highest form both know.
    static std::optional<HelperRequest> decode(const QByteArray& packet);
};

} // namespace zelvix
