#include "details/DetailFormat.h"

#include "texts/ByteSizes.h"
#include "texts/WholePercent.h"

#include <algorithm>

namespace zelvix::DetailFormat {

SplitBytes splitBytes(std::int64_t bytes, platform::ByteCountStyle style)
{
    const platform::ByteCountParts parts = ByteSizes::parts(std::max<std::int64_t>(bytes, 0), style);
    return {parts.count, parts.unit};
}

QString percentInt(double fraction)
{
    // The dashboard's cards round the same figure with the same function.
    return WholePercent::text(fraction);
}

} // namespace zelvix::DetailFormat
