/*
 * Keeps one xcb connection to the X server and asks it, always within a bound, about the windows a
 * soak run watches. It can find which windows with a _NET_WM_PID are shown, where they sit, and
 * their titles, focus, stacking and close boxes. It also checks whether a program and the window
 * manager still answer. Replies are awaited by polling the connection's descriptor. A broken
 * connection sets lost_ to Ended, and a reply missing past bound_ sets it to Silent; most methods
 * check Usable before asking. The window manager's state is kept apart in wmLost_. The constructor
 * selects structure notices on the root and makes the probe window that those checks need.
 */
#include "tools/soak/soak_display.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace mv::soak {

namespace {

// xcb replies are released with free, so a Reply owns one and frees it on every return path.
template <class T>
struct FreedReply {
    void operator()(T* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreedReply<T>>;

// True when an event `awaited` takes comes on the connection within
// `bound`; false when none does, `gone` says it never will, or the
// connection breaks (`lost` then says the X server ended).
bool AwaitEvent(xcb_connection_t* connection, const std::function<bool(const xcb_generic_event_t*)>& awaited,
                std::chrono::milliseconds bound, SoakDisplay::Loss& lost, const std::function<bool()>& gone = {}) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (true) {
        // Each pending event is taken and freed; those the test does not accept are dropped, not
        // kept for a later wait.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const Reply<xcb_generic_event_t> owned(event);
            if (awaited(event)) return true;
        }
        if (xcb_connection_has_error(connection)) {
            lost = SoakDisplay::Loss::Ended;
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // gone is asked between polls, so a watched process's end cuts the wait short.
        if (left.count() <= 0 || (gone && gone())) return false;
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        // Waits at most 100 ms at a time, so the bound and gone are looked at again.
        poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    }
}

}  // namespace

// The overlap of the two rectangles, zero wide or zero high when they do not meet. For example,
// {0,0,100,100} within {50,50,100,100} gives {50,50,50,50}.
ScreenRect ScreenRect::Within(const ScreenRect& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width), bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void* SoakDisplay::AwaitReply(unsigned int sequence) {
    if (!Usable()) return nullptr;
    xcb_connection_t* c = connection_;
    // The request must leave xcb's buffer first, or the wait could only run out.
    xcb_flush(c);
    const auto end = std::chrono::steady_clock::now() + bound_;
    while (true) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        // Nonzero once the request has an answer, either a reply or an error; the error is freed
        // and only the reply is returned.
        if (xcb_poll_for_reply(c, sequence, &reply, &error) != 0) {
            // A broken connection answers every request at once, with nothing.
            std::free(error);
            if (reply == nullptr && xcb_connection_has_error(c)) lost_ = Loss::Ended;
            return reply;
        }
        if (xcb_connection_has_error(c)) {
            lost_ = Loss::Ended;
            return nullptr;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // A reply that has not come in time marks the server silent, and the late reply is
            // discarded so that xcb does not keep it.
            lost_ = Loss::Silent;
            xcb_discard_reply(c, sequence);
            return nullptr;
        }
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    }
}

bool SoakDisplay::ServerAnswers() {
    if (!Usable()) return false;
    // Any request with a reply shows the server answering; asking for the input focus is a short
    // one.
    Reply<xcb_get_input_focus_reply_t> focus(Await<xcb_get_input_focus_reply_t>(xcb_get_input_focus(connection_)));
    return focus != nullptr;
}

SoakDisplay::TreeOf SoakDisplay::QueryTree(std::uint32_t window) {
    TreeOf tree;
    if (!Usable()) return tree;
    Reply<xcb_query_tree_reply_t> reply(Await<xcb_query_tree_reply_t>(xcb_query_tree(connection_, window)));
    if (!reply) return tree;
    tree.parent = reply->parent;
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    // The children are copied out before the reply is freed.
    tree.children.assign(children, children + xcb_query_tree_children_length(reply.get()));
    return tree;
}

bool SoakDisplay::Viewable(std::uint32_t window) {
    if (!Usable()) return false;
    Reply<xcb_get_window_attributes_reply_t> attrs(
        Await<xcb_get_window_attributes_reply_t>(xcb_get_window_attributes(connection_, window)));
    return attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<ScreenRect> SoakDisplay::PlaceInParent(std::uint32_t window) {
    if (!Usable()) return std::nullopt;
    Reply<xcb_get_geometry_reply_t> g(Await<xcb_get_geometry_reply_t>(xcb_get_geometry(connection_, window)));
    if (!g) return std::nullopt;
    // Relative to the parent's origin, not to the screen.
    return ScreenRect{g->x, g->y, g->width, g->height};
}

SoakDisplay::SoakDisplay() {
    // A null name takes the display from the DISPLAY environment variable.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        // The failed connection object is disconnected and connection_ is left unset, so the
        // destructor skips it.
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    root_ = screen->root;
    screen_ = {0, 0, screen->width_in_pixels, screen->height_in_pixels};
    protocols_ = Atom("WM_PROTOCOLS");
    ping_ = Atom("_NET_WM_PING");
    pid_ = Atom("_NET_WM_PID");
    activeWindow_ = Atom("_NET_ACTIVE_WINDOW");
    stacking_ = Atom("_NET_CLIENT_LIST_STACKING");
    currentDesktop_ = Atom("_NET_CURRENT_DESKTOP");
    netWmName_ = Atom("_NET_WM_NAME");
    utf8_ = Atom("UTF8_STRING");
    // The answer to a ping comes to the root window as a structure notice
    // (of the root itself or of its children, as the program chooses).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Without this mask on the root, ping answers sent back to the root would not reach this
    // connection.
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
    // The window manager names its check window on the root window, and the
    // check window names itself.
    wmCheckAtom_ = Atom("_NET_SUPPORTING_WM_CHECK");
    frameExtents_ = Atom("_NET_FRAME_EXTENTS");
    requestFrameExtents_ = Atom("_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<std::uint32_t> check = WindowList(root_, wmCheckAtom_, XCB_ATOM_WINDOW);
    // Accepted only when the check window names itself as well, as EWMH's check requires.
    if (!check.empty() && check.front() != 0 && WindowList(check.front(), wmCheckAtom_, XCB_ATOM_WINDOW) == check) {
        wmCheck_ = check.front();
        wmName_ = TitleOf(wmCheck_);
    }
    // The probe is a 1x1 window off screen at -10,-10 that is never mapped; it takes property
    // changes so that the window manager's frame-extents answer can be seen.
    probe_ = xcb_generate_id(c);
    const std::uint32_t probeMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe_, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &probeMask);
    xcb_flush(c);
}

bool SoakDisplay::WindowManagerAnswers() {
    if (!Usable()) return false;
    // Once the window manager is lost, it is never asked again.
    if (wmLost_ != Loss::None) return false;
    // With no check window found at the start there is nothing to ask, and the window manager
    // counts as answering.
    if (wmCheck_ == 0) return true;
    xcb_connection_t* c = connection_;
    Reply<xcb_get_window_attributes_reply_t> check(
        Await<xcb_get_window_attributes_reply_t>(xcb_get_window_attributes(c, wmCheck_)));
    if (!check) {
        // No such window any more, unless the X server itself is what went.
        if (Usable()) wmLost_ = Loss::Ended;
        return false;
    }
    // The frame it would give our window: it answers by setting the window's
    // _NET_FRAME_EXTENTS, removed first so that only this answer is seen.
    xcb_delete_property(c, probe_, frameExtents_);
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = probe_;
    ask.type = requestFrameExtents_;
    // Sent to the root with the substructure masks, as EWMH messages meant for the window manager
    // are.
    xcb_send_event(c, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    const bool answered = AwaitEvent(
        c,
        [&](const xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
            const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            // Only a new value counts; the deletion above causes a delete notice, which fails this
            // test.
            return changed->window == probe_ && changed->atom == frameExtents_ && changed->state == XCB_PROPERTY_NEW_VALUE;
        },
        bound_, lost_);
    // Unanswered: the window manager's silence, unless the X server's.
    if (!answered && ServerAnswers()) wmLost_ = Loss::Silent;
    return answered;
}

SoakDisplay::~SoakDisplay() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

// only_if_exists is 0, so a missing atom is created; the result is 0 when no reply comes.
std::uint32_t SoakDisplay::Atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(Await<xcb_intern_atom_reply_t>(
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name)));
    return reply ? reply->atom : 0;
}

std::vector<std::uint32_t> SoakDisplay::WindowList(std::uint32_t window, std::uint32_t property, std::uint32_t type) {
    std::vector<std::uint32_t> list;
    if (!Usable()) return list;
    Reply<xcb_get_property_reply_t> prop(
        Await<xcb_get_property_reply_t>(xcb_get_property(connection_, 0, window, property, type, 0, 4096)));
    if (!prop || prop->format != 32) return list;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(prop.get()));
    // The value length is counted in bytes, hence the division by 4.
    list.assign(values, values + xcb_get_property_value_length(prop.get()) / 4);
    return list;
}

std::vector<SoakDisplay::OwnedWindow> SoakDisplay::ShownWindows() {
    std::vector<OwnedWindow> found;
    if (!Usable()) return found;
    xcb_connection_t* c = connection_;
    // The window manager frames each window a level or two below the root.
    // Each level's questions are asked at once and their answers read after.
    std::vector<std::uint32_t> candidates, level{root_};
    // Breadth first, three levels at most, stopping early when a level has no children; every
    // window found becomes a candidate.
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<xcb_query_tree_cookie_t> asked;
        for (std::uint32_t parent : level) asked.push_back(xcb_query_tree(c, parent));
        std::vector<std::uint32_t> next;
        for (xcb_query_tree_cookie_t cookie : asked) {
            Reply<xcb_query_tree_reply_t> tree(Await<xcb_query_tree_reply_t>(cookie));
            if (!tree) continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        candidates.insert(candidates.end(), next.begin(), next.end());
        level = std::move(next);
    }
    std::vector<xcb_get_property_cookie_t> owners;
    std::vector<xcb_get_window_attributes_cookie_t> states;
    // All property and attribute requests are sent before any reply is read, so their round trips
    // overlap.
    for (std::uint32_t w : candidates) {
        owners.push_back(xcb_get_property(c, 0, w, pid_, XCB_ATOM_CARDINAL, 0, 1));
        states.push_back(xcb_get_window_attributes(c, w));
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Reply<xcb_get_property_reply_t> owner(Await<xcb_get_property_reply_t>(owners[i]));
        Reply<xcb_get_window_attributes_reply_t> state(Await<xcb_get_window_attributes_reply_t>(states[i]));
        // A window counts only with a single 32-bit _NET_WM_PID (4 bytes) and only while viewable;
        // it is paired with that pid.
        if (!owner || owner->format != 32 || xcb_get_property_value_length(owner.get()) != 4) continue;
        if (!state || state->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        found.push_back({candidates[i], static_cast<int>(*static_cast<const std::uint32_t*>(xcb_get_property_value(owner.get())))});
    }
    return found;
}

std::uint32_t SoakDisplay::Ping(std::uint32_t window) {
    // The serial rises even without a connection, so no two pings share a token.
    const std::uint32_t token = ++serial_;
    if (!Usable()) return token;
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = window;
    // An EWMH ping: WM_PROTOCOLS with _NET_WM_PING, then the token where a timestamp would go,
    // then the window. The program sends it back to the root with data32[1] unchanged, which is
    // what AwaitAnswer matches.
    ping.type = protocols_;
    ping.data.data32[0] = ping_;
    ping.data.data32[1] = token;
    ping.data.data32[2] = window;
    // With no event mask, the message goes only to the client that created the window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
    xcb_flush(connection_);
    return token;
}

bool SoakDisplay::AwaitAnswer(std::uint32_t token, std::chrono::milliseconds bound, const std::function<bool()>& gone) {
    if (!Usable()) return false;
    return AwaitEvent(
        connection_,
        [&](const xcb_generic_event_t* event) {
            // The 0x7f mask drops the flag that marks a sent event, which an answer sent back by
            // the program carries.
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
            return answer->type == protocols_ && answer->data.data32[0] == ping_ && answer->data.data32[1] == token;
        },
        bound, lost_, gone);
}


ScreenRect SoakDisplay::AreaOf(std::uint32_t window) {
    if (!Usable()) return {};
    // The size comes from the geometry and the origin from translating the window's 0,0 to the
    // root. A 400x300 window whose corner is at 10,30 gives {10,30,400,300}; the result is empty
    // when either request fails.
    const std::optional<ScreenRect> size = PlaceInParent(window);
    Reply<xcb_translate_coordinates_reply_t> origin(
        Await<xcb_translate_coordinates_reply_t>(xcb_translate_coordinates(connection_, window, root_, 0, 0)));
    if (!size || !origin) return {};
    return {origin->dst_x, origin->dst_y, size->width, size->height};
}

std::vector<std::uint32_t> SoakDisplay::SelfAndAncestors(std::uint32_t window) {
    std::vector<std::uint32_t> chain;
    // Stops below the root or after 16 steps, so the last entry is the root's child that holds the
    // window.
    while (Usable() && window != 0 && window != root_ && chain.size() < 16) {
        chain.push_back(window);
        window = QueryTree(window).parent;
    }
    return chain;
}

std::optional<CloseBox> SoakDisplay::CloseBoxOf(std::uint32_t window) {
    const std::vector<std::uint32_t> chain = SelfAndAncestors(window);
    if (chain.size() < 2) return std::nullopt;  // not framed
    const std::uint32_t frame = chain.back();
    const ScreenRect client = AreaOf(window), frameArea = AreaOf(frame);
    // The title bar: the frame's shown child above the window's own area,
    // as wide as most of it, holding the buttons; its close box is the
    // rightmost button (every title layout of the window manager ends with
    // it, as ours does).
    std::optional<CloseBox> found;
    for (std::uint32_t child : QueryTree(frame).children) {
        const std::optional<ScreenRect> bar = PlaceInParent(child);
        if (!bar || !Viewable(child)) continue;
        // A bar must end at or above the client's top, be at least 8 high, and be at least half
        // the client's width; the bar's place is relative to the frame.
        if (frameArea.y + bar->y + bar->height > client.y || bar->height < 8 || bar->width < client.width / 2) continue;
        for (std::uint32_t button : QueryTree(child).children) {
            const std::optional<ScreenRect> box = PlaceInParent(button);
            if (!box || !Viewable(button)) continue;
            // A button must be at least 6 by 6 and no larger than the bar is high.
            if (box->width < 6 || box->height < 6 || box->width > bar->height || box->height > bar->height) continue;
            // A button not to the right of the one found is skipped, so across all bars the
            // rightmost is kept: of buttons at x 700 and 740, the one at 740 is kept.
            if (found && found->area.x >= frameArea.x + bar->x + box->x) continue;
            found = CloseBox{button, {frameArea.x + bar->x + box->x, frameArea.y + bar->y + box->y, box->width, box->height}};
        }
    }
    return found;
}

std::vector<std::uint32_t> SoakDisplay::WindowsAt(int x, int y) {
    std::vector<std::uint32_t> chain;
    std::uint32_t window = root_;
    while (Usable() && chain.size() < 16) {
        Reply<xcb_translate_coordinates_reply_t> at(Await<xcb_translate_coordinates_reply_t>(
            xcb_translate_coordinates(connection_, root_, window, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))));
        // Stops at the deepest window holding the point; the chain runs from the root's child
        // downward.
        if (!at || at->child == XCB_WINDOW_NONE) break;
        window = at->child;
        chain.push_back(window);
    }
    return chain;
}

std::uint32_t SoakDisplay::FocusWindow() {
    if (!Usable()) return 0;
    Reply<xcb_get_input_focus_reply_t> focus(Await<xcb_get_input_focus_reply_t>(xcb_get_input_focus(connection_)));
    // The focus values None (0) and PointerRoot (1) are not windows, so they give 0.
    return focus && focus->focus > XCB_INPUT_FOCUS_POINTER_ROOT ? focus->focus : 0;
}

std::uint32_t SoakDisplay::ActiveWindow() {
    const std::vector<std::uint32_t> active = WindowList(root_, activeWindow_, XCB_ATOM_WINDOW);
    return active.empty() ? 0 : active.front();
}

// EWMH orders this list from bottom to top.
std::vector<std::uint32_t> SoakDisplay::Stacking() { return WindowList(root_, stacking_, XCB_ATOM_WINDOW); }

std::string SoakDisplay::TitleOf(std::uint32_t window) {
    if (!Usable()) return {};
    // Reads the UTF-8 _NET_WM_NAME first, then WM_NAME, up to 1024 32-bit units each; the first
    // non-empty 8-bit value wins.
    for (const auto& [property, type] : {std::pair{netWmName_, utf8_}, std::pair{std::uint32_t{XCB_ATOM_WM_NAME}, std::uint32_t{XCB_ATOM_STRING}}}) {
        Reply<xcb_get_property_reply_t> prop(
            Await<xcb_get_property_reply_t>(xcb_get_property(connection_, 0, window, property, type, 0, 1024)));
        if (prop && prop->format == 8 && xcb_get_property_value_length(prop.get()) > 0)
            return std::string(static_cast<const char*>(xcb_get_property_value(prop.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(prop.get())));
    }
    return {};
}

int SoakDisplay::CurrentDesktop() {
    const std::vector<std::uint32_t> desktop = WindowList(root_, currentDesktop_, XCB_ATOM_CARDINAL);
    // -1 when the window manager publishes no current desktop.
    return desktop.empty() ? -1 : static_cast<int>(desktop.front());
}

void SoakDisplay::GoToDesktop(int desktop) {
    if (!Usable()) return;
    xcb_client_message_event_t go{};
    go.response_type = XCB_CLIENT_MESSAGE;
    go.format = 32;
    go.window = root_;
    go.type = currentDesktop_;
    // EWMH's desktop change: the desktop's index and a timestamp, here CurrentTime. The switch is
    // left to the window manager, and nothing here waits for it.
    go.data.data32[0] = static_cast<std::uint32_t>(desktop);
    go.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&go));
    xcb_flush(connection_);
}

}  // namespace mv::soak
