#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <sys/mount.h>
#include <unistd.h>

namespace zelvix::test {

namespace detail {
inline const char* const privateMountNamespaceMark = "ZELVIX_IN_PRIVATE_MOUNT_NAMESPACE";

inline void skipWith(const std::string& reason)
{
    GTEST_SKIP() << reason;
}
} // namespace detail

/// Lets the running test mount things without touching the machine's own mount table: run
/// again in a mount namespace of its own (private propagation), the test answers true and goes
/// on; run from outside, it starts itself there, reports the child's outcome as its own and
/// answers false (the caller returns). Skips with the reason where no namespace can be made.
///
///     if (!test::inPrivateMountNamespace())
///         return;
inline bool inPrivateMountNamespace()
{
    if (!qEnvironmentVariableIsEmpty(detail::privateMountNamespaceMark))
        return true;
    if (::geteuid() != 0) {
        detail::skipWith("mounting needs root");
        return false;
    }
    const ::testing::TestInfo* const current = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(current->test_suite_name()), QString::fromUtf8(current->name()));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(detail::privateMountNamespaceMark), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("/usr/bin/unshare"),
                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                 QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), filter});
    if (!child.waitForStarted(-1)) {
        detail::skipWith("unshare cannot be started here");
        return false;
    }
    child.waitForFinished(-1);
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    if (output.contains("unshare failed")) {
        detail::skipWith("no private mount namespace here: " + output.toStdString());
        return false;
    }
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return false;
}

/// A mount made by a test in its private namespace, detached when it goes out of scope, so
/// a temporary folder removed after it never reaches through it into what it shows.
class ScopedMount
{
public:
    /// `source` (a folder) shown again at `target`, from the same disk.
    static ScopedMount bind(const QString& source, const QString& target)
    {
        const QByteArray to = QFile::encodeName(target);
        const bool made = ::mount(QFile::encodeName(source).constData(), to.constData(), nullptr, MS_BIND, nullptr) == 0;
        return ScopedMount(made ? to : QByteArray());
    }
    /// An empty memory file system at `target`.
    static ScopedMount tmpfs(const QString& target)
    {
        const QByteArray to = QFile::encodeName(target);
        const bool made = ::mount("tmpfs", to.constData(), "tmpfs", 0, "size=16m") == 0;
        return ScopedMount(made ? to : QByteArray());
    }

    ScopedMount(ScopedMount&& other) noexcept : m_target(std::exchange(other.m_target, QByteArray())) {}
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;
    ~ScopedMount()
    {
        if (!m_target.isEmpty())
            ::umount2(m_target.constData(), MNT_DETACH);
    }

    bool isMounted() const { return !m_target.isEmpty(); }

private:
    explicit ScopedMount(QByteArray target) : m_target(std::move(target)) {}

    QByteArray m_target;
};

} // namespace zelvix::test
