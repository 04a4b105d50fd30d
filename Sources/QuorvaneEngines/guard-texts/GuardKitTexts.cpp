#include "guard-texts/GuardKitTexts.h"

#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTextsKeys.h"
#include "GuardPhrase.h"
#include "GuardSentence.h"
#include "texts/Text.h"

#include <QStringList>

namespace zelvix::GuardKitTexts {
namespace {

// A permission the kit named by its Polish label.
QString permissionName(const QString& label)
{
    for (TCCPermissionCategory category : TCCPermissionCategories::allCases)
        if (TCCPermissionCategories::displayName(category) == label)
            return GuardKindNames::of(category);
    return label;
}

// A signature verdict the kit named by its Polish label.
QString signatureName(const QString& label)
{
    for (CodeSignStatus status : CodeSignStatuses::allCases)
        if (CodeSignStatuses::displayName(status) == label)
            return GuardKindNames::of(status);
    return label;
}

// A device the kit named by its kind's Polish label; a camera's own name stays.
QString deviceName(const QString& label)
{
    for (PrivacyDeviceType device : {PrivacyDeviceType::microphone, PrivacyDeviceType::camera})
        if (PrivacyDeviceTypes::displayName(device) == label)
            return GuardKindNames::of(device);
    return label;
}

// "<name> (<indicator>)" as a ransomware finding names its file: the indicator by the tables' name.
QString ransomwareSubject(const QString& value)
{
    for (RansomwareIndicatorType type : RansomwareIndicatorTypes::allCases) {
        const QString tail =
            QStringLiteral(" (") + RansomwareIndicatorTypes::rawValue(type) + QLatin1Char(')');
        if (value.endsWith(tail))
            return value.chopped(tail.size()) + QStringLiteral(" (") + GuardKindNames::of(type) +
                   QLatin1Char(')');
    }
    return value;
}

// The values as the screens name them: the kit's own sentences quoted inside another (an
// installer's reason, a watch's process, a startup entry's name) worded too, and the kit's kinds
// by the tables' names.
QStringList shownValues(const GuardSentence& sentence)
{
    QStringList values;
    for (const GuardSentence& value : sentence.values)
        values << (value.isPhrase() ? worded(value) : value.text);
    switch (*sentence.kind) {
    case GuardPhraseKind::titleUntrustedPermissionApp:
    case GuardPhraseKind::resetForAllPrograms:
    case GuardPhraseKind::resetForProgram:
    case GuardPhraseKind::resetFailed:
    case GuardPhraseKind::reasonGrantOrphaned:
    case GuardPhraseKind::reasonGrantUntrustedApp:
    case GuardPhraseKind::reasonGrantHighUntrusted:
    case GuardPhraseKind::reasonGrantTemporaryFolder:
        values[0] = permissionName(values[0]);
        break;
    case GuardPhraseKind::titleLibraryThreat:
        // A stored sentence need not hold one of the kit's kinds: another value stays as it is.
        if (const auto category = DylibThreatCategories::fromRawValue(values[0]))
            values[0] = GuardKindNames::of(*category);
        break;
    case GuardPhraseKind::titleSystemExtensionThreat:
        if (const auto extensionKind = SystemExtensionKinds::fromRawValue(values[0]))
            values[0] = GuardKindNames::of(*extensionKind);
        break;
    case GuardPhraseKind::titleRansomwareAlarm:
        values[0] = ransomwareSubject(values[0]);
        break;
    case GuardPhraseKind::reasonTamperedSignature:
    case GuardPhraseKind::reasonKextUntrustedCertificate:
    case GuardPhraseKind::reasonVolumeUnsignedApp:
    case GuardPhraseKind::reasonHelperUntrustedCertificate:
        values[0] = signatureName(values[0]);
        break;
    case GuardPhraseKind::reasonEmbeddedLoginItemUntrusted:
        values[0] = signatureName(values[0]);
        break;
    case GuardPhraseKind::baselineSignatureChanged:
        values[0] = signatureName(values[0]);
        values[1] = signatureName(values[1]);
        break;
    case GuardPhraseKind::alertDeviceTitle:
        values[0] = deviceName(values[0]);
        break;
    case GuardPhraseKind::alertDeviceMessage:
        values[1] = deviceName(values[1]);
        break;
    default:
        break;
    }
    return values;
}

} // namespace

QString worded(const GuardSentence& sentence)
{
    if (!sentence.isPhrase())
        return sentence.text;
    std::vector<TextArgument> arguments;
    for (const QString& value : shownValues(sentence))
        arguments.emplace_back(value);
    return t(keyOf(*sentence.kind), arguments);
}

QStringList worded(const QList<GuardSentence>& sentences)
{
    QStringList made;
    for (const GuardSentence& sentence : sentences)
        made << worded(sentence);
    return made;
}

QString baselineSummary(const BaselineDiffReport& report)
{
    if (!report.hasChanges())
        return t("guardBaselineSummaryUnchanged"_key);
    QStringList parts;
    if (!report.addedItems.isEmpty())
        parts << t("guardBaselineSummaryAdded"_key, report.addedItems.size());
    if (!report.modifiedItems.isEmpty())
        parts << t("guardBaselineSummaryModified"_key, report.modifiedItems.size());
    if (!report.removedItems.isEmpty())
        parts << t("guardBaselineSummaryRemoved"_key, report.removedItems.size());
    return parts.join(QStringLiteral(", "));
}

} // namespace zelvix::GuardKitTexts
