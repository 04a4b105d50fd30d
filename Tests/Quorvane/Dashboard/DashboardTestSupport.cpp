/*
 * Starts child processes for tests and reads their state from /proc. ChildProcess owns its child
 * from the spawn until it is reaped, by wait() or by the destructor, and m_reaped keeps a pid from
 * being used after that.
 */
#include "DashboardTestSupport.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zelvix::test {

ChildProcess::ChildProcess(const QStringList& argv, const QStringList& environment)
{
    std::vector<QByteArray> args;
    for (const QString& arg : argv)
        args.push_back(arg.toLocal8Bit());
    std::vector<char*> argPointers;
    // Pointers are taken only once the vector is complete, since growing it could move the arrays
    // they point into.
    for (QByteArray& arg : args)
        argPointers.push_back(arg.data());
    argPointers.push_back(nullptr);
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const QString& variable : environment)
        env.push_back(variable.toLocal8Bit());
    std::vector<char*> envPointers;
    for (QByteArray& variable : env)
        envPointers.push_back(variable.data());
    envPointers.push_back(nullptr);
    // posix_spawn does not search PATH, so argv[0] must be a path. On failure -1 marks that there
    // is no child.
    if (::posix_spawn(&m_pid, argPointers[0], nullptr, nullptr, argPointers.data(), envPointers.data()) != 0)
        m_pid = -1;
}

ChildProcess::~ChildProcess()
{
    // The check matters: kill with pid -1 would signal every process the user may signal.
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
}

int ChildProcess::wait()
{
    int status = -1;
    if (m_pid > 0 && !m_reaped && ::waitpid(m_pid, &status, 0) == m_pid)
        m_reaped = true;
    return status;
}

bool ChildProcess::isRunning() const
{
    const char state = processState(m_pid);
    return state != '?' && state != 'Z' && state != 'X';
}

char processState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray text = stat.readAll();
    // The name in parentheses may itself contain ')' or spaces, so the state is found after the
    // last one: "41 (a) b) S" gives S.
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() ? text.at(close + 2) : '?';
}

bool isFullyStopped(pid_t pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return false;
    for (const QString& thread : threads) {
        QFile stat(tasks.filePath(thread) + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        if (close < 0 || close + 2 >= text.size() || text.at(close + 2) != 'T')
            return false;
    }
    return true;
}

} // namespace zelvix::test
