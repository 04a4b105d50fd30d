#pragma once

#include <QByteArray>

#include <plist/plist.h>

#include <cstdlib>

namespace zelvix::test {

/// The binary form of an XML property list, as libplist writes it; empty when the XML
/// does not parse.
inline QByteArray binaryPropertyList(const QByteArray& xml)
{
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
    if (!root)
        return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    QByteArray binary(bytes, qsizetype(length));
    std::free(bytes);
    return binary;
}

} // namespace zelvix::test
