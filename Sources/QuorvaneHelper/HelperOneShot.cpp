#include "HelperOneShot.h"

#include "HelperActions.h"
#include "HelperConnectionHandler.h"
#include "HelperRequest.h"

namespace zelvix::HelperOneShot {

bool isAction(const QString& argument)
{
    for (size_t i = 0; i < HelperProtocol::methodCount; ++i)
        if (HelperActions::forMethod(HelperProtocol::Method(i)) == argument)
            return true;
    return false;
}

std::optional<HelperResponse> serve(HelperProtocol& service, const QString& action, const QByteArray& input)
{
    QByteArray packet = input;
    if (packet.endsWith('\n'))
        packet.chop(1);
    const auto request = HelperRequest::decode(packet);
    if (!request)
        return std::nullopt;
    if (HelperActions::forMethod(request->method) != action)
        return HelperResponse::answering(*request, false, HelperConnectionHandler::notAuthorized);
    return HelperConnectionHandler::answer(service, *request);
}

} // namespace zelvix::HelperOneShot
