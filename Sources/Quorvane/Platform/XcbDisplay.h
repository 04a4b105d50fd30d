#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace zelvix::xcb {

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
/// A reply of the X server, freed with the pointer.
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

/// One connection of our own to an X display and the root window of the screen it names.
/// Closed with the object. Use on one thread at a time.
class Display
{
public:
    /// `display` as in $DISPLAY; empty for $DISPLAY itself.
    explicit Display(const QByteArray& display);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// False when there is no display to reach, or the connection broke since.
    bool isOpen() const;
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    /// The atom of `name`, or XCB_ATOM_NONE when nobody on the display ever named it.
    xcb_atom_t existingAtom(const char* name) const;

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

} // namespace zelvix::xcb
