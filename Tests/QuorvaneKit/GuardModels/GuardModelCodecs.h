#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <vector>

namespace zelvix::test {

/// One coded security-model type as the tests drive it: decode, then encode again.
/// Both functions throw `GuardModelDecodingError` for input the decoder refuses.
struct GuardModelCodec
{
    QString name;
    /// Bytes in, the record's own encoding of what it read out.
    std::function<QByteArray(const QByteArray&)> reencode;
    /// The same from an already parsed value.
    std::function<QByteArray(const QJsonValue&)> reencodeValue;
};

/// Every coded record type; "QuarantineRecord" reads and writes the vault's metadata file form.
const std::vector<GuardModelCodec>& guardModelCodecs();
const GuardModelCodec& guardModelCodec(const QString& name);

/// A golden file under Tests/Fixtures/GuardModels.
QByteArray guardFixture(const QString& fileName);

/// A golden file and the codec that reads it.
struct GuardGolden
{
    QString fileName;
    QString codecName;
};
const std::vector<GuardGolden>& guardGoldens();

} // namespace zelvix::test
