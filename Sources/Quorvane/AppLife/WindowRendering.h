#pragma once

namespace zelvix::WindowRendering {

/// Chooses how the application's windows are drawn; call in main before the first window.
///
/// The windows are drawn by Qt Quick's software renderer unless the user chose a backend
/// (`QT_QUICK_BACKEND`, `QSG_RHI_BACKEND`). The dashboard stays open for minutes while its
/// figures glide a little every few seconds: the software renderer repaints only the region
/// that changed, where the OpenGL path redraws and swaps the whole window each frame (on a
/// machine without a GPU driver, that is Mesa's llvmpipe at several times the processor time),
/// and it loads no GL driver, which the window would otherwise keep in memory after closing.
/// The screens use no shader effects, so nothing draws differently.
///
/// Animation frames are also spaced apart (`QT_QPA_UPDATE_IDLE_TIME`, unless set): the
/// platform's default of 5 ms lets a glide draw well over a hundred frames a second that no
/// display shows. The software renderer paints each frame on the processor, so it waits 33 ms
/// (about 30 frames a second: a figure gliding to its next value looks the same in a window
/// this size, at half the cost of the dashboard's glides); a GPU backend waits 16 ms.
void apply();

} // namespace zelvix::WindowRendering
