#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

namespace zelvix {

/// Plain, case-sensitive byte patterns looked for together in one pass over a text: every
/// position is checked against a table of the patterns' first two bytes, and only there are
/// the patterns compared. A value; any thread once built.
class TextPatternSet
{
public:
    TextPatternSet() = default;
    explicit TextPatternSet(std::vector<QByteArray> patterns);

    /// Which patterns occur somewhere in `text`, by their index in the constructor's list
    /// (an empty pattern occurs in every text).
    std::vector<bool> occurring(QByteArrayView text) const;

private:
    static std::uint16_t pairAt(const char* at)
    {
        return std::uint16_t((std::uint16_t(std::uint8_t(at[0])) << 8) | std::uint8_t(at[1]));
    }

    std::vector<QByteArray> m_patterns;
    /// The first two bytes of every pattern of two bytes or more.
    std::bitset<65536> m_leadingPairs;
    /// (first two bytes, pattern index), sorted.
    std::vector<std::pair<std::uint16_t, int>> m_byPair;
    /// Patterns shorter than two bytes, looked for on their own.
    std::vector<int> m_short;
};

} // namespace zelvix
