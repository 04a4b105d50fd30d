#pragma once

namespace zelvix::test {

/// What every GUI test program's main does: private user folders, loopback-only network,
/// the crypto library loaded, the offscreen platform unless another is set, one
/// QApplication, then every test. A program that must prepare something before the
/// application exists has a main of its own that calls this afterwards.
int runGuiTests(int argc, char** argv);

} // namespace zelvix::test
