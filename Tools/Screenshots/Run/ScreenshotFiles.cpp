#include "ScreenshotFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace zelvix::ScreenshotFiles {

void makeSparseFile(const QString& path, std::int64_t size, int ageDays)
{
    QDir().mkpath(QFileInfo(path).path());
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        qWarning("Could not make %s", qPrintable(path));
        return;
    }
    if (::ftruncate(fd, off_t(size)) != 0)
        qWarning("Could not size %s", qPrintable(path));
    ::close(fd);
    if (ageDays > 0)
        setAge(path, ageDays);
}

void setAge(const QString& path, int days)
{
    const time_t when = ::time(nullptr) - time_t(days) * 86400;
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

} // namespace zelvix::ScreenshotFiles
