#include "PropertyListShape_p.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace zelvix::platform::detail {
namespace {

constexpr std::uint64_t kExtraValues = 100000;

std::uint64_t bigEndian(const unsigned char* bytes, int width)
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

/// The object table of a binary property list, checked piece by piece as it is read.
class BinaryTable
{
public:
    /// One container's references: `count` references from `start`.
    struct References
    {
        std::uint64_t start = 0;
        std::uint64_t count = 0;
        /// How many of the first references name a dictionary's keys.
        std::uint64_t keys = 0;
    };

    static std::optional<BinaryTable> open(QByteArrayView bytes)
    {
        constexpr qsizetype kHeader = 8, kTrailer = 32;
        if (bytes.size() < kHeader + kTrailer || bytes.first(kHeader) != QByteArrayView("bplist00"))
            return std::nullopt;
        BinaryTable table;
        table.m_bytes = reinterpret_cast<const unsigned char*>(bytes.data());
        const unsigned char* trailer = table.m_bytes + bytes.size() - kTrailer;
        table.m_offsetWidth = trailer[6];
        table.m_referenceWidth = trailer[7];
        table.m_objectCount = bigEndian(trailer + 8, 8);
        table.m_top = bigEndian(trailer + 16, 8);
        table.m_tableStart = bigEndian(trailer + 24, 8);
        const std::uint64_t trailerStart = std::uint64_t(bytes.size() - kTrailer);
        if (table.m_offsetWidth < 1 || table.m_offsetWidth > 8 || table.m_referenceWidth < 1 ||
            table.m_referenceWidth > 8 || table.m_objectCount == 0 || table.m_top >= table.m_objectCount ||
            table.m_tableStart < std::uint64_t(kHeader) || table.m_tableStart > trailerStart ||
            table.m_objectCount > (trailerStart - table.m_tableStart) / std::uint64_t(table.m_offsetWidth))
            return std::nullopt;
        return table;
    }

    std::uint64_t objectCount() const { return m_objectCount; }
    std::uint64_t top() const { return m_top; }

    /// Checks object `index`: false when it lies outside the object area, or when it is a
    /// text holding a NUL (the library copies texts up to their first NUL but keeps their
    /// full length, and asserts on such keys). `out` receives a container's references.
    bool inspect(std::uint64_t index, std::optional<References>& out) const
    {
        out.reset();
        const auto object = header(index);
        if (!object)
            return false;
        const std::uint64_t room = m_tableStart - object->position;
        const unsigned char* start = m_bytes + object->position;
        switch (object->kind) {
        case kAsciiText:
            return object->count <= room && !std::memchr(start, 0, object->count);
        case kUtf16Text:
            if (object->count > room / 2)
                return false;
            for (std::uint64_t i = 0; i < object->count; ++i) {
                if (start[2 * i] == 0 && start[2 * i + 1] == 0)
                    return false;
            }
            return true;
        case kArray:
        case kSet:
        case kDictionary: {
            const std::uint64_t capacity = room / std::uint64_t(m_referenceWidth);
            const bool dictionary = object->kind == kDictionary;
            if (object->count > (dictionary ? capacity / 2 : capacity))
                return false;
            out = References{object->position, dictionary ? object->count * 2 : object->count,
                             dictionary ? object->count : 0};
            return true;
        }
        default:
            return true;
        }
    }

    /// True when object `index` is a text, as a dictionary key must be.
    bool isText(std::uint64_t index) const
    {
        const auto object = header(index);
        return object && (object->kind == kAsciiText || object->kind == kUtf16Text);
    }

    /// The `i`-th reference of a container; false when it names no object.
    bool reference(const References& references, std::uint64_t i, std::uint64_t& target) const
    {
        target =
            bigEndian(m_bytes + references.start + i * std::uint64_t(m_referenceWidth), m_referenceWidth);
        return target < m_objectCount;
    }

private:
    // The kinds of object, from the high half of an object's marker byte.
    static constexpr int kData = 0x4, kAsciiText = 0x5, kUtf16Text = 0x6, kArray = 0xA, kSet = 0xC,
                         kDictionary = 0xD;

    /// An object's kind, its count (bytes, text units or references) and where what it
    /// counts begins.
    struct Header
    {
        int kind = 0;
        std::uint64_t count = 0;
        std::uint64_t position = 0;
    };

    BinaryTable() = default;

    std::optional<Header> header(std::uint64_t index) const
    {
        const std::uint64_t offset =
            bigEndian(m_bytes + m_tableStart + index * std::uint64_t(m_offsetWidth), m_offsetWidth);
        if (offset < 8 || offset >= m_tableStart)
            return std::nullopt;
        const unsigned char marker = m_bytes[offset];
        Header object{marker >> 4, std::uint64_t(marker & 0x0F), offset + 1};
        const bool counted = object.kind == kData || object.kind == kAsciiText || object.kind == kUtf16Text ||
                             object.kind == kArray || object.kind == kSet || object.kind == kDictionary;
        if (counted && object.count == 0x0F) {
            // The count follows as an integer object.
            if (object.position >= m_tableStart || (m_bytes[object.position] >> 4) != 0x1)
                return std::nullopt;
            const int width = 1 << (m_bytes[object.position] & 0x0F);
            if (width > 8 || object.position + 1 + std::uint64_t(width) > m_tableStart)
                return std::nullopt;
            object.count = bigEndian(m_bytes + object.position + 1, width);
            object.position += 1 + std::uint64_t(width);
        }
        return object;
    }

    const unsigned char* m_bytes = nullptr;
    int m_offsetWidth = 0;
    int m_referenceWidth = 0;
    std::uint64_t m_objectCount = 0;
    std::uint64_t m_top = 0;
    std::uint64_t m_tableStart = 0;
};

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

bool binaryShapeIsSound(QByteArrayView bytes, int maxNesting)
{
    const auto table = BinaryTable::open(bytes);
    if (!table)
        return false;
    const std::uint64_t budget = std::uint64_t(bytes.size()) + kExtraValues;

    enum State : unsigned char { unseen, open, done };
    std::vector<unsigned char> state(table->objectCount(), unseen);
    // How many values each finished object spells out to, itself included, capped just
    // above the budget; and how deep its containers nest.
    std::vector<std::uint64_t> spelled(table->objectCount(), 0);
    std::vector<std::uint16_t> nesting(table->objectCount(), 0);

    struct Frame
    {
        std::uint64_t object;
        BinaryTable::References references;
        std::uint64_t next = 0;
        std::uint64_t values = 1;
        int deepest = 0;
    };
    std::vector<Frame> stack;

    // Enters `object`: a container is pushed, anything else is done at once.
    const auto enter = [&](std::uint64_t object) {
        std::optional<BinaryTable::References> references;
        if (!table->inspect(object, references))
            return false;
        if (!references) {
            state[object] = done;
            spelled[object] = 1;
            return true;
        }
        if (int(stack.size()) >= maxNesting)
            return false;
        state[object] = open;
        stack.push_back(Frame{object, *references});
        return true;
    };

    if (!enter(table->top()))
        return false;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.references.count) {
            state[frame.object] = done;
            spelled[frame.object] = frame.values;
            nesting[frame.object] = std::uint16_t(frame.deepest + 1);
            const Frame finished = frame;
            stack.pop_back();
            if (!stack.empty()) {
                Frame& parent = stack.back();
                parent.values = std::min(parent.values + finished.values, budget + 1);
                parent.deepest = std::max(parent.deepest, int(nesting[finished.object]));
                if (parent.values > budget)
                    return false;
            }
            continue;
        }
        std::uint64_t child = 0;
        const bool isKey = frame.next < frame.references.keys;
        if (!table->reference(frame.references, frame.next++, child) || (isKey && !table->isText(child)))
            return false;
        if (state[child] == open)
            return false; // a container inside itself
        if (state[child] == unseen) {
            // A container is pushed (and `frame` is not used after that); anything else is
            // done at once.
            if (!enter(child))
                return false;
            if (state[child] == open)
                continue;
        }
        // A shared object counts again wherever it is referred to.
        Frame& current = stack.back();
        current.values = std::min(current.values + spelled[child], budget + 1);
        current.deepest = std::max(current.deepest, int(nesting[child]));
        if (current.values > budget || int(stack.size()) + current.deepest > maxNesting)
            return false;
    }
    return spelled[table->top()] <= budget;
}

bool xmlShapeIsSound(QByteArrayView bytes, int maxNesting)
{
    const char* text = bytes.data();
    const qsizetype size = bytes.size();
    const auto startsWith = [&](qsizetype at, QByteArrayView prefix) {
        return size - at >= prefix.size() && bytes.sliced(at, prefix.size()) == prefix;
    };
    // The position just after `terminator` searched from `from`, or -1.
    const auto after = [&](qsizetype from, QByteArrayView terminator) {
        const qsizetype found = bytes.indexOf(terminator, from);
        return found < 0 ? qsizetype(-1) : found + terminator.size();
    };

    int depth = 0;
    bool plistOpened = false;
    bool plistClosed = false;
    qsizetype i = 0;
    while (i < size) {
        if (text[i] == '\0')
            return false; // never in XML, and the library cuts texts short at it
        if (text[i] != '<') {
            if (plistClosed && !isXmlSpace(text[i]))
                return false;
            ++i;
            continue;
        }
        qsizetype next;
        if (startsWith(i, "<!--")) {
            next = after(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            next = plistClosed ? -1 : after(i + 9, "]]>");
        } else if (startsWith(i, "<?")) {
            next = after(i + 2, "?>");
        } else if (startsWith(i, "<!")) {
            // A document type, perhaps with an internal subset in brackets.
            const qsizetype bracket = bytes.indexOf('[', i);
            const qsizetype close = bytes.indexOf('>', i);
            if (bracket >= 0 && (close < 0 || bracket < close)) {
                const qsizetype subsetEnd = bytes.indexOf(']', bracket);
                next = subsetEnd < 0 ? -1 : after(subsetEnd, ">");
            } else {
                next = close < 0 ? -1 : close + 1;
            }
        } else {
            // A tag; attribute values may hold '>' inside quotes.
            qsizetype end = i + 1;
            char quote = 0;
            while (end < size && (quote || text[end] != '>')) {
                if (quote && text[end] == quote)
                    quote = 0;
                else if (!quote && (text[end] == '"' || text[end] == '\''))
                    quote = text[end];
                ++end;
            }
            if (end >= size || plistClosed)
                return false;
            const bool closing = text[i + 1] == '/';
            qsizetype nameStart = closing ? i + 2 : i + 1;
            qsizetype nameEnd = nameStart;
            while (nameEnd < end && !isXmlSpace(text[nameEnd]) && text[nameEnd] != '/')
                ++nameEnd;
            const bool isPlist = bytes.sliced(nameStart, nameEnd - nameStart) == QByteArrayView("plist");
            if (closing) {
                if (--depth < 0)
                    return false;
                if (isPlist && depth == 0)
                    plistClosed = plistOpened;
            } else if (text[end - 1] != '/') {
                if (isPlist && depth == 0)
                    plistOpened = true;
                if (++depth > maxNesting + 2)
                    return false;
            }
            next = end + 1;
        }
        if (next < 0)
            return false;
        i = next;
    }
    return !plistOpened || plistClosed;
}

} // namespace zelvix::platform::detail
