#include "SigningFactsSource.h"

#include <fcntl.h>
#include <unistd.h>

namespace zelvix::platform {

SigningFacts SigningFactsSource::readNative(const NativePath& path) const
{
    if (const auto text = path.exactText())
        return read(*text);
    // The descriptor's entry in /proc is a link the kernel resolves to exactly the file opened,
    // folders included, so everything below a bundle is read from it too.
    const int fd = ::open(path.data(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return {};
    SigningFacts facts = read(QStringLiteral("/proc/self/fd/%1").arg(fd));
    ::close(fd);
    facts.examined.clear();
    return facts;
}

} // namespace zelvix::platform
