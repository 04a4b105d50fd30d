#include "Utf8.h"

#include <QStringDecoder>

namespace zelvix::platform::Utf8 {

std::optional<QString> decodeStrictly(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace zelvix::platform::Utf8
