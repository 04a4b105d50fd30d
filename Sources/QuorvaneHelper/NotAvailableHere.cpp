#include "NotAvailableHere.h"

#include "AddressBlockTable.h"
#include "GuardPhrase.h"
#include "HelperService.h"

namespace zelvix::NotAvailableHere {

QString missingTool(const HelperHost& host, HelperProtocol::Method method)
{
    using Method = HelperProtocol::Method;
    QString tool;
    switch (method) {
    case Method::reindexVolume:
        tool = HelperService::mdutilTool;
        break;
    case Method::setBlockedAddresses:
        tool = AddressBlockTable::nftTool;
        break;
    default:
        return {};
    }
    return host.hasTool(tool) ? QString() : tool;
}

bool lacks(const HelperHost& host, HelperProtocol::Method method)
{
    return !missingTool(host, method).isEmpty();
}

GuardSentence sentence()
{
    // The kit's sentence for a facility this system does not have.
    return GuardSentence::of(GuardPhraseKind::hardeningNoAdviceHere);
}

OperationOutcome answer()
{
    return OperationOutcome::failed(sentence());
}

} // namespace zelvix::NotAvailableHere
