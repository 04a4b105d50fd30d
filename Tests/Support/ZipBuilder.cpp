#include "ZipBuilder.h"

#include <QRandomGenerator>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>

namespace zelvix::test {
namespace {

la_ssize_t appendTo(archive*, void* clientData, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(clientData)->append(static_cast<const char*>(buffer), qsizetype(length));
    return la_ssize_t(length);
}

} // namespace

QByteArray makeZip(const QList<ZipEntry>& entries)
{
    QByteArray out;
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), &archive_write_free);
    archive_write_set_format_zip(writer.get());
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    if (archive_write_open2(writer.get(), &out, nullptr, appendTo, nullptr, nullptr) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer.get()));
    for (const ZipEntry& member : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            &archive_entry_free);
        const QByteArray name = member.path.toUtf8();
        const QByteArray target = member.target.toUtf8();
        archive_entry_set_pathname(entry.get(), name.constData());
        switch (member.type) {
        case ZipEntry::Type::file:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_size(entry.get(), member.bytes.size());
            break;
        case ZipEntry::Type::folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            break;
        case ZipEntry::Type::symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), target.constData());
            break;
        }
        archive_entry_set_perm(entry.get(), member.mode);
        if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK)
            throw std::runtime_error(archive_error_string(writer.get()));
        if (member.type == ZipEntry::Type::file && !member.bytes.isEmpty() &&
            archive_write_data(writer.get(), member.bytes.constData(), size_t(member.bytes.size())) !=
                member.bytes.size())
            throw std::runtime_error("cannot write a zip member");
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer.get()));
    return out;
}

QByteArray infoPlist(const QString& identifier, const QString& version)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<plist version=\"1.0\"><dict>\n"
                          "<key>CFBundleIdentifier</key><string>%1</string>\n"
                          "<key>CFBundleShortVersionString</key><string>%2</string>\n"
                          "<key>CFBundleExecutable</key><string>Quorvane</string>\n"
                          "</dict></plist>\n")
        .arg(identifier, version)
        .toUtf8();
}

QList<ZipEntry> bundleEntries(const QString& name, const QString& identifier, const QString& version,
                              const QByteArray& program)
{
    return {
        ZipEntry::folder(name + QStringLiteral("/")),
        ZipEntry::folder(name + QStringLiteral("/Contents/")),
        ZipEntry::file(name + QStringLiteral("/Contents/Info.plist"), infoPlist(identifier, version)),
        ZipEntry::folder(name + QStringLiteral("/Contents/MacOS/")),
        ZipEntry::file(name + QStringLiteral("/Contents/MacOS/Quorvane"), program, 0755),
    };
}

QByteArray incompressibleBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(38);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace zelvix::test
