/*
 * Implements the window-test helpers. TestWindow runs kv_test_window as a child and reads the
 * window id it prints. StateOf and the manager checks each open a short-lived xcb connection on
 * the current DISPLAY. ManagedDisplay starts a private Xvfb with openbox and points DISPLAY at it.
 * Waiting is by polling: WaitUntil repeats a check every 20 ms until a deadline. Because StateOf
 * connects anew on every call, each check follows whatever DISPLAY is at that moment.
 */
#include "x11_test_support.h"

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

const std::string kWindowProgram = std::string(KV_TEST_HELPERS_DIR) + "/kv_test_window";

// only_if_exists is 0, so the atom is created when it is missing; XCB_NONE comes back only when
// there is no reply. xcb allocates the reply with malloc, so free releases it, and free(nullptr)
// does nothing.
xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    auto *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_NONE;
    std::free(r);
    return atom;
}

// Returns true as soon as check() holds and false once limit has passed. check always runs at
// least once, even with a zero limit.
template <typename Check>
bool WaitUntil(Check check, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!check()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Looks only in these three fixed folders, not along PATH.
bool Executable(const std::string &name)
{
    for (const char *folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (access((std::string(folder) + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Same search as Executable, but returns the first matching full path, or the bare name when none
// matches.
std::string FullPath(const std::string &name)
{
    for (const char *folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (access((std::string(folder) + name).c_str(), X_OK) == 0)
            return std::string(folder) + name;
    return name;
}

// A manager is up once its check window names itself on the root.
bool ManagerRunning()
{
    // xcb_connect always returns an object, so it is disconnected even after an error.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    bool running = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
        auto *p = xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        // The property must hold exactly one window id, 4 bytes in 32-bit format; no value means
        // no manager has named itself yet.
        running = p && xcb_get_property_value_length(p) == 4;
        std::free(p);
    }
    xcb_disconnect(c);
    return running;
}

// The manager names itself before its event loop runs, and a window mapped in between
// may never be taken on. Ready means a probe window got managed.
bool ManagerTakesWindows()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    bool managed = false;
    // Runs up to 20 rounds of unmap and map, each waiting up to a second for WM_STATE normal. A
    // manager that missed one map gets another, for about 20 s in all.
    for (int attempt = 0; attempt < 20 && !managed; ++attempt) {
        xcb_unmap_window(c, probe);
        xcb_map_window(c, probe);
        xcb_flush(c);
        managed = WaitUntil([&] { return StateOf(probe).wmState == 1; }, std::chrono::seconds(1));
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    xcb_disconnect(c);
    return managed;
}

} // namespace

TestWindow::TestWindow(const std::string &instance, const std::string &windowClass, const std::string &title,
                       std::vector<std::string> options)
{
    // The helper receives instance, class and title, then the options. Its first output line is
    // the window id in decimal.
    std::vector<std::string> args{instance, windowClass, title};
    args.insert(args.end(), options.begin(), options.end());
    FProcess = std::make_unique<ChildProcess>(kWindowProgram, args);
    const std::string line = FProcess->ReadLine();
    // An empty line means no id came, and it leaves FHandle at 0, which the tests treat as
    // failure.
    FHandle = line.empty() ? 0 : static_cast<platform::WindowHandle>(std::strtoul(line.c_str(), nullptr, 10));
}

// The pid separates processes and the static counter separates calls within one process: pid 4242
// gives KVFoco-4242-1, then KVFoco-4242-2.
std::string Unique(const std::string &base)
{
    static int counter = 0;
    return base + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

DisplayVariable::DisplayVariable(const char *value)
{
    // Saves whether DISPLAY was set, and its value, so the destructor can put back exactly that
    // state, including unset.
    const char *old = std::getenv("DISPLAY");
    FHad = old != nullptr;
    if (old)
        FOld = old;
    if (value)
        setenv("DISPLAY", value, 1);
    else
        unsetenv("DISPLAY");
}

DisplayVariable::~DisplayVariable()
{
    if (FHad)
        setenv("DISPLAY", FOld.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

WindowState StateOf(platform::WindowHandle w)
{
    // Fields stay at their defaults when the connection fails or the window lacks the data, so an
    // unknown window reads as not existing, not viewable, wmState 0.
    WindowState s;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        if (auto *a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr)) {
            s.exists = true;
            s.viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
        }
        const xcb_atom_t wmState = Atom(c, "WM_STATE");
        auto *p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, wmState, wmState, 0, 2), nullptr);
        // Only the first 32-bit item of WM_STATE, the state itself, is copied; a value shorter
        // than 4 bytes is ignored.
        if (p && xcb_get_property_value_length(p) >= 4)
            std::memcpy(&s.wmState, xcb_get_property_value(p), 4);
        std::free(p);
    }
    xcb_disconnect(c);
    return s;
}

bool WaitManaged(platform::WindowHandle w)
{
    // Waits up to 5 s for WM_STATE normal and viewable, then up to 2 s more for the window to
    // become active. Only the first wait decides the result; when it fails, the state read afresh
    // is printed to stderr.
    const bool managed = WaitUntil(
        [&] {
            const WindowState s = StateOf(w);
            return s.wmState == 1 && s.viewable;
        },
        std::chrono::seconds(5));
    WaitUntil([&] { return platform::ActiveWindow() == w; }, std::chrono::seconds(2));
    if (!managed) {
        const WindowState s = StateOf(w);
        std::fprintf(stderr, "not managed: exists %d viewable %d WM_STATE %u\n", s.exists, s.viewable, s.wmState);
    }
    return managed;
}

bool Iconify(platform::WindowHandle w)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    WaitManaged(w); // the manager must have taken the window on first
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = Atom(c, "WM_CHANGE_STATE");
    message.data.data32[0] = 3; // IconicState
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    bool iconic = false;
    // The manager now and then lets a request made right after it took the window on go
    // unanswered; asking again is what a user clicking twice would do.
    for (int attempt = 0; attempt < 5 && !iconic; ++attempt) {
        // The client message goes to the root with the substructure masks, which is where a window
        // manager receives such requests.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(c);
        // Iconic means WM_STATE 3 and unmapped; each attempt waits up to a second.
        iconic = WaitUntil(
            [&] {
                const WindowState s = StateOf(w);
                return s.wmState == 3 && !s.viewable;
            },
            std::chrono::seconds(1));
    }
    xcb_disconnect(c);
    return iconic;
}

ManagedDisplay::ManagedDisplay()
{
    // Does nothing when either program is missing. FReady becomes true only if Xvfb prints its
    // number within 20 s, openbox then names itself within 20 s, and a probe window is managed.
    if (!Executable("Xvfb") || !Executable("openbox"))
        return;
    // Xvfb picks a free display and writes its number on standard output once ready.
    // Without -noreset it resets whenever its last client leaves, dropping whoever
    // connects meanwhile (the manager, while the checks below come and go).
    FServer = std::make_unique<ChildProcess>(FullPath("Xvfb"),
                                             std::vector<std::string>{"-displayfd", "1", "-noreset", "-screen", "0",
                                                                      "1024x768x24", "-nolisten", "tcp"});
    const std::string number = FServer->ReadLine(std::chrono::seconds(20));
    if (number.empty())
        return;
    const std::string display = ":" + number;
    // DISPLAY is set before openbox starts and before the readiness checks, which connect through
    // it.
    FDisplay = std::make_unique<DisplayVariable>(display.c_str());
    FManager = std::make_unique<ChildProcess>(FullPath("openbox"), std::vector<std::string>{"--sm-disable"});
    FReady = WaitUntil(ManagerRunning, std::chrono::seconds(20)) && ManagerTakesWindows();
}

ManagedDisplay::~ManagedDisplay()
{
    // The manager is stopped and reaped before the server. Members are destroyed after this body
    // runs, so DISPLAY is restored only once both programs have ended.
    if (FManager) {
        FManager->Kill(SIGTERM);
        FManager->Wait();
    }
    if (FServer) {
        FServer->Kill(SIGTERM);
        FServer->Wait();
    }
}
