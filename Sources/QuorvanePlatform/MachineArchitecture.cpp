#include "MachineArchitecture.h"

#include <QSysInfo>

namespace zelvix::platform::MachineArchitecture {

QString name()
{
    return nameFor(QSysInfo::currentCpuArchitecture());
}

QString nameFor(const QString& qtArchitecture)
{
    static const std::pair<const char*, const char*> names[] = {
        {"x86_64", "x86-64"},     {"i386", "x86"},
        {"arm64", "ARM64"},       {"arm", "ARM"},
        {"riscv64", "RISC-V 64"}, {"riscv32", "RISC-V 32"},
        {"power64", "POWER 64"},  {"power", "POWER"},
        {"s390x", "IBM Z"},       {"loongarch64", "LoongArch64"},
    };
    for (const auto& [qt, human] : names) {
        if (qtArchitecture == QLatin1String(qt))
            return QString::fromLatin1(human);
    }
    return qtArchitecture.isEmpty() ? QStringLiteral("unknown") : qtArchitecture;
}

} // namespace zelvix::platform::MachineArchitecture
