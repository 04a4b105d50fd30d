#include "TextPatternSet.h"

#include <algorithm>
#include <cstring>

namespace zelvix {

TextPatternSet::TextPatternSet(std::vector<QByteArray> patterns) : m_patterns(std::move(patterns))
{
    for (int i = 0; i < int(m_patterns.size()); ++i) {
        const QByteArray& pattern = m_patterns[std::size_t(i)];
        if (pattern.size() < 2) {
            m_short.push_back(i);
            continue;
        }
        const std::uint16_t pair = pairAt(pattern.constData());
        m_leadingPairs.set(pair);
        m_byPair.emplace_back(pair, i);
    }
    std::sort(m_byPair.begin(), m_byPair.end());
}

std::vector<bool> TextPatternSet::occurring(QByteArrayView text) const
{
    std::vector<bool> found(m_patterns.size(), false);
    std::size_t missing = m_patterns.size();
    for (const int i : m_short) {
        found[std::size_t(i)] = text.contains(QByteArrayView(m_patterns[std::size_t(i)]));
        missing -= found[std::size_t(i)] ? 1 : 0;
    }
    const char* const data = text.data();
    const qsizetype size = text.size();
    for (qsizetype at = 0; missing > 0 && at + 1 < size; ++at) {
        const std::uint16_t pair = pairAt(data + at);
        if (!m_leadingPairs.test(pair))
            continue;
        auto candidate =
            std::lower_bound(m_byPair.cbegin(), m_byPair.cend(), std::pair<std::uint16_t, int>(pair, 0));
        for (; candidate != m_byPair.cend() && candidate->first == pair; ++candidate) {
            const auto index = std::size_t(candidate->second);
            if (found[index])
                continue;
            const QByteArray& pattern = m_patterns[index];
            if (pattern.size() <= size - at &&
                std::memcmp(data + at, pattern.constData(), std::size_t(pattern.size())) == 0) {
                found[index] = true;
                --missing;
            }
        }
    }
    return found;
}

} // namespace zelvix
