#include "PayloadName.h"

#include "ItemTransfer.h"

namespace zelvix::PayloadName {

QByteArray forLimit(const QByteArray& name, qsizetype limitBytes)
{
    QByteArray payload = QByteArray(prefix) + name;
    if (payload.size() <= limitBytes)
        return payload;
    qsizetype end = std::max<qsizetype>(limitBytes, qsizetype(sizeof prefix - 1) + 1);
    // Back to the start of a character: a cut continuation byte would leave a name that no
    // longer reads as the text it came from.
    while (end > qsizetype(sizeof prefix) && (uchar(payload.at(end)) & 0xC0) == 0x80)
        --end;
    payload.truncate(end);
    return payload;
}

QByteArray within(const platform::DirectoryHandle& itemFolder, const QByteArray& name)
{
    return forLimit(name, platform::ItemTransfer::nameLimit(itemFolder));
}

bool isPayloadName(const QString& name)
{
    const QLatin1String start(prefix);
    return name.startsWith(start) && name.size() > start.size();
}

} // namespace zelvix::PayloadName
