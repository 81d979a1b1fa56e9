// A stand-in top-level window for the window tests.
//   kv_test_window INSTANCE CLASS TITLE [--iconic] [--wm-name-only]
// Sets WM_CLASS, _NET_WM_NAME (UTF-8) and WM_NAME (Latin-1), maps the window (or, with
// --iconic, leaves it unmapped in WM_STATE Iconic as a manager would after minimising),
// prints its id and runs until standard input closes, WM_DELETE_WINDOW arrives or
// SIGTERM. --wm-name-only leaves out _NET_WM_NAME.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// Interns the atom, creating it if it is new. The length is cast because the request's name length
// is 16-bit. XCB_NONE is returned when there is no reply.
xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_NONE;
    std::free(r);
    return atom;
}

// UTF-8 to Latin-1 (what WM_NAME of type STRING holds); other characters become '?'.
std::string Latin1(const std::string &utf8)
{
    std::string out;
    // Two-byte UTF-8 sequences are decoded and kept when the code point is below 0x100; e.g. "ç"
    // is C3 A7, giving (0x03 << 6) | 0x27 = 0xE7. Any other non-ASCII lead byte, including a
    // two-byte lead at the very end, becomes a single '?'. The continuation bytes that follow it
    // are skipped.
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            out += cp < 0x100 ? static_cast<char>(cp) : '?';
        } else {
            out += '?';
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

// Replaces the whole property with 8-bit data. The length is the byte count, so embedded NULs such
// as those in WM_CLASS are written too.
void SetText(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string &text)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<uint32_t>(text.size()),
                        text.data());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    // Options after TITLE are matched exactly, in any order. Unknown ones are ignored.
    bool iconic = false, wmNameOnly = false;
    for (int i = 4; i < argc; ++i) {
        iconic |= std::strcmp(argv[i], "--iconic") == 0;
        wmNameOnly |= std::strcmp(argv[i], "--wm-name-only") == 0;
    }
    int screenNumber = 0;
    // xcb_connect reports the screen number taken from the display name. The iterator is then
    // advanced to that screen, stopping early if the setup lists fewer.
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 3;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    xcb_screen_t *screen = it.data;

    const xcb_window_t w = xcb_generate_id(c);
    // The values must follow the bit order of the mask given below: background pixel first, then
    // the event mask.
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

    // WM_CLASS is INSTANCE followed by CLASS, each ending in NUL.
    std::string wmClass = std::string(argv[1]) + '\0' + argv[2] + '\0';
    SetText(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
    // WM_NAME is written in every mode, as Latin-1. --wm-name-only leaves the window with this as
    // its only title.
    SetText(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, Latin1(argv[3]));
    if (!wmNameOnly)
        SetText(c, w, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), argv[3]);
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS"), deleteWindow = Atom(c, "WM_DELETE_WINDOW");
    // Listing WM_DELETE_WINDOW in WM_PROTOCOLS lets a client ask the window to close with a client
    // message; the loop below then exits with 0.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    // With --iconic the window is never mapped. The helper writes WM_STATE itself (state, then
    // icon window) and _NET_WM_STATE_HIDDEN, so readers see what a minimised window would show.
    if (iconic) {
        const xcb_atom_t wmState = Atom(c, "WM_STATE");
        const uint32_t state[2] = {3, XCB_NONE}; // IconicState
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, wmState, wmState, 32, 2, state);
        const xcb_atom_t hidden = Atom(c, "_NET_WM_STATE_HIDDEN");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &hidden);
    } else {
        xcb_map_window(c, w);
    }
    // A round trip, so the window exists (and is mapped) before anyone hears of it.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // The id is printed in decimal on its own line and flushed at once, since a test reading a
    // pipe would otherwise wait for the buffer.
    std::printf("%u\n", w);
    std::fflush(stdout);

    // Watches the X socket and standard input together. Each turn first drains events xcb already
    // holds, because poll cannot report data that was read into xcb's buffer.
    pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            // The top bit of response_type marks an event sent by another client; it is masked off
            // so such a client message still matches. Only data32[0] is compared with
            // WM_DELETE_WINDOW.
            const bool close = (e->response_type & 0x7F) == XCB_CLIENT_MESSAGE &&
                               reinterpret_cast<xcb_client_message_event_t *>(e)->data.data32[0] == deleteWindow;
            std::free(e);
            if (close)
                return 0;
        }
        if (xcb_connection_has_error(c))
            return 4;
        // A failed poll, such as one interrupted by a signal, just starts the turn again.
        if (poll(fds, 2, -1) < 0)
            continue;
        // POLLHUP is accepted alongside POLLIN because a closed pipe may report only a hangup.
        // Input is read and discarded. End of file or a read error leaves the loop and
        // disconnects.
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buffer[64];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                break;
        }
    }
    xcb_disconnect(c);
    return 0;
}
