#pragma once

#include "HelperProtocol.h"
#include "HelperResponse.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix {

/// The daemon run once, for a machine where it is not installed as a service: pkexec starts
/// the installed executable with one request's polkit action as its only argument
/// ("com.zelvix.helper com.zelvix.helper.remove-item"), so polkit asks exactly what it
/// would ask the service for that request (the policy names the executable and the argument
/// for each action). The request comes on standard input in the wire form, the one answer
/// goes to standard output, then the process ends.
namespace HelperOneShot {

/// Whether `argument` names an action of `HelperActions`, i.e. asks for the one-shot mode.
bool isAction(const QString& argument);

/// The answer to `input` when its request belongs to `action`: a request of another action
/// (or the version query) is refused with the daemon's refusal and nothing is done, since
/// polkit authorised `action` only. Empty for input that is no well-formed request.
std::optional<HelperResponse> serve(HelperProtocol& service, const QString& action, const QByteArray& input);

} // namespace HelperOneShot

} // namespace zelvix
