#include "platform/system/window_manager_frame.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace mv::platform {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property of `window`, at most `count` of them;
// none when the window or the property is missing or of another type.
std::vector<uint32_t> Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                             uint32_t count) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, count), nullptr));
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// True when a window manager runs (its check window is there and names
// itself) and says it answers a window's question about its frame.
bool WindowManagerAnswersFrameRequests(xcb_connection_t* c, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> checkWindow = Values(c, root, check, XCB_ATOM_WINDOW, 1);
    if (checkWindow.empty() || Values(c, checkWindow[0], check, XCB_ATOM_WINDOW, 1) != checkWindow) return false;
    const std::vector<uint32_t> supported = Values(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

// Waits, within the deadline, for the window manager to set the frame
// property on `window`.
bool AwaitPropertyChange(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                         std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            bool answered = false;
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                answered = change->window == window && change->atom == property &&
                           change->state == XCB_PROPERTY_NEW_VALUE;
            }
            std::free(event);
            if (answered) return true;
        }
        if (xcb_connection_has_error(c) != 0) return false;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(left));
    }
}

}  // namespace

void RequestFrameExtents(xcb_connection_t* c, uint32_t root, uint32_t window) {
    xcb_client_message_event_t question{};
    question.response_type = XCB_CLIENT_MESSAGE;
    question.format = 32;
    question.window = window;
    question.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&question));
    xcb_flush(c);
}

namespace {

// The X connection and the names a frame question needs; empty when there
// is no X display or no window manager that answers the question.
struct FrameQuestionLine {
    Connection connection;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

std::optional<FrameQuestionLine> OpenFrameQuestionLine() {
    int screenNumber = 0;
    FrameQuestionLine line{Connection(xcb_connect(nullptr, &screenNumber))};
    xcb_connection_t* c = line.connection.get();
    if (xcb_connection_has_error(c) != 0) return std::nullopt;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem <= 0) return std::nullopt;
    line.root = screens.data->root;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    line.extents = Atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || line.extents == XCB_ATOM_NONE ||
        !WindowManagerAnswersFrameRequests(c, line.root, request))
        return std::nullopt;
    return line;
}

// Asks for the frame of `window`, whose property changes the line's
// connection sees, and waits for the answer within the deadline.
std::optional<WindowFrame> AskForFrame(const FrameQuestionLine& line, xcb_window_t window,
                                       std::chrono::steady_clock::time_point deadline) {
    xcb_connection_t* c = line.connection.get();
    RequestFrameExtents(c, line.root, window);
    if (!AwaitPropertyChange(c, window, line.extents, deadline)) return std::nullopt;
    const std::vector<uint32_t> v = Values(c, window, line.extents, XCB_ATOM_CARDINAL, 4);
    // A frame wider than any screen is no answer.
    constexpr uint32_t kLargest = 1u << 15;
    if (v.size() != 4 || !std::all_of(v.begin(), v.end(), [](uint32_t e) { return e < kLargest; }))
        return std::nullopt;
    return WindowFrame{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                       static_cast<int>(v[3])};
}

}  // namespace

std::optional<WindowFrame> AskWindowManagerForFrame(std::chrono::milliseconds bound) {
    constexpr uint16_t kWidth = 800, kHeight = 600;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const std::optional<FrameQuestionLine> line = OpenFrameQuestionLine();
    if (!line) return std::nullopt;
    xcb_connection_t* c = line->connection.get();

    // A window as the game window is before it is shown: an ordinary one of
    // a fixed size (a window manager gives such a window no grips to resize
    // it by), not yet mapped. Its properties are set before the question, so
    // that the window manager answers for such a window.
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, line->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t normal = Atom(c, "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &normal);
    // WM_NORMAL_HINTS: flags, four unused, the least and the largest size, ...
    constexpr uint32_t kLeastAndLargestSize = 16 | 32;
    const uint32_t sizeHints[18] = {kLeastAndLargestSize, 0, 0, 0, 0, kWidth, kHeight, kWidth, kHeight};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        sizeHints);

    const std::optional<WindowFrame> frame = AskForFrame(*line, window, deadline);
    xcb_destroy_window(c, window);
    xcb_flush(c);
    return frame;
}

std::optional<WindowFrame> AskWindowManagerForFrameOf(uint32_t window, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const std::optional<FrameQuestionLine> line = OpenFrameQuestionLine();
    if (!line) return std::nullopt;
    // The answer comes as a change of the window's property, which this
    // connection sees once it selects such changes (beside the program's
    // own connection, which keeps its own).
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(line->connection.get(), window, XCB_CW_EVENT_MASK, &events);
    return AskForFrame(*line, window, deadline);
}

WindowFrame InQtUnits(const WindowFrame& frame, double ratio) {
    if (ratio <= 1.0) return frame;
    const auto units = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
    return {units(frame.left), units(frame.right), units(frame.top), units(frame.bottom)};
}

}  // namespace mv::platform
