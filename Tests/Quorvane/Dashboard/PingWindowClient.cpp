// A small program for the window-manager ping tests: it maps one top-level window that names
// its process (_NET_WM_PID) and takes _NET_WM_PING in its WM_PROTOCOLS, prints the window's
// id, and then either answers pings from its event loop as toolkits do ("answer",
// "answer-structure") or never reads its events again, as an application whose main loop is
// stuck ("block"). It runs until it is ended.
#include "XcbTestAtoms.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using zelvix::test::internAtom;

int main(int argc, char** argv)
{
    // "answer" sends the answer with the substructure masks EWMH names, as GTK does;
    // "answer-structure" with StructureNotify and SubstructureRedirect, as Qt does.
    const char* mode = argc == 2 ? argv[1] : "";
    const bool answersQtStyle = std::strcmp(mode, "answer-structure") == 0;
    const bool answers = answersQtStyle || std::strcmp(mode, "answer") == 0;
    const bool blocks = std::strcmp(mode, "block") == 0;
    if (!answers && !blocks) {
        std::fprintf(stderr, "usage: %s answer|answer-structure|block\n", argv[0]);
        return 64;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    xcb_screen_t* screen = screens.data;

    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 120, 80, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const uint32_t pid = uint32_t(::getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, internAtom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                        1, &pid);
    const char windowClass[] = "pingclient\0PingClient";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof windowClass, windowClass);
    const xcb_atom_t protocols = internAtom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = internAtom(c, "_NET_WM_PING");
    const xcb_atom_t offered[] = {internAtom(c, "WM_DELETE_WINDOW"), ping};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 2, offered);
    xcb_map_window(c, window);
    // Everything above is done once the server answered a later request.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("%u\n", window);
    std::fflush(stdout);

    if (blocks) {
        for (;;)
            ::pause();
    }
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == protocols && message->data.data32[0] == ping && message->window == window) {
                // As the toolkits do: the same message, sent on to the root window.
                xcb_client_message_event_t reply = *message;
                reply.response_type = XCB_CLIENT_MESSAGE;
                reply.window = screen->root;
                const uint32_t mask =
                    (answersQtStyle ? XCB_EVENT_MASK_STRUCTURE_NOTIFY : XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY) |
                    XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
                xcb_send_event(c, 0, screen->root, mask, reinterpret_cast<const char*>(&reply));
                xcb_flush(c);
            }
        }
        std::free(event);
    }
    return 0;
}
