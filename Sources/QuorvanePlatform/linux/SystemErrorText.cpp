#include "SystemErrorText.h"

#include <cstring>

namespace zelvix::platform {

QString systemErrorText(int errorNumber)
{
    char buffer[256];
    // The GNU variant returns a pointer that may or may not be the buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

} // namespace zelvix::platform
