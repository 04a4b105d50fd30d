#include "macos/MacPostureToolRunner.h"

#include <QStringList>

namespace zelvix {

namespace {

QString firewallTool()
{
    return QStringLiteral("/usr/libexec/ApplicationFirewall/socketfilterfw");
}

} // namespace

MacPostureToolRunner::MacPostureToolRunner(platform::ToolRunner& runner) : m_runner(runner) {}

PostureProbe::Output MacPostureToolRunner::ask(Tool tool, bool mergeStandardError) const
{
    switch (tool) {
    case Tool::integrityProtection:
        return PostureProbe::run(m_runner, QStringLiteral("/usr/bin/csrutil"), {QStringLiteral("status")},
                                 mergeStandardError);
    case Tool::diskEncryption:
        return PostureProbe::run(m_runner, QStringLiteral("/usr/bin/fdesetup"), {QStringLiteral("status")},
                                 mergeStandardError);
    case Tool::assessments:
        return PostureProbe::run(m_runner, QStringLiteral("/usr/sbin/spctl"), {QStringLiteral("--status")},
                                 mergeStandardError);
    case Tool::remoteLoginService:
        return PostureProbe::run(m_runner, QStringLiteral("/bin/launchctl"),
                                 {QStringLiteral("print"), QStringLiteral("system/com.openssh.sshd")},
                                 mergeStandardError);
    case Tool::firewallState:
        return PostureProbe::run(m_runner, firewallTool(), {QStringLiteral("--getglobalstate")}, mergeStandardError);
    case Tool::firewallStealthMode:
        return PostureProbe::run(m_runner, firewallTool(), {QStringLiteral("--getstealthmode")}, mergeStandardError);
    }
    return {};
}

QString MacPostureToolRunner::remedy(Tool tool) const
{
    switch (tool) {
    case Tool::integrityProtection:
        return QStringLiteral("Włącz SIP w trybie macOS Recovery (csrutil enable), aby zablokować modyfikacje jądra "
                              "i katalogów systemowych.");
    case Tool::assessments:
        return QStringLiteral(
            "Włącz Gatekeeper (sudo spctl --master-enable), aby zapobiec uruchamianiu nieautoryzowanego kodu.");
    default:
        return {};
    }
}

QString MacPostureToolRunner::unreadable(Tool tool) const
{
    return tool == Tool::integrityProtection ? QStringLiteral("Nie można odczytać stanu csrutil") : QString();
}

} // namespace zelvix
