/*
 * Asks the X server, through xcb, whether a process still answers its windows. The constructor
 * connects, interns the three atoms and selects structure notices on the root. If the connection
 * fails, connection_ stays null and both queries return empty or false. ShownWindowsOf walks the
 * window tree and keeps the viewable windows whose _NET_WM_PID matches. Answers sends a
 * _NET_WM_PING carrying a fresh token and reads events until the matching echo arrives or the time
 * runs out.
 */
#include "tools/soak/window_ping.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>
#include <xcb/xcb.h>

namespace mv::soak {

namespace {

// xcb replies and events are allocated with malloc, so they are released with free.
template <class T>
struct Freed {
    void operator()(T* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, Freed<T>>;

}  // namespace

WindowPing::WindowPing() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        // xcb_connect returns a connection object even on failure, and that object must still be
        // disconnected.
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
    // The root of the first screen of the setup.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    protocols_ = Atom("WM_PROTOCOLS");
    ping_ = Atom("_NET_WM_PING");
    pid_ = Atom("_NET_WM_PID");
    // The answer comes to the root window as a structure notice (of the
    // root itself or of its children, as the program chooses).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

WindowPing::~WindowPing() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

std::uint32_t WindowPing::Atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    // 0 when interning fails.
    return reply ? reply->atom : 0;
}

std::vector<std::uint32_t> WindowPing::ShownWindowsOf(int pid) {
    std::vector<std::uint32_t> found;
    if (connection_ == nullptr) return found;
    // The window manager frames each window a few levels below the root.
    std::vector<std::uint32_t> candidates, level{root_};
    // Breadth-first down to four levels below the root; candidates keep the windows of every
    // level, and the root itself is not among them.
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<std::uint32_t> next;
        for (std::uint32_t parent : level) {
            Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
            if (!tree) continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        candidates.insert(candidates.end(), next.begin(), next.end());
        level = std::move(next);
    }
    for (std::uint32_t w : candidates) {
        Reply<xcb_get_property_reply_t> prop(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, w, pid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        // The length is in bytes, so 4 means exactly one 32-bit value was returned.
        if (!prop || xcb_get_property_value_length(prop.get()) != 4) continue;
        if (*static_cast<const std::uint32_t*>(xcb_get_property_value(prop.get())) != static_cast<std::uint32_t>(pid))
            continue;
        Reply<xcb_get_window_attributes_reply_t> attrs(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, w), nullptr));
        // Only viewable windows count: mapped, with all their ancestors mapped.
        if (attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE) found.push_back(w);
    }
    return found;
}

bool WindowPing::Answers(std::uint32_t window, int timeoutMs) {
    if (connection_ == nullptr) return false;
    // A new token for each ping lets a late answer to an earlier ping be told apart; the first
    // token is 2.
    const std::uint32_t token = ++serial_;
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = window;
    ping.type = protocols_;
    ping.data.data32[0] = ping_;
    ping.data.data32[1] = token;
    ping.data.data32[2] = window;
    // With an empty event mask, the event goes to the client that created the window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
    xcb_flush(connection_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const Reply<xcb_generic_event_t> owned(event);
            // The top bit marks events delivered by SendEvent, as the program's answer is, so it
            // is masked off before the type is compared.
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // Other client messages, and answers carrying an older token, are dropped and the
            // reading goes on.
            if (answer->type == protocols_ && answer->data.data32[0] == ping_ && answer->data.data32[1] == token)
                return true;
        }
        if (xcb_connection_has_error(connection_)) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        // Waits until the socket has data or the time left runs out; the loop then reads again and
        // rechecks the deadline.
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

}  // namespace mv::soak
