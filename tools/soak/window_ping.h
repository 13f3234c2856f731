#pragma once
// Whether a program still answers its windows: the window manager's ping
// (_NET_WM_PING), which a program answers from its event loop, so a
// program stuck outside it answers no more.
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace mv::soak {

class WindowPing {
public:
    WindowPing();  // on the display of $DISPLAY
    ~WindowPing();
    WindowPing(const WindowPing&) = delete;
    WindowPing& operator=(const WindowPing&) = delete;

    bool connected() const { return connection_ != nullptr; }
    // The shown top-level windows of the process `pid` (by _NET_WM_PID).
    std::vector<std::uint32_t> ShownWindowsOf(int pid);
    // True when `window` answers a ping within `timeoutMs`.
    bool Answers(std::uint32_t window, int timeoutMs);

private:
    std::uint32_t Atom(const char* name);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t protocols_ = 0, ping_ = 0, pid_ = 0;
    std::uint32_t serial_ = 1;
};

}  // namespace mv::soak
