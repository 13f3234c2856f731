// A stand-in for the programs the soak starts, for the tests of the soak
// itself: a window of its own on the X display that answers the window
// manager's ping and writes what reaches it (presses, releases, sizes, the
// close, its own process and its parent's, its X server's process and each
// key press) to stand-in.log in its working folder, one line each, that
// ends with exit code 1 when its X connection breaks (as the program does),
// and that misbehaves as $SOAK_STAND_IN_<NAME> tells it, NAME being its
// executable's file name in capitals (SOAK_STAND_IN_MORVANE,
// SOAK_STAND_IN_PIXWRIGHT):
//   exit-at-start    ends with exit code 0 before it shows a window
//   slow-start       works for eight seconds before it shows its window, in a
//                    thread of its own (writing to its log) while the main
//                    thread waits for it, as a program loading at its start
//   stuck-start      sleeps for good before it shows a window
//   exit-on-ping     ends with exit code 0 at the first ping, unanswered
//   start-pixwright  once shown, starts images/Pixwright detached, as the
//                    level editor does (a double fork, a session of its own)
//   abort            aborts once shown
//   hang             stops answering once shown, its window left shown,
//                    asleep
//   spin             the same, running a loop without a system call
//   slow-keys        takes a fifth of a second over each key, as a program
//                    laying out a long line does, answering a ping queued
//                    behind keys only once it has taken them
//   busy-forever     once shown, works on (writing to its log) and never
//                    answers again
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <xcb/xcb.h>

namespace {

std::string g_name;
std::string g_behaviour;

bool Told(const char* word) { return (" " + g_behaviour + " ").find(std::string(" ") + word + " ") != std::string::npos; }

void Write(const std::string& line) { std::ofstream("stand-in.log", std::ios::app) << g_name << " " << line << "\n"; }

xcb_atom_t AtomNamed(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void StartPixwrightDetached() {
    const pid_t starter = fork();
    if (starter == 0) {
        setsid();
        if (fork() == 0) {
            if (chdir("images") != 0) _exit(126);
            execl("Pixwright", "Pixwright", static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    waitpid(starter, nullptr, 0);
}

}  // namespace

int main(int, char** argv) {
    const char* slash = std::strrchr(argv[0], '/');
    g_name = slash != nullptr ? slash + 1 : argv[0];
    std::string variable = "SOAK_STAND_IN_";
    for (char ch : g_name) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (const char* told = std::getenv(variable.c_str())) g_behaviour = told;
    Write("started " + std::to_string(getpid()) + " parent " + std::to_string(getppid()));
    if (Told("exit-at-start")) return 0;
    // A stand-in left behind by a failing test ends by itself.
    if (Told("stuck-start")) {
        alarm(60);
        while (true) pause();
    }
    if (Told("slow-start"))
        std::thread([] {
            for (int n = 0; n < 160; ++n) {
                Write("starting " + std::to_string(n));
                usleep(50000);
            }
        }).join();

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    // The X server at the other end of the connection, for the tests that end or stop it.
    ucred server{};
    socklen_t length = sizeof server;
    if (getsockopt(xcb_get_file_descriptor(c), SOL_SOCKET, SO_PEERCRED, &server, &length) == 0)
        Write("x-server " + std::to_string(server.pid));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_KEY_PRESS};
    int width = 400, height = 300;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 100, 100, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_atom_t protocols = AtomNamed(c, "WM_PROTOCOLS"), deleteWindow = AtomNamed(c, "WM_DELETE_WINDOW"),
                     ping = AtomNamed(c, "_NET_WM_PING"), pidAtom = AtomNamed(c, "_NET_WM_PID");
    const xcb_atom_t wanted[] = {deleteWindow, ping};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 2, wanted);
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(g_name.size()), g_name.c_str());
    xcb_map_window(c, window);
    xcb_flush(c);

    bool shown = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY:
                if (shown) break;
                shown = true;
                Write("shown");
                if (Told("start-pixwright")) StartPixwrightDetached();
                if (Told("abort")) {
                    const rlimit noCore{0, 0};
                    setrlimit(RLIMIT_CORE, &noCore);
                    std::abort();
                }
                // A stand-in left behind by a failing test ends by itself.
                if (Told("hang") || Told("spin") || Told("busy-forever")) alarm(60);
                if (Told("hang"))
                    while (true) pause();
                if (Told("spin")) {
                    volatile std::uint64_t spins = 0;
                    while (true) spins = spins + 1;
                }
                if (Told("busy-forever"))
                    for (int n = 0;; ++n) {
                        Write("working " + std::to_string(n));
                        usleep(20000);
                    }
                break;
            case XCB_CONFIGURE_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                if (e->width != width || e->height != height) {
                    width = e->width, height = e->height;
                    Write("size " + std::to_string(width) + " " + std::to_string(height));
                }
                break;
            }
            case XCB_BUTTON_PRESS:
            case XCB_BUTTON_RELEASE: {
                const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(event);
                const bool press = (event->response_type & 0x7f) == XCB_BUTTON_PRESS;
                Write(std::string(press ? "press " : "release ") + std::to_string(e->detail) + " " +
                      std::to_string(e->event_x) + " " + std::to_string(e->event_y) + " in " + std::to_string(width) +
                      " " + std::to_string(height));
                break;
            }
            case XCB_KEY_PRESS:
                if (Told("slow-keys")) usleep(200000);
                Write("key " + std::to_string(reinterpret_cast<xcb_key_press_event_t*>(event)->detail));
                break;
            case XCB_CLIENT_MESSAGE: {
                auto* e = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (e->type != protocols) break;
                if (e->data.data32[0] == deleteWindow) {
                    Write("closed");
                    return 0;
                }
                if (e->data.data32[0] != ping) break;
                if (Told("exit-on-ping")) {
                    Write("pinged: ends");
                    return 0;
                }
                e->window = screen->root;
                xcb_send_event(c, 0, screen->root,
                               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                               reinterpret_cast<const char*>(e));
                xcb_flush(c);
                break;
            }
            default: break;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(c)) {
        Write("the X connection broke");
        return 1;
    }
    return 0;
}
