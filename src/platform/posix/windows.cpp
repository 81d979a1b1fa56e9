/*
 * Finds, inspects and brings forward X11 top-level windows through xcb. Each public function opens
 * a Connection, which picks the screen named by DISPLAY and interns the atoms the helpers use.
 * Requests are sent in batches before their replies are awaited, so many windows cost few round
 * trips. Searches read the EWMH client list when a manager answers and also walk the root's tree
 * two levels deep. ForceForeground restores a minimised window, asks the manager for activation or
 * raises and focuses the window itself, then polls until the window is active.
 */
#include "platform/windows.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// X11 through plain xcb. Each call opens its own connection: the calls are rare (a
// launch, a focus request), and a private connection needs no locking between threads.

namespace platform {

namespace {

// Counted in 32-bit units, 16384 × 4 bytes; a longer value is read only up to this length.
constexpr uint32_t kMaxPropertyLongs = 16384; // 64 KiB: more than any title or list we need
// ICCCM WM_STATE values.
constexpr uint32_t kIconicState = 3;
constexpr uint32_t kNormalState = 1;

// A property reply copied out; type None means the property is missing or the request failed.
// format is the bits per item: 8, 16 or 32.
struct Property
{
    xcb_atom_t type = XCB_NONE;
    uint8_t format = 0;
    std::vector<uint8_t> bytes;

    bool Present() const { return type != XCB_NONE; }
    // Empty unless the format is 32; 12 bytes give 3 values, and a trailing partial group is
    // dropped.
    std::vector<uint32_t> Longs() const
    {
        std::vector<uint32_t> out;
        if (format != 32)
            return out;
        out.resize(bytes.size() / 4);
        if (!out.empty())
            std::memcpy(out.data(), bytes.data(), out.size() * 4);
        return out;
    }
};

class Connection
{
public:
    // On any failure the object is left with a null connection or a None root, and Ok reports
    // false.
    Connection()
    {
        const char *display = std::getenv("DISPLAY");
        if (!display || !*display)
            return;
        int screenNumber = 0;
        FConnection = xcb_connect(display, &screenNumber);
        // xcb_connect hands back an object in an error state rather than null, and the destructor
        // still disconnects it.
        if (!FConnection || xcb_connection_has_error(FConnection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(FConnection));
        // Walks to the screen number xcb_connect took from the display name, ":0.1" giving 1.
        for (int i = 0; it.rem && i < screenNumber; ++i)
            xcb_screen_next(&it);
        if (!it.rem)
            return;
        FRoot = it.data->root;
        InternAtoms();
    }
    ~Connection()
    {
        if (FConnection)
            xcb_disconnect(FConnection);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Checked on each call, as a connection can break after it is made.
    bool Ok() const { return FConnection && FRoot != XCB_NONE && !xcb_connection_has_error(FConnection); }
    xcb_connection_t *C() const { return FConnection; }
    xcb_window_t Root() const { return FRoot; }

    // Only sends the request; TakeProperty waits for the reply, which lets callers send many
    // requests before waiting on any.
    xcb_get_property_cookie_t AskProperty(xcb_window_t w, xcb_atom_t property) const
    {
        return xcb_get_property(FConnection, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxPropertyLongs);
    }
    Property TakeProperty(xcb_get_property_cookie_t cookie) const
    {
        Property p;
        xcb_generic_error_t *error = nullptr;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(FConnection, cookie, &error);
        // The error is discarded; a failed request yields an empty Property.
        std::free(error);
        if (!reply)
            return p;
        p.type = reply->type;
        p.format = reply->format;
        // The value's length in bytes.
        const int length = xcb_get_property_value_length(reply);
        if (length > 0) {
            const auto *value = static_cast<const uint8_t *>(xcb_get_property_value(reply));
            p.bytes.assign(value, value + length);
        }
        std::free(reply);
        return p;
    }
    Property GetProperty(xcb_window_t w, xcb_atom_t property) const { return TakeProperty(AskProperty(w, property)); }

    // An EWMH window manager is running: the check window names itself.
    bool WindowManagerAlive() const
    {
        // A check window left by a manager that died no longer carries the property, or no longer
        // exists, so the second read comes back empty and this returns false.
        const auto check = GetProperty(FRoot, FAtoms.supportingWmCheck).Longs();
        if (check.empty() || check[0] == XCB_NONE)
            return false;
        const auto self = GetProperty(check[0], FAtoms.supportingWmCheck).Longs();
        return !self.empty() && self[0] == check[0];
    }
    bool ManagerSupports(xcb_atom_t atom) const
    {
        // The manager lists the atoms it supports on the root.
        for (uint32_t a : GetProperty(FRoot, FAtoms.supported).Longs())
            if (a == atom)
                return true;
        return false;
    }

    // Each atom stays None when its interning fails.
    struct Atoms
    {
        xcb_atom_t clientList = XCB_NONE, activeWindow = XCB_NONE, netWmName = XCB_NONE, utf8String = XCB_NONE,
                   wmState = XCB_NONE, netWmState = XCB_NONE, netWmStateHidden = XCB_NONE,
                   supportingWmCheck = XCB_NONE, supported = XCB_NONE, compoundText = XCB_NONE,
                   netWmPid = XCB_NONE;
    };
    const Atoms &A() const { return FAtoms; }

private:
    // All eleven requests are sent before any reply is read, so interning takes one round trip;
    // cookies are in the same order as entries. only_if_exists is 0, so a missing atom is created.
    void InternAtoms()
    {
        struct Entry
        {
            const char *name;
            xcb_atom_t *target;
        } entries[] = {{"_NET_CLIENT_LIST", &FAtoms.clientList},
                       {"_NET_ACTIVE_WINDOW", &FAtoms.activeWindow},
                       {"_NET_WM_NAME", &FAtoms.netWmName},
                       {"UTF8_STRING", &FAtoms.utf8String},
                       {"WM_STATE", &FAtoms.wmState},
                       {"_NET_WM_STATE", &FAtoms.netWmState},
                       {"_NET_WM_STATE_HIDDEN", &FAtoms.netWmStateHidden},
                       {"_NET_SUPPORTING_WM_CHECK", &FAtoms.supportingWmCheck},
                       {"_NET_SUPPORTED", &FAtoms.supported},
                       {"COMPOUND_TEXT", &FAtoms.compoundText},
                       {"_NET_WM_PID", &FAtoms.netWmPid}};
        std::vector<xcb_intern_atom_cookie_t> cookies;
        for (const auto &e : entries)
            cookies.push_back(
                xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::strlen(e.name)), e.name));
        for (size_t i = 0; i < cookies.size(); ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(FConnection, cookies[i], nullptr);
            if (reply) {
                *entries[i].target = reply->atom;
                std::free(reply);
            }
        }
    }

    xcb_connection_t *FConnection = nullptr;
    xcb_window_t FRoot = XCB_NONE;
    Atoms FAtoms;
};

// Each byte at or above 0x80 becomes two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9.
std::string Latin1ToUtf8(const std::vector<uint8_t> &bytes)
{
    std::string out;
    for (uint8_t b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// Only trailing NULs go; embedded ones stay.
std::string TrimNuls(std::vector<uint8_t> bytes)
{
    while (!bytes.empty() && bytes.back() == 0)
        bytes.pop_back();
    return std::string(bytes.begin(), bytes.end());
}

// _NET_WM_NAME is UTF-8; WM_NAME is Latin-1 (STRING) unless its type says otherwise.
std::string TitleOf(const Connection &x, const Property &netName, const Property &wmName)
{
    // _NET_WM_NAME wins whenever it holds 8-bit data, whatever its type.
    if (netName.Present() && netName.format == 8)
        return TrimNuls(netName.bytes);
    if (!wmName.Present() || wmName.format != 8)
        return {};
    std::vector<uint8_t> bytes = wmName.bytes;
    while (!bytes.empty() && bytes.back() == 0)
        bytes.pop_back();
    // Any type other than UTF8_STRING is taken as Latin-1.
    if (wmName.type == x.A().utf8String)
        return std::string(bytes.begin(), bytes.end());
    return Latin1ToUtf8(bytes);
}

// WM_CLASS holds two NUL-terminated strings, the instance and the class.
bool ClassMatches(const Property &wmClass, const std::string &wanted)
{
    // Compares each of the first two strings whole and case-sensitively: for "xterm\0XTerm\0",
    // "XTerm" matches on the second part.
    if (!wmClass.Present() || wmClass.format != 8)
        return false;
    const std::string all(wmClass.bytes.begin(), wmClass.bytes.end());
    size_t start = 0;
    for (int part = 0; part < 2 && start <= all.size(); ++part) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        if (all.compare(start, end - start, wanted) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Every candidate whose class and title match, in candidate order.
std::vector<WindowHandle> SearchAll(const Connection &x, const std::vector<xcb_window_t> &candidates,
                                    const std::string &windowClass, const std::string &title)
{
    // Ask for every WM_CLASS at once, then for the titles of the matching ones.
    std::vector<xcb_get_property_cookie_t> classCookies;
    // Classes first, so titles are requested only for the windows whose class matched.
    classCookies.reserve(candidates.size());
    for (xcb_window_t w : candidates)
        classCookies.push_back(x.AskProperty(w, XCB_ATOM_WM_CLASS));
    std::vector<xcb_window_t> matching;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (ClassMatches(x.TakeProperty(classCookies[i]), windowClass))
            matching.push_back(candidates[i]);

    // Both title requests of every match go out before any reply is read.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> titleCookies;
    for (xcb_window_t w : matching)
        titleCookies.emplace_back(x.AskProperty(w, x.A().netWmName), x.AskProperty(w, XCB_ATOM_WM_NAME));
    std::vector<WindowHandle> found;
    for (size_t i = 0; i < matching.size(); ++i) {
        const Property netName = x.TakeProperty(titleCookies[i].first);
        const Property wmName = x.TakeProperty(titleCookies[i].second);
        // The title must match exactly.
        if (TitleOf(x, netName, wmName) == title)
            found.push_back(matching[i]);
    }
    return found;
}

// The first match in candidate order, or 0.
WindowHandle Search(const Connection &x, const std::vector<xcb_window_t> &candidates, const std::string &windowClass,
                    const std::string &title)
{
    const std::vector<WindowHandle> found = SearchAll(x, candidates, windowClass, title);
    return found.empty() ? 0 : found.front();
}

// Empty when the query fails, for instance when the window was destroyed after it was listed.
std::vector<xcb_window_t> Children(const Connection &x, xcb_query_tree_cookie_t cookie)
{
    std::vector<xcb_window_t> out;
    xcb_generic_error_t *error = nullptr;
    xcb_query_tree_reply_t *reply = xcb_query_tree_reply(x.C(), cookie, &error);
    std::free(error);
    if (!reply)
        return out;
    const xcb_window_t *children = xcb_query_tree_children(reply);
    out.assign(children, children + xcb_query_tree_children_length(reply));
    std::free(reply);
    return out;
}

// Without a window manager's list: the root's children, and theirs one level down for
// managers that reparent their clients into frames.
std::vector<xcb_window_t> TreeCandidates(const Connection &x)
{
    // X returns the children in stacking order, bottom first.
    const std::vector<xcb_window_t> top = Children(x, xcb_query_tree(x.C(), x.Root()));
    std::vector<xcb_query_tree_cookie_t> cookies;
    cookies.reserve(top.size());
    // All child queries are sent before any reply is read.
    for (xcb_window_t w : top)
        cookies.push_back(xcb_query_tree(x.C(), w));
    std::vector<xcb_window_t> all;
    for (size_t i = 0; i < top.size(); ++i) {
        // Each top window is followed by its own children, so a frame precedes the client it
        // holds.
        all.push_back(top[i]);
        const auto below = Children(x, cookies[i]);
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

// None when the query fails.
xcb_window_t ParentOf(const Connection &x, xcb_window_t w)
{
    xcb_generic_error_t *error = nullptr;
    xcb_query_tree_reply_t *reply = xcb_query_tree_reply(x.C(), xcb_query_tree(x.C(), w), &error);
    std::free(error);
    if (!reply)
        return XCB_NONE;
    const xcb_window_t parent = reply->parent;
    std::free(reply);
    return parent;
}

// PointerRoot means no particular window and is returned as None.
xcb_window_t InputFocus(const Connection &x)
{
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(x.C(), xcb_get_input_focus(x.C()), nullptr);
    if (!reply)
        return XCB_NONE;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus == XCB_INPUT_FOCUS_POINTER_ROOT ? XCB_NONE : focus;
}

// What counts as the active window: the manager's _NET_ACTIVE_WINDOW when one runs,
// else the top-level window holding the input focus.
struct ActiveSource
{
    // True when a running manager lists _NET_ACTIVE_WINDOW as supported.
    bool managed = false;
};

ActiveSource SourceOf(const Connection &x)
{
    return {x.WindowManagerAlive() && x.ManagerSupports(x.A().activeWindow)};
}

// Without a manager, climbs from the focus to the child of the root, at most 64 steps; focus on
// the root itself, or none, gives None.
xcb_window_t CurrentActive(const Connection &x, ActiveSource source)
{
    if (source.managed) {
        const auto active = x.GetProperty(x.Root(), x.A().activeWindow).Longs();
        return active.empty() ? XCB_NONE : active[0];
    }
    xcb_window_t w = InputFocus(x);
    for (int depth = 0; w != XCB_NONE && w != x.Root() && depth < 64; ++depth) {
        const xcb_window_t parent = ParentOf(x, w);
        if (parent == x.Root())
            return w;
        w = parent;
    }
    return XCB_NONE;
}

// With a manager the window must equal _NET_ACTIVE_WINDOW exactly; without one, it counts when it
// is the focus or one of its first 64 ancestors.
bool IsActive(const Connection &x, ActiveSource source, xcb_window_t window)
{
    if (source.managed)
        return CurrentActive(x, source) == window;
    // The focus may sit on a child of the window.
    xcb_window_t w = InputFocus(x);
    for (int depth = 0; w != XCB_NONE && w != x.Root() && depth < 64; ++depth) {
        if (w == window)
            return true;
        w = ParentOf(x, w);
    }
    return false;
}

// exists is false when the attributes request fails, which happens when the window is gone; the
// state then reads as unmapped.
uint8_t MapState(const Connection &x, xcb_window_t w, bool &exists)
{
    xcb_generic_error_t *error = nullptr;
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(x.C(), xcb_get_window_attributes(x.C(), w), &error);
    std::free(error);
    exists = reply != nullptr;
    const uint8_t state = reply ? reply->map_state : uint8_t{XCB_MAP_STATE_UNMAPPED};
    std::free(reply);
    return state;
}

// Either the ICCCM iconic state or _NET_WM_STATE_HIDDEN counts.
bool Minimised(const Connection &x, xcb_window_t w)
{
    const auto wmState = x.GetProperty(w, x.A().wmState).Longs();
    if (!wmState.empty() && wmState[0] == kIconicState)
        return true;
    for (uint32_t a : x.GetProperty(w, x.A().netWmState).Longs())
        if (a == x.A().netWmStateHidden)
            return true;
    return false;
}

// Maps an iconified window. With no manager to do it, its ICCCM/EWMH state is brought
// back to normal here so that the program sees itself restored.
void Restore(const Connection &x, xcb_window_t w, bool managed)
{
    // With a manager, this map request leaves the state properties to it.
    xcb_map_window(x.C(), w);
    if (managed)
        return;
    // The second WM_STATE item is the icon window, none here.
    const uint32_t normal[2] = {kNormalState, XCB_NONE};
    xcb_change_property(x.C(), XCB_PROP_MODE_REPLACE, w, x.A().wmState, x.A().wmState, 32, 2, normal);
    const Property net = x.GetProperty(w, x.A().netWmState);
    if (net.Present()) {
        // Every other state atom is kept; only the hidden one is dropped.
        std::vector<uint32_t> kept;
        for (uint32_t a : net.Longs())
            if (a != x.A().netWmStateHidden)
                kept.push_back(a);
        xcb_change_property(x.C(), XCB_PROP_MODE_REPLACE, w, x.A().netWmState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(kept.size()), kept.data());
    }
}

// Checks at least once, then every 10 ms until the limit; with a limit of 0 it returns the result
// of one check.
template <typename Check>
bool WaitUntil(Check check, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (check())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

// 0 when there is no display or no match; the manager's list is searched first, so a listed window
// wins over one found only in the tree.
WindowHandle FindTopLevelWindow(const std::string &windowClass, const std::string &title)
{
    Connection x;
    if (!x.Ok())
        return 0;
    if (x.WindowManagerAlive()) {
        const auto clients = x.GetProperty(x.Root(), x.A().clientList).Longs();
        if (const WindowHandle w = Search(x, std::vector<xcb_window_t>(clients.begin(), clients.end()),
                                          windowClass, title))
            return w;
    }
    // Also windows the manager does not list (withdrawn ones), as Windows finds hidden
    // top-level windows too.
    return Search(x, TreeCandidates(x), windowClass, title);
}

// False when the window is 0, there is no display, the window is gone, or it is not active when
// the wait ends.
bool ForceForeground(WindowHandle window)
{
    if (window == 0)
        return false;
    Connection x;
    if (!x.Ok())
        return false;
    bool exists = false;
    // Read again after a restore, since mapping changes it and the focus request below depends on
    // it.
    uint8_t state = MapState(x, window, exists);
    if (!exists)
        return false;
    const bool manager = x.WindowManagerAlive();
    // The same test as SourceOf, reusing the manager check already made.
    const ActiveSource source{manager && x.ManagerSupports(x.A().activeWindow)};

    if (Minimised(x, window)) {
        Restore(x, window, manager);
        xcb_flush(x.C());
        // A manager maps the window when it gets to it.
        WaitUntil([&] { return MapState(x, window, exists) == XCB_MAP_STATE_VIEWABLE || !exists; },
                  std::chrono::milliseconds(manager ? 1000 : 0));
        // The wait also ends when the window disappears, which this read reports through exists.
        state = MapState(x, window, exists);
    }
    // An active window needs no raise or focus.
    if (IsActive(x, source, window))
        return true;

    if (source.managed) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = x.A().activeWindow;
        message.data.data32[0] = 2; // request from a pager-like tool, which managers honour
        message.data.data32[1] = XCB_CURRENT_TIME;
        // The requester's currently active window, as EWMH asks.
        message.data.data32[2] = CurrentActive(x, source);
        // Sent to the root with the substructure masks, which the manager selects, so it reaches
        // the manager; propagate is 0.
        xcb_send_event(x.C(), 0, x.Root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    // The window is raised with or without a manager.
    xcb_configure_window(x.C(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // The checked request lets its error come back here and be freed instead of arriving as an
    // event.
    if (state == XCB_MAP_STATE_VIEWABLE) // focusing an unviewable window is an error
        std::free(xcb_request_check(
            x.C(), xcb_set_input_focus_checked(x.C(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME)));
    xcb_flush(x.C());

    // Without a manager the limit is 0, so a single check decides.
    return WaitUntil([&] { return IsActive(x, source, window); },
                     std::chrono::milliseconds(source.managed ? 1000 : 0));
}

// The manager's matches come first in list order, then the tree's matches not already found, in
// tree order; each window appears once.
std::vector<WindowHandle> FindTopLevelWindows(const std::string &windowClass, const std::string &title)
{
    std::vector<WindowHandle> all;
    Connection x;
    if (!x.Ok())
        return all;
    if (x.WindowManagerAlive()) {
        const auto clients = x.GetProperty(x.Root(), x.A().clientList).Longs();
        all = SearchAll(x, std::vector<xcb_window_t>(clients.begin(), clients.end()), windowClass, title);
    }
    // std::find keeps windows found both ways from appearing twice.
    for (WindowHandle w : SearchAll(x, TreeCandidates(x), windowClass, title))
        if (std::find(all.begin(), all.end(), w) == all.end())
            all.push_back(w);
    return all;
}

// 0 when the window is 0, there is no display, or the window has no _NET_WM_PID.
uint32_t WindowProcessId(WindowHandle window)
{
    if (window == 0)
        return 0;
    Connection x;
    if (!x.Ok())
        return 0;
    const auto pid = x.GetProperty(window, x.A().netWmPid).Longs();
    return pid.empty() ? 0 : pid[0];
}

// 0 when there is no display or no active window.
WindowHandle ActiveWindow()
{
    Connection x;
    if (!x.Ok())
        return 0;
    return CurrentActive(x, SourceOf(x));
}

} // namespace platform
