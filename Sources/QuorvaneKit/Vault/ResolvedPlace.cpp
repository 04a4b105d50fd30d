#include "ResolvedPlace.h"

#include <QList>

namespace zelvix {

platform::NativePath ResolvedPlace::cleaned(const platform::NativePath& path)
{
    const bool absolute = path.bytes().startsWith('/');
    QList<QByteArray> kept;
    for (const QByteArray& part : path.bytes().split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!kept.isEmpty() && kept.last() != "..")
                kept.removeLast();
            else if (!absolute)
                kept.append(part);
            continue;
        }
        kept.append(part);
    }
    const QByteArray joined = kept.join('/');
    return platform::NativePath(absolute ? '/' + joined : joined);
}

ResolvedPlace ResolvedPlace::of(const platform::NativePath& logical, const SafetyGuard& guard,
                                const platform::HostPaths& hostPaths)
{
    QByteArray bytes = logical.bytes();
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    platform::NativePath whole(bytes);
    if (whole.fileName() == "." || whole.fileName() == "..")
        whole = guard.resolvingSymlinks(whole);
    const platform::NativePath parent =
        whole.parentPath().isEmpty() ? platform::NativePath("/") : whole.parentPath();
    const bool inSystemRoot = !(hostPaths.map(parent) == parent);
    const platform::NativePath resolved = guard.resolvingSymlinks(parent);
    return {resolved, whole.fileName(), inSystemRoot ? hostPaths.map(resolved) : resolved};
}

} // namespace zelvix
