#include "ByteCountFormatter.h"

namespace zelvix::platform {

QString formatByteCount(std::int64_t bytes, ByteCountStyle)
{
    return QString::number(qlonglong(bytes)) + QStringLiteral(" bytes");
}

} // namespace zelvix::platform
