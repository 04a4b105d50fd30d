#pragma once

#include "HelperProtocol.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One call on the helper link: `{"id":N,"sel":"<runtime selector>","args":[...]}`.
struct HelperRequest
{
    quint64 id = 0;
    HelperProtocol::Method method = HelperProtocol::Method::helperVersion;
    QStringList arguments;

    bool operator==(const HelperRequest&) const = default;

    QByteArray encode() const;
    /// Strict: an object with exactly these three members, a whole non-negative id, a
    /// known selector and exactly that selector's number of string arguments, within
    /// the packet limit. Anything else is malformed (empty).
    static std::optional<HelperRequest> decode(const QByteArray& packet);
};

} // namespace zelvix
