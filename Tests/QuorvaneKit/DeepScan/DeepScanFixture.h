#pragma once

#include "CodeSignValidator.h"
#include "DeepFileSystemScanner.h"
#include "InstallerPackageInspector.h"
#include "FakePackageToolTexts.h"
#include "SignatureEngine.h"
#include "fake/FakeSigningFactsSource.h"

#include "FileFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace zelvix::test {

/// A fixture host (system root and home folder in a private folder) with the scanner and
/// its detectors on it, a fake package tool and signing facts, and recorded callbacks.
class DeepScanFixture : public ::testing::Test
{
protected:
    DeepScanFixture()
    {
        QDir().mkpath(m_files.path("root"));
        QDir().mkpath(m_files.path("home"));
    }

    /// Writes a file at a logical path; answers the logical path.
    QString put(const QString& logical, const QByteArray& bytes)
    {
        const QString host = m_hostPaths.map(logical);
        QDir().mkpath(QFileInfo(host).path());
        QFile out(host);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return logical;
    }
    QString folder(const QString& logical)
    {
        EXPECT_TRUE(QDir().mkpath(m_hostPaths.map(logical)));
        return logical;
    }
    QString fifo(const QString& logical)
    {
        folder(QFileInfo(logical).path());
        EXPECT_EQ(::mkfifo(QFile::encodeName(m_hostPaths.map(logical)).constData(), 0644), 0);
        return logical;
    }
    QString link(const QString& logical, const QString& target)
    {
        folder(QFileInfo(logical).path());
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(m_hostPaths.map(logical)).constData()),
                  0);
        return logical;
    }
    static QUrl url(const QString& logical) { return QUrl::fromLocalFile(logical); }

    /// Signing facts that make the validator answer `invalidSignature` for a logical path.
    void breakSignature(const QString& logical)
    {
        platform::SigningFacts facts;
        facts.codeCreated = true;
        facts.informationRead = true;
        facts.validityResult = platform::SigningFacts::kSignatureInvalid;
        facts.certificateNames = {QStringLiteral("Developer ID Application: Someone (TEAM123456)")};
        m_facts.set(m_hostPaths.map(logical), facts);
    }

    std::optional<GuardFinding> evaluate(const QString& logical)
    {
        return m_scanner.evaluateSingleFile(url(logical), m_engine, m_validator);
    }

    DeepScanResult scanCustom(const QList<QUrl>& urls)
    {
        return m_scanner.scanCustomDirectoriesSynchronously(urls, m_engine, m_validator, m_isCancelled,
                                                            m_onProgress);
    }

    FileFixture m_files;
    platform::HostPaths m_hostPaths{m_files.path("root"), m_files.path("home")};
    platform::FakeSigningFactsSource m_facts;
    CodeSignValidator m_validator{m_facts, platform::TrustAnchors(), m_hostPaths};
    SignatureEngine m_engine{m_hostPaths};
    test::FakePackageToolTexts m_packageTexts;
    InstallerPackageInspector m_packages{m_packageTexts, m_hostPaths};
    DeepFileSystemScanner m_scanner{m_hostPaths, m_packages};

    std::vector<ScanProgress> m_progress;
    bool m_cancelRequested = false;
    int m_cancelQuestions = 0;
    DeepFileSystemScanner::CancelPredicate m_isCancelled = [this] {
        ++m_cancelQuestions;
        return m_cancelRequested;
    };
    DeepFileSystemScanner::ProgressCallback m_onProgress = [this](const ScanProgress& progress) {
        m_progress.push_back(progress);
    };
};

/// The titles of findings, for comparisons that do not depend on listing order.
inline QStringList sortedTitles(const QList<GuardFinding>& findings)
{
    QStringList titles;
    for (const GuardFinding& finding : findings)
        titles.append(finding.title.polish());
    titles.sort();
    return titles;
}

} // namespace zelvix::test
