#include "ProcNetDevText.h"

#include <charconv>

namespace zelvix::platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<LinkByteCounters> parseProcNetDev(QByteArrayView text)
{
    std::vector<LinkByteCounters> result;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n')
            ++lineEnd;
        // The name ends at the line's last colon before the counters; the kernel pads the
        // name on the left and may write the first counter right after the colon.
        const char* colon = lineEnd;
        for (const char* c = p; c < lineEnd; ++c)
            if (*c == ':')
                colon = c;
        if (colon < lineEnd) {
            const char* nameStart = p;
            while (nameStart < colon && isBlank(*nameStart))
                ++nameStart;
            std::uint64_t fields[16] = {};
            int count = 0;
            const char* q = colon + 1;
            bool wellFormed = nameStart < colon;
            while (wellFormed && q < lineEnd) {
                while (q < lineEnd && isBlank(*q))
                    ++q;
                if (q == lineEnd)
                    break;
                if (count == 16) {
                    wellFormed = false;
                    break;
                }
                const auto [next, error] = std::from_chars(q, lineEnd, fields[count]);
                if (error != std::errc() || (next < lineEnd && !isBlank(*next))) {
                    wellFormed = false;
                    break;
                }
                ++count;
                q = next;
            }
            if (wellFormed && count == 16) {
                LinkByteCounters entry;
                entry.interfaceName = QString::fromUtf8(nameStart, colon - nameStart);
                entry.receivedBytes = fields[0];
                entry.sentBytes = fields[8];
                result.push_back(std::move(entry));
            }
        }
        p = lineEnd + 1;
    }
    return result;
}

} // namespace zelvix::platform
