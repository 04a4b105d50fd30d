#pragma once

#include "BlockedHostsState.h"

#include <QTemporaryDir>

#include <memory>

namespace zelvix {

class PrivacyHubSampleController;
class PrivilegedOperations;

/// What the screenshot run shows in the hub's network group and process tree: a machine with
/// a few connections (one suspicious), a hosts file changed by malware, a tree of processes
/// with two anomalies; and a blocked-hosts list read from a fixture system (a hosts file with
/// two block lines, an address record of this boot) whose changes as root run nothing.
namespace NetworkHubScreenshotSamples {

void fill(PrivacyHubSampleController& controller);

/// The fixture system of the blocked-hosts list; kept for the whole run.
class BlockerFixture
{
public:
    BlockerFixture();
    ~BlockerFixture();
    HostBlockerConfiguration* configuration() const { return m_configuration.get(); }

private:
    QTemporaryDir m_root;
    std::unique_ptr<PrivilegedOperations> m_privileged;
    std::unique_ptr<HostBlockerConfiguration> m_configuration;
};

} // namespace NetworkHubScreenshotSamples

} // namespace zelvix
