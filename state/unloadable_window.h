#pragma once
// The one instance of a window that is unloaded when its work is done (the
// character and stat-upgrade windows): made, running its load handler, the
// first time any code touches it; unloading hides and discards it, so the
// next touch loads it afresh.
#include <utility>

namespace mv {

template <class Window>
class UnloadableWindow {
public:
    static Window& Get() {
        if (!current_) new Window();  // the constructor registers itself
        return *current_;
    }
    static Window* Existing() { return current_; }

    // Safe inside the window's own handlers: the window is forgotten at once
    // and deleted once control returns to the event loop.
    static void Unload() {
        Window* w = std::exchange(current_, nullptr);
        if (!w) return;
        w->hide();
        w->deleteLater();
    }

    static void Register(Window* w) { current_ = w; }
    static void Forget(Window* w) {
        if (current_ == w) current_ = nullptr;
    }

private:
    static inline Window* current_ = nullptr;
};

}  // namespace mv
