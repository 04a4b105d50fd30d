#include "SafetyGuard.h"

#include "GuardPhrase.h"
#include "ItemTransfer.h"

#include <QDir>
#include <QStringList>

#include <array>

namespace zelvix {
namespace {

const std::array<QString, 10> protectedPrefixes = {
    QStringLiteral("/System"),
    QStringLiteral("/usr"),
    QStringLiteral("/bin"),
    QStringLiteral("/sbin"),
    QStringLiteral("/private/var/db"),
    QStringLiteral("/private/var/root"),
    QStringLiteral("/Library/Apple"),
    QStringLiteral("/Library/CoreMediaIO"),
    QStringLiteral("/Library/Audio/Plug-Ins/HAL"),
    QStringLiteral("/Library/Preferences/Logging"),
};

const std::array<QString, 3> firmlinkNames = {QStringLiteral("var"), QStringLiteral("tmp"),
                                              QStringLiteral("etc")};

bool isAtOrBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QStringList leadingComponents(const QString& path, int count)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).mid(0, count);
}

bool isTemporaryArea(const QString& component)
{
    return component == QLatin1String("tmp") || component == QLatin1String("var");
}

} // namespace

const SafetyGuard& SafetyGuard::shared()
{
    static const SafetyGuard guard;
    return guard;
}

SafetyGuard::SafetyGuard(platform::HostPaths hostPaths, const QStringList& applicationPlaces,
                         ProtectedPlaces::User user)
    : m_hostPaths(std::move(hostPaths)), m_places(m_hostPaths, applicationPlaces, std::move(user))
{
}

QString SafetyGuard::canonicalizeMacOSFirmlinks(const QString& path)
{
    for (const QString& name : firmlinkNames) {
        const QString link = QStringLiteral("/private/") + name;
        if (path == link)
            return QLatin1Char('/') + name;
        if (path.startsWith(link + QLatin1Char('/')))
            return QLatin1Char('/') + name + path.mid(link.size());
    }
    return path;
}

QString SafetyGuard::resolvingSymlinks(const QString& path) const
{
    return resolvingSymlinks(platform::NativePath::fromText(path)).displayText();
}

platform::NativePath SafetyGuard::resolvingSymlinks(const platform::NativePath& path) const
{
    // Home paths are real folders on every host; only system paths sit under the root.
    const bool inSystemRoot = !(m_hostPaths.map(path) == path);
    const QString root = inSystemRoot ? m_hostPaths.systemRoot() : QStringLiteral("/");
    return platform::ItemTransfer::resolveInRoot(root, path);
}

void SafetyGuard::checkText(const QString& path)
{
    if (path.trimmed().isEmpty())
        throw SafetyError::invalidPath(GuardSentence::of(GuardPhraseKind::refusalEmptyPath));
    if (path.contains(QChar(u'\0')))
        throw SafetyError::invalidPath(path);
}

void SafetyGuard::checkProtected(const platform::NativePath& nativeResolved) const
{
    const QString resolved = nativeResolved.displayText();
    const QString folded = canonicalizeMacOSFirmlinks(resolved);
    if (isAtOrBelow(folded, QStringLiteral("/System")))
        throw SafetyError::sipProtectedPath(resolved);
    for (const QString& prefix : protectedPrefixes)
        if (isAtOrBelow(folded, canonicalizeMacOSFirmlinks(prefix)))
            throw SafetyError::systemProtectedPath(resolved);
    if (auto refusal = m_places.refusalFor(nativeResolved))
        throw *refusal;
}

void SafetyGuard::validatePath(const QUrl& url) const
{
    const QString path = url.path(QUrl::FullyDecoded);
    checkText(path);
    validatePath(platform::NativePath::fromText(path));
}

void SafetyGuard::validatePath(const platform::NativePath& native) const
{
    const QString path = native.displayText();
    checkText(path);
    const platform::NativePath nativeResolved = resolvingSymlinks(native);
    checkProtected(nativeResolved);
    const QString resolved = nativeResolved.displayText();

    // Only links lead elsewhere: "." and ".." are taken as written, and a link that stands
    // for the home folder or one of its user folders stays at home.
    const QString foldedPath = canonicalizeMacOSFirmlinks(QDir::cleanPath(path));
    const QString foldedResolved = canonicalizeMacOSFirmlinks(m_places.asNamed(resolved));
    if (foldedPath == foldedResolved)
        return;
    const QStringList pathHead = leadingComponents(foldedPath, 2);
    const QStringList resolvedHead = leadingComponents(foldedResolved, 2);
    if (pathHead == resolvedHead)
        return;
    if (!pathHead.isEmpty() && !resolvedHead.isEmpty() && isTemporaryArea(pathHead.first()) &&
        isTemporaryArea(resolvedHead.first()))
        return;
    throw SafetyError::symlinkTraversalDetected(path, resolved);
}

void SafetyGuard::validateBatch(const QList<QUrl>& urls) const
{
    if (urls.size() > maxFilesPerBatch)
        throw SafetyError::excessiveBatchCount(int(urls.size()));
    for (const QUrl& url : urls)
        validatePath(url);
}

void SafetyGuard::validateLocalPath(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(path, QUrl::DecodedMode);
    validatePath(url);
}

bool SafetyGuard::admits(const QString& path) const
{
    try {
        validateLocalPath(path);
    } catch (const SafetyError&) {
        return false;
    }
    return true;
}

bool SafetyGuard::admits(const platform::NativePath& path) const
{
    try {
        validatePath(path);
    } catch (const SafetyError&) {
        return false;
    }
    return true;
}

void SafetyGuard::validateDestination(const QUrl& url) const
{
    const QString path = url.path(QUrl::FullyDecoded);
    checkText(path);
    validateDestination(platform::NativePath::fromText(QDir::cleanPath(path)));
}

void SafetyGuard::validateDestination(const platform::NativePath& path) const
{
    checkText(path.displayText());
    checkProtected(resolvingSymlinks(path));
}

} // namespace zelvix
