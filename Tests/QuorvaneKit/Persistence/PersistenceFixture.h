#pragma once

#include "CodeSignValidator.h"
#include "GuardFileVerdicts.h"
#include "HostTreeFixture.h"
#include "PersistenceScanner.h"
#include "PersistenceScanner_p.h"
#include "TestCertificates.h"

#include "fake/FakeSigningFactsSource.h"
#include "fake/FakeToolRunner.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zelvix {

inline void PrintTo(const PersistenceScanItem& item, std::ostream* out)
{
    *out << "{id=" << item.id.toStdString() << " name=" << item.name.polish().toStdString() << " reasons="
         << GuardSentences::polish(item.suspiciousReasons).join(QStringLiteral(" | ")).toStdString() << "}";
}

} // namespace zelvix

namespace zelvix::test {

/// A fixture host with a persistence scanner over it: fake tools (none answers unless a test
/// queues output) and a validator whose verdicts the test sets per bundle.
class PersistenceFixture : public HostTreeFixture
{
public:
    explicit PersistenceFixture(const QString& homeFolder = QStringLiteral("home"))
        : HostTreeFixture(homeFolder), m_appleRoot(TestIdentity::makeRoot(QStringLiteral("Apple Root CA"))),
          m_developerRoot(TestIdentity::makeRoot(QStringLiteral("Test Developer Root"))),
          validator(facts, platform::TrustAnchors::fromDer({m_appleRoot.der(), m_developerRoot.der()}),
                    hostPaths()),
          scanner(hostPaths(), runner, validator)
    {
    }

    /// Gives the file or bundle at the logical path a signature the validator judges `status`.
    /// `unsigned_` leaves it without facts.
    void sign(const QString& path, CodeSignStatus status)
    {
        platform::SigningFacts f;
        f.codeCreated = f.informationRead = true;
        f.validityResult = platform::SigningFacts::kValid;
        f.flags = 0;
        switch (status) {
        case CodeSignStatus::appleSystem:
            chain(f, m_appleRoot, QStringLiteral("Apple Root CA"), QStringLiteral("Software Signing"));
            break;
        case CodeSignStatus::developerIDNotarized:
            chain(f, m_developerRoot, QStringLiteral("Test Developer Root"),
                  QStringLiteral("Developer ID Application: Test (ABCDE12345)"));
            f.hasTimestamp = true;
            break;
        case CodeSignStatus::developerIDUnnotarized:
            chain(f, m_developerRoot, QStringLiteral("Test Developer Root"),
                  QStringLiteral("Developer ID Application: Test (ABCDE12345)"));
            break;
        case CodeSignStatus::adHoc:
            f.flags = platform::SigningFacts::kAdHocFlag;
            break;
        case CodeSignStatus::invalidSignature:
            f.flags = platform::SigningFacts::kAdHocFlag;
            f.validityResult = platform::SigningFacts::kSignatureInvalid;
            break;
        case CodeSignStatus::selfSigned:
            f.certificateNames = {QStringLiteral("My Own CA")};
            break;
        case CodeSignStatus::appStore:
        case CodeSignStatus::unsigned_:
            return;
        }
        facts.set(host(path), f);
    }

    /// Queues what `tool` (a logical path) prints on its next run.
    void toolPrints(const QString& tool, const QByteArray& output)
    {
        runner.enqueue(host(tool), platform::FakeToolRunner::exited(0, output));
    }

    /// The command lines run so far, with the Part's logical tool paths.
    std::vector<QStringList> commandLines() const
    {
        std::vector<QStringList> lines = runner.commandLines();
        for (QStringList& line : lines) {
            if (!line.isEmpty() && line.first().startsWith(systemRoot()))
                line.first().remove(0, systemRoot().size());
        }
        return lines;
    }

    platform::FakeSigningFactsSource facts;
    platform::FakeToolRunner runner;

private:
    // A leaf under one of the anchors; the root's name is part of the chain's names.
    static void chain(platform::SigningFacts& f, const TestIdentity& root, const QString& rootName,
                      const QString& leafName)
    {
        const TestIdentity leaf = TestIdentity::issue(root, leafName, false);
        f.certificates = {leaf.der(), root.der()};
        f.certificateNames = {leafName, rootName};
    }

    TestIdentity m_appleRoot;
    TestIdentity m_developerRoot;

public:
    CodeSignValidator validator;
    PersistenceScanner scanner;
};

/// Files as a fixture host has them; nothing is signed and no rule of the signature engine is
/// asked.
class FixtureFiles final : public GuardFileVerdicts
{
public:
    explicit FixtureFiles(const HostTreeFixture& fx) : m_fx(fx) {}
    CodeSigningReport validate(const QUrl&) override { return CodeSigningReport::unsignedDefault(); }
    std::optional<DetectionResult> evaluate(const QUrl&) override { return std::nullopt; }
    std::optional<QString> sha256(const QUrl&) override { return std::nullopt; }
    std::optional<QString> md5(const QUrl&) override { return std::nullopt; }
    bool exists(const QUrl& url) override { return QFileInfo::exists(m_fx.host(url.path())); }
    qint64 size(const QUrl&) override { return 0; }
    bool canMove(const QUrl&) override { return true; }

private:
    const HostTreeFixture& m_fx;
};

/// An XML property list around `body` (the top-level value's XML).
inline QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://127.0.0.1/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

/// The items' ids, in order.
inline QStringList idsOf(const QList<PersistenceScanItem>& items)
{
    QStringList ids;
    for (const auto& item : items)
        ids << item.id;
    return ids;
}

/// The first item with the id, or null.
inline const PersistenceScanItem* itemWithId(const QList<PersistenceScanItem>& items, const QString& id)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

// The reasons this system's start-up places give, as the user reads them.
inline const QString kOrphan =
    QStringLiteral("Osierocony wpis persystencji: wskazany plik binarny nie istnieje na dysku.");
inline const QString kHidden =
    QStringLiteral("Plik wykonywalny ukryty w niewidocznym katalogu (rozpoczynającym się od kropki).");
inline const QString kPiped =
    QStringLiteral("Wykryto polecenie pobierania i natychmiastowego wykonania skryptu (curl | sh).");
inline QString temporary(const QString& program)
{
    return QStringLiteral("Plik wykonywalny uruchamiany z tymczasowego katalogu systemowego (") + program +
           QStringLiteral(").");
}
inline QString cronKeyword(const QString& line)
{
    return QStringLiteral("Zadanie cron wykonuje interpreter lub pobiera dane z sieci: ") + line;
}

inline QUrl url(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

} // namespace zelvix::test
