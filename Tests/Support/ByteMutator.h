#pragma once

#include <QByteArray>

#include <functional>
#include <random>
#include <vector>

namespace zelvix::test {

/// Fixed-seed edits of byte strings for mutation loops over parsers. Each call makes one to
/// `maxSteps` edits at random places, each chosen evenly among the standard ones (cut the
/// rest, set one byte, remove a run of up to `maxRemoved` bytes, insert a copy of a run of
/// up to `maxCopied` bytes from elsewhere) and the caller's own.
class ByteMutator
{
public:
    /// One edit of the caller's at position `at` (inside `bytes`).
    using Edit = std::function<void(ByteMutator& mutator, QByteArray& bytes, qsizetype at)>;

    struct Limits
    {
        int maxSteps = 3;
        int maxRemoved = 8;
        int maxCopied = 16;
    };

    ByteMutator(std::mt19937& random, Limits limits, std::vector<Edit> ownEdits = {})
        : m_random(random), m_limits(limits), m_ownEdits(std::move(ownEdits))
    {
    }

    QByteArray mutate(QByteArray bytes)
    {
        const int steps = 1 + below(m_limits.maxSteps);
        for (int i = 0; i < steps && !bytes.isEmpty(); ++i) {
            const qsizetype at = below(bytes.size());
            const int choice = below(4 + qsizetype(m_ownEdits.size()));
            switch (choice) {
            case 0:
                bytes.truncate(at);
                break;
            case 1:
                bytes[at] = char(below(256));
                break;
            case 2:
                bytes.remove(at, 1 + below(m_limits.maxRemoved));
                break;
            case 3:
                bytes.insert(at, bytes.mid(below(bytes.size()), 1 + below(m_limits.maxCopied)));
                break;
            default:
                m_ownEdits[size_t(choice - 4)](*this, bytes, at);
                break;
            }
        }
        return bytes;
    }

    /// An even draw from 0 to `bound` - 1.
    int below(qsizetype bound)
    {
        return int(std::uniform_int_distribution<qsizetype>(0, bound - 1)(m_random));
    }

private:
    std::mt19937& m_random;
    Limits m_limits;
    std::vector<Edit> m_ownEdits;
};

} // namespace zelvix::test
