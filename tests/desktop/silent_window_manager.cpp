// A window manager that never answers a window's question about its frame,
// though it lists _NET_REQUEST_FRAME_EXTENTS among what it supports. It
// counts the questions it receives in the root window's property
// _MORVANE_FRAME_QUESTIONS (a CARDINAL, 0 at its start) and otherwise only
// maps and places windows as they ask, with no frame.
//
// Usage: silent_window_manager READY_FILE. It writes "ready" into the file
// (a named pipe that with-x-desktop.sh reads) once it manages the screen of
// the display named by DISPLAY, and runs until the X server goes.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void SetCardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, uint32_t value) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, 1, &value);
}

// Does what a ConfigureRequest asks, as a window manager without frames may.
void Configure(xcb_connection_t* c, const xcb_configure_request_event_t& request) {
    std::vector<uint32_t> values;
    const uint16_t mask = request.value_mask;
    if (mask & XCB_CONFIG_WINDOW_X) values.push_back(static_cast<uint32_t>(request.x));
    if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(static_cast<uint32_t>(request.y));
    if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(request.width);
    if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(request.height);
    if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(request.border_width);
    if (mask & XCB_CONFIG_WINDOW_SIBLING) values.push_back(request.sibling);
    if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(request.stack_mode);
    xcb_configure_window(c, request.window, mask, values.data());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: silent_window_manager READY_FILE\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "silent_window_manager: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    // Only one client may redirect the root's children: the window manager.
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &rootEvents))) {
        std::free(error);
        std::fprintf(stderr, "silent_window_manager: another window manager runs\n");
        return 1;
    }

    // The marks of a window manager that says what it supports.
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    const xcb_atom_t question = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t name = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t questions = Atom(c, "_MORVANE_FRAME_QUESTIONS");
    const xcb_window_t checkWindow = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, checkWindow, root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    for (xcb_window_t window : {root, checkWindow})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, check, XCB_ATOM_WINDOW, 32, 1, &checkWindow);
    const char kName[] = "silent";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, checkWindow, name, utf8, 8, sizeof kName - 1, kName);
    const xcb_atom_t offered[] = {supported, check, question, extents};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32, 4, offered);
    uint32_t asked = 0;
    SetCardinal(c, root, questions, asked);
    // Everything above is done before anyone is told.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    if (FILE* ready = std::fopen(argv[1], "w")) {
        std::fputs("ready\n", ready);
        std::fclose(ready);
    }

    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST:
                xcb_map_window(c, reinterpret_cast<xcb_map_request_event_t*>(event)->window);
                break;
            case XCB_CONFIGURE_REQUEST:
                Configure(c, *reinterpret_cast<xcb_configure_request_event_t*>(event));
                break;
            case XCB_CLIENT_MESSAGE:
                // Counted, never answered.
                if (reinterpret_cast<xcb_client_message_event_t*>(event)->type == question)
                    SetCardinal(c, root, questions, ++asked);
                break;
            default: break;
        }
        std::free(event);
        xcb_flush(c);
    }
    xcb_disconnect(c);
    return 0;
}
