#pragma once

#include <QString>

namespace zelvix::platform::MachineArchitecture {

/// This machine's processor architecture as people name it ("x86-64", "ARM64"), from what
/// Qt reports for the running system. The one source for every text that names the
/// machine's architecture; any thread.
QString name();

/// The name for an architecture as `QSysInfo::currentCpuArchitecture()` spells it:
/// "x86_64" → "x86-64", "i386" → "x86", "arm64" → "ARM64", "arm" → "ARM", "riscv64" →
/// "RISC-V 64", "power64" → "POWER 64", anything else as given ("unknown" when empty).
QString nameFor(const QString& qtArchitecture);

} // namespace zelvix::platform::MachineArchitecture
