#pragma once

#include "TestCertificates.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zelvix::test {

/// Flat installer packages (xar archives) and their payloads, made in memory for tests.
namespace XarBuilder {

/// A gzip-compressed cpio archive (libarchive) with one entry per path: paths ending in "/"
/// (the "/" dropped) and "." are folders, the others small files.
QByteArray gzipCpio(const QStringList& paths);

/// A gzip-compressed cpio archive whose `zeroPath` entry holds `zeroBytes` zeros, between
/// the small files `before` and `after`.
QByteArray gzipCpioWithZeros(const QStringList& before, const QString& zeroPath, qint64 zeroBytes,
                             const QStringList& after);

/// A xar archive written by libarchive holding `members` (path, bytes); folders named in a
/// member's path are added first. It carries no signature.
QByteArray xarWithMembers(const QList<QPair<QString, QByteArray>>& members);

/// A xar archive made by hand: the 28-byte header, `tocXml` compressed with zlib, and the
/// heap. Offsets in the table are the caller's.
QByteArray xarFromToc(const QByteArray& tocXml, const QByteArray& heap);

/// A xar whose table of contents lists `fileCount` small files (about 80 bytes of XML each),
/// compressed as it is written, so the table itself is never held whole; its heap is empty.
/// `declaredLength`, when not -1, replaces the table's true length in the header.
QByteArray xarWithManyFiles(qint64 fileCount, qint64 declaredLength = -1);

/// A xar whose table carries a SHA-1 checksum at heap offset 0 and an RSA signature of
/// that checksum by `signer` at offset 20, with `chain` (DER, signer first) as
/// `<X509Certificate>` elements. `certificateTexts` replaces the certificates' base64 texts
/// when not empty.
QByteArray signedXar(const TestIdentity& signer, const QList<QByteArray>& chain,
                     const QStringList& certificateTexts = {});

/// Where the signature starts in a `signedXar` file (heap start + 20).
qsizetype signatureOffset(const QByteArray& xar);

} // namespace XarBuilder

} // namespace zelvix::test
