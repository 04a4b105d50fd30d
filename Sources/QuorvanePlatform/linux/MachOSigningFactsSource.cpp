#include "MachOSigningFactsSource.h"

#include "BundleInfo.h"
#include "ByteSource.h"
#include "FileSystemError.h"
#include "MachOSignatureReader.h"
#include "RegularFile.h"

#include <QFileInfo>

namespace zelvix::platform {
namespace {

// The facts of something that could not be examined, with what was looked at.
SigningFacts notExamined(std::vector<ExaminedFile> examined)
{
    SigningFacts facts;
    facts.examined = std::move(examined);
    return facts;
}

// A bundle's executable name must stay inside "Contents/MacOS".
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

SigningFacts MachOSigningFactsSource::read(const QString& path) const
{
    std::vector<ExaminedFile> examined;
    QString target = path;
    std::optional<QByteArray> infoPlist;

    if (QFileInfo(path).isDir()) {
        const QString infoPath = path + QStringLiteral("/Contents/Info.plist");
        examined.push_back({infoPath, FileStamp::of(infoPath)});
        const std::optional<QString> name = BundleInfo::read(path).executableName();
        if (!name || !isPlainFileName(*name))
            return notExamined(std::move(examined));
        target = path + QStringLiteral("/Contents/MacOS/") + *name;
        infoPlist = RegularFile::readWhole(infoPath, BundleInfo::kInfoPlistMaxBytes);
    }

    try {
        const RegularFile file = RegularFile::open(target);
        examined.push_back({target, FileStamp::of(file)});
        SigningFacts facts = MachOSignatureReader::read(FileByteSource(file), infoPlist);
        facts.examined = std::move(examined);
        return facts;
    } catch (const FileSystemError&) {
        if (examined.empty() || examined.back().path != target)
            examined.push_back({target, FileStamp::of(target)});
        return notExamined(std::move(examined));
    }
}

const SigningFactsSource& SigningFactsSource::system()
{
    static const MachOSigningFactsSource source;
    return source;
}

} // namespace zelvix::platform
