// Test helper: one top-level X11 window with a given class and title, kept until the
// helper is killed or the X connection ends.
//   kv_files_window CLASS TITLE
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

namespace {
// Interns the atom with only_if_exists set to 0, so the server creates it when it is new. A failed
// reply gives XCB_NONE. The reply is allocated by xcb and must be released with free.
xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_NONE;
    free(r);
    return atom;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 3;
    // Always uses the first screen of the setup, whatever screen the display name asks for.
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    // WM_CLASS holds two NUL-terminated strings, instance and class, and both are the CLASS
    // argument here. size() counts both terminators.
    const std::string classe = std::string(argv[1]) + '\0' + argv[1] + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, classe.size(),
                        classe.data());
    // The title goes to _NET_WM_NAME as raw UTF-8 bytes, without a terminator.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 8,
                        std::strlen(argv[2]), argv[2]);
    xcb_map_window(c, w);
    xcb_flush(c);
    // Events are read only to keep the connection served and are thrown away. A null event means
    // the connection broke, which ends the helper.
    while (xcb_generic_event_t *e = xcb_wait_for_event(c))
        free(e);
    xcb_disconnect(c);
    return 0;
}
