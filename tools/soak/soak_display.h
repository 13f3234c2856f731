#pragma once
// The soak's view of its X desktop: the program's windows (by _NET_WM_PID),
// whether each still answers (the window manager's ping, _NET_WM_PING,
// which a program answers from its event loop, so a program stuck outside
// it answers no more), where the X server shows a window's own area and the
// close box of the frame the window manager put it in, which windows lie
// under a point, and the current desktop.
// Every question to the X server waits for its answer within a bound: a
// server that has ended, or does not answer within the bound (stopped,
// frozen), makes every later question answer nothing at once, and
// `Lost()` says which of the two it was. The window manager is watched so
// too: by the check window it names on the root window, which the X server
// destroys when it ends, and by a question only it answers (the frame it
// would give a window of ours), which a stopped or frozen one does not.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace mv::soak {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    // The part of this rectangle that lies inside `other`.
    ScreenRect Within(const ScreenRect& other) const;
};

struct CloseBox {
    std::uint32_t window = 0;  // the window manager's button
    ScreenRect area;
};

class SoakDisplay {
public:
    SoakDisplay();  // on the display of $DISPLAY
    ~SoakDisplay();
    SoakDisplay(const SoakDisplay&) = delete;
    SoakDisplay& operator=(const SoakDisplay&) = delete;

    bool connected() const { return connection_ != nullptr; }

    // How long a question to the X server may wait for its answer.
    void SetAnswerBound(std::chrono::milliseconds bound) { bound_ = bound; }
    // Whether the X server answers a question now (within the bound).
    bool ServerAnswers();
    // What became of the X server, once it ended or did not answer in time.
    enum class Loss { None, Ended, Silent };
    Loss Lost() const { return lost_; }
    // Whether the window manager answers now: its check window stands and it
    // answers a question about a frame within the bound. True, without a
    // question, when the desktop had no window manager naming itself at the
    // start, which is then not watched.
    bool WindowManagerAnswers();
    Loss WindowManagerLost() const { return wmLost_; }
    // The window manager's name as it gives it ("Openbox"); empty when none names itself.
    const std::string& WindowManagerName() const { return wmName_; }
    bool WatchesWindowManager() const { return wmCheck_ != 0; }
    // Every shown window that names its process (_NET_WM_PID): the managed
    // top-level windows and the menus and popups.
    struct OwnedWindow {
        std::uint32_t window = 0;
        int pid = 0;
    };
    std::vector<OwnedWindow> ShownWindows();
    // Pings `window` (the window manager's ping, which its program answers
    // from its event loop, after the events queued before it); the ping's token.
    std::uint32_t Ping(std::uint32_t window);
    // True when the ping of `token` is answered within `bound` (awaited
    // again, the same ping may still be answered later); false at once when
    // `gone` says the window's program has ended meanwhile.
    bool AwaitAnswer(std::uint32_t token, std::chrono::milliseconds bound, const std::function<bool()>& gone = {});

    // Where the X server shows the window's own area, in screen pixels: the
    // window manager's frame and title bar are not part of it.
    ScreenRect AreaOf(std::uint32_t window);
    ScreenRect Screen() const { return screen_; }
    // The close box of the frame around a managed window; none for a window
    // without a frame (a menu) or a frame without one.
    std::optional<CloseBox> CloseBoxOf(std::uint32_t window);
    // The windows under a point of the screen, the top-level one first (the
    // frame, for a managed window), down to the deepest.
    std::vector<std::uint32_t> WindowsAt(int x, int y);

    // The window with the keyboard focus (0 when none), and the window
    // manager's active window (0 when none).
    std::uint32_t FocusWindow();
    std::uint32_t ActiveWindow();
    // The managed windows in the window manager's stacking order, bottom first.
    std::vector<std::uint32_t> Stacking();
    // The window and its ancestors up to (not including) the root, itself first.
    std::vector<std::uint32_t> SelfAndAncestors(std::uint32_t window);
    std::string TitleOf(std::uint32_t window);

    // The current desktop by the window manager's word (-1 when it gives
    // none), and a request to go to another.
    int CurrentDesktop();
    void GoToDesktop(int desktop);

private:
    // The reply to the request of `sequence` (to be freed with std::free), or
    // none: an error reply, or an X server lost meanwhile or before.
    void* AwaitReply(unsigned int sequence);
    template <class R, class Cookie>
    R* Await(Cookie cookie) { return static_cast<R*>(AwaitReply(cookie.sequence)); }
    bool Usable() const { return connection_ != nullptr && lost_ == Loss::None; }
    struct TreeOf {
        std::uint32_t parent = 0;
        std::vector<std::uint32_t> children;  // bottom first
    };
    TreeOf QueryTree(std::uint32_t window);
    bool Viewable(std::uint32_t window);
    // The window's place and size within its parent.
    std::optional<ScreenRect> PlaceInParent(std::uint32_t window);

    std::uint32_t Atom(const char* name);
    std::vector<std::uint32_t> WindowList(std::uint32_t window, std::uint32_t property, std::uint32_t type);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    ScreenRect screen_;
    std::uint32_t protocols_ = 0, ping_ = 0, pid_ = 0, activeWindow_ = 0, stacking_ = 0, currentDesktop_ = 0,
                  netWmName_ = 0, utf8_ = 0, wmCheckAtom_ = 0, frameExtents_ = 0, requestFrameExtents_ = 0;
    std::uint32_t wmCheck_ = 0;  // the window manager's check window, 0 when none named itself
    std::uint32_t probe_ = 0;    // an unmapped window of ours the window manager is asked about
    std::string wmName_;
    std::uint32_t serial_ = 1;
    std::chrono::milliseconds bound_ = std::chrono::seconds(30);
    Loss lost_ = Loss::None;
    Loss wmLost_ = Loss::None;
};

}  // namespace mv::soak
