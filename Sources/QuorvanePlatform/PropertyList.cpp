#include "PropertyList.h"

#include "FileSystemError.h"
#include "PropertyListShape_p.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace zelvix::platform::PropertyList {
namespace {

// Property-list dates count from 2001-01-01 UTC.
constexpr qint64 kReferenceEpochSeconds = 978307200;

struct FreeNode
{
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<std::remove_pointer_t<plist_t>, FreeNode>;

// libplist 2.2 keeps every integer as 64 bits and remembers only internally whether they are
// signed; its XML writer tells, so ask it for the few values whose top bit is set.
bool isNegative(plist_t node)
{
    const Node copy(plist_copy(node));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(copy.get(), &xml, &length);
    if (!xml)
        return true;
    const bool negative = QByteArrayView(xml, length).contains("<integer>-");
    plist_to_xml_free(xml);
    return negative;
}

std::optional<PropertyListValue> convert(plist_t node, int depth);

std::optional<PropertyListValue> convertArray(plist_t node, int depth)
{
    const uint32_t count = plist_array_get_size(node);
    QList<PropertyListValue> values;
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto value = convert(plist_array_get_item(node, i), depth + 1);
        if (!value)
            return std::nullopt;
        values.append(std::move(*value));
    }
    return PropertyListValue::array(std::move(values));
}

std::optional<PropertyListValue> convertDictionary(plist_t node, int depth)
{
    QMap<QString, PropertyListValue> entries;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    bool sound = true;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        if (!key)
            break;
        const QString name = QString::fromUtf8(key);
        std::free(key);
        auto value = item ? convert(item, depth + 1) : std::nullopt;
        if (!value) {
            sound = false;
            break;
        }
        entries.insert(name, std::move(*value));
    }
    std::free(iterator);
    if (!sound)
        return std::nullopt;
    return PropertyListValue::dictionary(PropertyListDictionary(std::move(entries)));
}

// `depth` counts the containers around `node`.
std::optional<PropertyListValue> convert(plist_t node, int depth)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PropertyListValue::boolean(value != 0);
    }
    case PLIST_UINT: {
        uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        if (bits > uint64_t(std::numeric_limits<int64_t>::max()) && !isNegative(node))
            return PropertyListValue::unsignedInteger(bits);
        return PropertyListValue::integer(int64_t(bits));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PropertyListValue::real(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        // The library's copies of a text end at its first NUL whatever length they keep.
        return PropertyListValue::string(
            QString::fromUtf8(text, text ? qsizetype(strnlen(text, length)) : 0));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        const qint64 milliseconds = (qint64(seconds) + kReferenceEpochSeconds) * 1000 + microseconds / 1000;
        return PropertyListValue::date(QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return PropertyListValue::data(QByteArray(bytes, bytes ? qsizetype(length) : 0));
    }
    case PLIST_ARRAY:
        return depth < kMaxNesting ? convertArray(node, depth) : std::nullopt;
    case PLIST_DICT:
        return depth < kMaxNesting ? convertDictionary(node, depth) : std::nullopt;
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return PropertyListValue::uid(value);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<PropertyListValue> parse(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > qsizetype(std::numeric_limits<uint32_t>::max()))
        return std::nullopt;
    const bool binary = bytes.startsWith("bplist");
    if (binary ? !detail::binaryShapeIsSound(bytes, kMaxNesting)
               : !detail::xmlShapeIsSound(bytes, kMaxNesting))
        return std::nullopt;
    plist_t root = nullptr;
    if (binary)
        plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
    else
        plist_from_xml(bytes.data(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    const Node owned(root);
    return convert(root, 0);
}

std::optional<PropertyListDictionary> parseDictionary(QByteArrayView bytes)
{
    const auto value = parse(bytes);
    return value ? value->toDictionary() : std::nullopt;
}

PropertyListFile readFile(const QString& path, std::int64_t maxBytes, const RegularFile::Options& options)
{
    return readFile(NativePath::fromText(path), maxBytes, options);
}

PropertyListFile readFile(const NativePath& path, std::int64_t maxBytes, const RegularFile::Options& options)
{
    PropertyListFile result;
    QByteArray bytes;
    try {
        RegularFile file = RegularFile::open(path, options);
        result.sizeBytes = file.size();
        if (file.size() > maxBytes) {
            result.status = PropertyListFile::Status::tooLarge;
            return result;
        }
        bytes = file.readUpTo(maxBytes + 1);
    } catch (const FileSystemError&) {
        result.status = PropertyListFile::Status::unreadable;
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.status = PropertyListFile::Status::tooLarge;
        result.sizeBytes = bytes.size();
        return result;
    }
    result.root = parse(bytes);
    result.status = result.root ? PropertyListFile::Status::parsed : PropertyListFile::Status::damaged;
    return result;
}

} // namespace zelvix::platform::PropertyList
