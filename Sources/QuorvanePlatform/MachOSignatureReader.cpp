#include "MachOSignatureReader.h"

#include "CodeSignatureCms_p.h"
#include "CodeSignatureHasher_p.h"
#include "PropertyList.h"

#include <QtEndian>

#include <vector>

namespace zelvix::platform::MachOSignatureReader {
namespace {

using detail::CodeSignatureHasher;

constexpr std::uint32_t kMachMagic32 = 0xFEEDFACE;
constexpr std::uint32_t kMachMagic64 = 0xFEEDFACF;
constexpr std::uint32_t kFatMagic = 0xCAFEBABE;
constexpr std::uint32_t kFatMagic64 = 0xCAFEBABF;
constexpr std::uint32_t kLoadCodeSignature = 0x1D;

constexpr std::uint32_t kSuperBlobMagic = 0xFADE0CC0;
constexpr std::uint32_t kCodeDirectoryMagic = 0xFADE0C02;
constexpr std::uint32_t kEntitlementsMagic = 0xFADE7171;
constexpr std::uint32_t kCmsWrapperMagic = 0xFADE0B01;

constexpr std::uint32_t kSlotCodeDirectory = 0;
constexpr std::uint32_t kSlotInfoPlist = 1;
constexpr std::uint32_t kSlotRequirements = 2;
constexpr std::uint32_t kSlotEntitlements = 5;
constexpr std::uint32_t kSlotDerEntitlements = 7;
constexpr std::uint32_t kSlotAlternateFirst = 0x1000;
constexpr std::uint32_t kSlotAlternateLast = 0x1004;
constexpr std::uint32_t kSlotCms = 0x10000;

constexpr std::uint8_t kHashSha256 = 2;
constexpr qsizetype kCdHashBytes = 20;
constexpr std::int64_t kPageReadBytes = 1 << 20;

std::uint32_t be32(QByteArrayView bytes, std::int64_t offset)
{
    return qFromBigEndian<std::uint32_t>(bytes.data() + offset);
}

/// The blobs of a SuperBlob, each as its whole bytes (magic and length included).
struct SuperBlob
{
    std::vector<std::pair<std::uint32_t, QByteArray>> blobs;

    const QByteArray* blob(std::uint32_t slot) const
    {
        for (const auto& [type, bytes] : blobs) {
            if (type == slot)
                return &bytes;
        }
        return nullptr;
    }
};

std::optional<SuperBlob> parseSuperBlob(const QByteArray& bytes)
{
    if (bytes.size() < 12 || be32(bytes, 0) != kSuperBlobMagic)
        return std::nullopt;
    const std::int64_t length = be32(bytes, 4);
    const std::int64_t count = be32(bytes, 8);
    if (length > bytes.size() || 12 + count * 8 > length)
        return std::nullopt;
    SuperBlob super;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint32_t type = be32(bytes, 12 + i * 8);
        const std::int64_t offset = be32(bytes, 16 + i * 8);
        if (offset + 8 > length)
            return std::nullopt;
        const std::int64_t blobLength = be32(bytes, offset + 4);
        if (blobLength < 8 || offset + blobLength > length)
            return std::nullopt;
        super.blobs.emplace_back(type, bytes.mid(qsizetype(offset), qsizetype(blobLength)));
    }
    return super;
}

/// The fields of a CodeDirectory that the checks use.
struct CodeDirectory
{
    QByteArray bytes;
    std::uint32_t version = 0;
    std::uint32_t flags = 0;
    std::uint32_t hashOffset = 0;
    std::uint32_t specialSlots = 0;
    std::uint32_t codeSlots = 0;
    std::uint64_t codeLimit = 0;
    std::uint8_t hashSize = 0;
    std::uint8_t hashType = 0;
    std::uint8_t pageSizeLog2 = 0;
    std::optional<QString> teamIdentifier;

    QByteArrayView slotHash(std::int64_t slot) const
    {
        return QByteArrayView(bytes).sliced(qsizetype(std::int64_t(hashOffset) + slot * hashSize), hashSize);
    }
};

std::optional<CodeDirectory> parseCodeDirectory(const QByteArray& bytes)
{
    if (bytes.size() < 44 || be32(bytes, 0) != kCodeDirectoryMagic)
        return std::nullopt;
    CodeDirectory cd;
    cd.bytes = bytes;
    cd.version = be32(bytes, 8);
    cd.flags = be32(bytes, 12);
    cd.hashOffset = be32(bytes, 16);
    cd.specialSlots = be32(bytes, 24);
    cd.codeSlots = be32(bytes, 28);
    cd.codeLimit = be32(bytes, 32);
    cd.hashSize = std::uint8_t(bytes[36]);
    cd.hashType = std::uint8_t(bytes[37]);
    cd.pageSizeLog2 = std::uint8_t(bytes[39]);
    if (cd.version >= 0x20300 && bytes.size() >= 64) {
        const std::uint64_t limit64 = qFromBigEndian<std::uint64_t>(bytes.constData() + 56);
        if (limit64 != 0)
            cd.codeLimit = limit64;
    }
    if (cd.version >= 0x20200 && bytes.size() >= 52) {
        const std::uint32_t teamOffset = be32(bytes, 48);
        if (teamOffset != 0 && teamOffset < std::uint32_t(bytes.size())) {
            const qsizetype end = bytes.indexOf('\0', qsizetype(teamOffset));
            if (end < 0)
                return std::nullopt;
            cd.teamIdentifier =
                QString::fromUtf8(bytes.mid(qsizetype(teamOffset), end - qsizetype(teamOffset)));
        }
    }
    const std::int64_t hashesStart =
        std::int64_t(cd.hashOffset) - std::int64_t(cd.specialSlots) * cd.hashSize;
    const std::int64_t hashesEnd = std::int64_t(cd.hashOffset) + std::int64_t(cd.codeSlots) * cd.hashSize;
    if (cd.hashSize == 0 || hashesStart < 0 || hashesEnd > bytes.size())
        return std::nullopt;
    if (cd.pageSizeLog2 >= 32)
        return std::nullopt;
    return cd;
}

bool isZero(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

// One sealed special slot against the bytes it seals (absent: must be sealed as absent).
bool slotMatches(const CodeDirectory& cd, CodeSignatureHasher& hasher, std::uint32_t slot,
                 const QByteArray* sealed)
{
    if (slot > cd.specialSlots)
        return true;
    const QByteArrayView expected = cd.slotHash(-std::int64_t(slot));
    if (!sealed)
        return isZero(expected);
    return hasher.hash(*sealed).startsWith(expected);
}

// Hashes the code in reads of at most 1 MiB whatever the page size claims, so a lying
// directory (one page for the whole file) costs no more memory than a real one.
bool codePagesMatch(const CodeDirectory& cd, CodeSignatureHasher& hasher, const ByteSource& image)
{
    if (cd.codeLimit > std::uint64_t(image.size()))
        return false;
    const std::int64_t limit = std::int64_t(cd.codeLimit);
    const std::int64_t pageSize =
        cd.pageSizeLog2 == 0 ? std::max<std::int64_t>(limit, 1) : std::int64_t(1) << cd.pageSizeLog2;
    if ((limit + pageSize - 1) / pageSize != std::int64_t(cd.codeSlots))
        return false;
    std::int64_t page = 0;
    std::int64_t filled = 0;
    hasher.begin();
    for (std::int64_t position = 0; position < limit;) {
        const QByteArray chunk = image.read(position, std::min(kPageReadBytes, limit - position));
        if (chunk.isEmpty())
            return false;
        for (qsizetype at = 0; at < chunk.size();) {
            const qsizetype take = qsizetype(std::min<std::int64_t>(pageSize - filled, chunk.size() - at));
            hasher.update(QByteArrayView(chunk).sliced(at, take));
            at += take;
            filled += take;
            if (filled == pageSize || position + at == limit) {
                if (!hasher.finish().startsWith(cd.slotHash(page)))
                    return false;
                ++page;
                filled = 0;
                hasher.begin();
            }
        }
        position += chunk.size();
    }
    return true;
}

QMap<QString, QString> describedEntries(const PropertyListDictionary& dictionary)
{
    QMap<QString, QString> described;
    const QMap<QString, PropertyListValue> entries = dictionary.entries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        described.insert(it.key(), it.value().description());
    return described;
}

// The facts of one Mach-O image (a thin file or one fat slice).
SigningFacts readImage(const ByteSource& image, const std::optional<QByteArray>& infoPlist)
{
    SigningFacts facts;
    facts.codeCreated = facts.informationRead = true;
    facts.validityResult = SigningFacts::kUnsigned;

    const QByteArray header = image.read(0, 32);
    if (header.size() < 28)
        return facts;
    const std::uint32_t magic = qFromLittleEndian<std::uint32_t>(header.constData());
    const bool swapped = magic == qbswap(kMachMagic32) || magic == qbswap(kMachMagic64);
    const std::uint32_t native = swapped ? qbswap(magic) : magic;
    if (native != kMachMagic32 && native != kMachMagic64)
        return facts;
    auto field = [swapped](QByteArrayView bytes, std::int64_t offset) {
        const std::uint32_t value = qFromLittleEndian<std::uint32_t>(bytes.data() + offset);
        return swapped ? qbswap(value) : value;
    };
    const std::int64_t headerSize = native == kMachMagic64 ? 32 : 28;
    const std::uint32_t commandCount = field(header, 16);
    const std::int64_t commandBytes = std::min<std::int64_t>(field(header, 20), kMaxLoadCommandBytes);
    const QByteArray commands = image.read(headerSize, commandBytes);

    std::optional<std::pair<std::int64_t, std::int64_t>> signatureRange;
    std::int64_t offset = 0;
    for (std::uint32_t i = 0; i < commandCount && offset + 8 <= commands.size(); ++i) {
        const std::uint32_t cmd = field(commands, offset);
        const std::int64_t size = field(commands, offset + 4);
        if (size < 8 || offset + size > commands.size())
            break;
        if (cmd == kLoadCodeSignature && size >= 16) {
            signatureRange = {field(commands, offset + 8), field(commands, offset + 12)};
            break;
        }
        offset += size;
    }
    if (!signatureRange)
        return facts;

    // From here on a signature is claimed: whatever does not hold up makes it invalid.
    facts.validityResult = SigningFacts::kSignatureInvalid;
    const auto [dataOffset, dataSize] = *signatureRange;
    if (dataSize > kMaxSignatureBytes || dataOffset + dataSize > image.size())
        return facts;
    const std::optional<SuperBlob> super = parseSuperBlob(image.read(dataOffset, dataSize));
    if (!super)
        return facts;

    std::optional<CodeDirectory> primary, chosen;
    for (const auto& [type, bytes] : super->blobs) {
        if (type != kSlotCodeDirectory && (type < kSlotAlternateFirst || type > kSlotAlternateLast))
            continue;
        std::optional<CodeDirectory> cd = parseCodeDirectory(bytes);
        if (!cd)
            return facts;
        if (type == kSlotCodeDirectory)
            primary = cd;
        if (!chosen || (cd->hashType == kHashSha256 && chosen->hashType != kHashSha256))
            chosen = cd;
    }
    if (!primary || !chosen)
        return facts;

    std::optional<CodeSignatureHasher> hasher =
        CodeSignatureHasher::forType(chosen->hashType, chosen->hashSize);
    if (!hasher)
        return facts;
    facts.flags = chosen->flags;
    facts.teamIdentifier = chosen->teamIdentifier;
    facts.uniqueHash = hasher->hash(chosen->bytes).left(kCdHashBytes);

    if (const QByteArray* entitlements = super->blob(kSlotEntitlements);
        entitlements && be32(*entitlements, 0) == kEntitlementsMagic) {
        if (auto dictionary = PropertyList::parseDictionary(QByteArrayView(*entitlements).sliced(8)))
            facts.entitlements = describedEntries(*dictionary);
    }

    bool valid = true;
    if (const QByteArray* cmsBlob = super->blob(kSlotCms); cmsBlob && cmsBlob->size() > 8) {
        if (be32(*cmsBlob, 0) != kCmsWrapperMagic)
            return facts;
        const detail::CmsSignature cms =
            detail::readCmsSignature(QByteArrayView(*cmsBlob).sliced(8), primary->bytes);
        facts.certificates = cms.certificates;
        facts.certificateNames = cms.names;
        facts.hasTimestamp = cms.hasTimestamp;
        valid = cms.parsed && cms.verified;
    } else if (!facts.isAdHoc()) {
        valid = false; // a signature that claims an identity must carry one
    }

    // The resource seal (slot 3) is never checked, as resources are not validated.
    const QByteArray* sealedInfoPlist = infoPlist ? &*infoPlist : nullptr;
    valid = valid && (!infoPlist || slotMatches(*chosen, *hasher, kSlotInfoPlist, sealedInfoPlist)) &&
            slotMatches(*chosen, *hasher, kSlotRequirements, super->blob(kSlotRequirements)) &&
            slotMatches(*chosen, *hasher, kSlotEntitlements, super->blob(kSlotEntitlements)) &&
            slotMatches(*chosen, *hasher, kSlotDerEntitlements, super->blob(kSlotDerEntitlements)) &&
            codePagesMatch(*chosen, *hasher, image);
    if (valid)
        facts.validityResult = SigningFacts::kValid;
    return facts;
}

} // namespace

SigningFacts read(const ByteSource& source, const std::optional<QByteArray>& infoPlist)
{
    const QByteArray head = source.read(0, 8);
    const std::uint32_t magic = head.size() >= 8 ? be32(head, 0) : 0;
    if (magic != kFatMagic && magic != kFatMagic64)
        return readImage(source, infoPlist);

    // Java class files share the fat magic; their version numbers make an absurd count.
    const std::uint32_t count = be32(head, 4);
    if (count == 0 || count > std::uint32_t(kMaxFatSlices))
        return readImage(source, infoPlist);
    const std::int64_t recordSize = magic == kFatMagic64 ? 32 : 20;
    const QByteArray records = source.read(8, count * recordSize);
    SigningFacts first;
    int failure = SigningFacts::kValid;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int64_t offset = 0, size = 0;
        if (records.size() >= (i + 1) * recordSize) {
            const char* record = records.constData() + i * recordSize;
            if (magic == kFatMagic64) {
                offset = std::int64_t(
                    std::min<std::uint64_t>(qFromBigEndian<std::uint64_t>(record + 8), INT64_MAX / 2));
                size = std::int64_t(
                    std::min<std::uint64_t>(qFromBigEndian<std::uint64_t>(record + 16), INT64_MAX / 2));
            } else {
                offset = qFromBigEndian<std::uint32_t>(record + 8);
                size = qFromBigEndian<std::uint32_t>(record + 12);
            }
        }
        const ByteSourceWindow slice(source, offset, size);
        SigningFacts facts = slice.size() == size && size > 0 ? readImage(slice, infoPlist) : SigningFacts{};
        if (slice.size() != size || size == 0) {
            facts.codeCreated = facts.informationRead = true;
            facts.validityResult = SigningFacts::kSignatureInvalid;
        }
        if (i == 0)
            first = facts;
        if (failure == SigningFacts::kValid)
            failure = facts.validityResult;
    }
    first.validityResult = failure;
    return first;
}

} // namespace zelvix::platform::MachOSignatureReader
