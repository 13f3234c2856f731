#pragma once
// One soak run: the program started on the X desktop of $DISPLAY, played
// with the seed's actions (or a log's) until the minutes are up, and every
// program it makes start watched to its end. A crash (a signal, an exit
// code other than 0 or a sanitizer's report), a hang (a window that does
// not answer, or a program that shows no window, while it makes no
// progress), a run that could not be made or a desktop that failed under
// it (its X server or its window manager ended or stopped answering) ends
// the run with a report; a program that ends by itself with exit code 0 is
// started again.
#include <chrono>
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tools/soak/soak_actions.h"
#include "tools/soak/soak_display.h"
#include "tools/soak/soak_options.h"
#include "tools/soak/thread_progress.h"

namespace mv::soak {

// What a run did, for scripts/soak.sh's table.
struct SoakFigures {
    long actions = 0;
    int restarts = 0;
    int pixwrightStarts = 0;  // Pixwright processes seen
    int closeBoxes = 0;       // clicks on the window manager's close box
    int altF4 = 0;
    int drags = 0;
    int resizes = 0;
    int holds = 0;
    int longTexts = 0;        // texts of a thousand letters or more
    int desktopReturns = 0;   // times the desktop had changed and was set back
    int clicksKept = 0;       // clicks not sent: the point was not the program's
    int busyWaits = 0;        // unanswered pings waited on longer: the program was working through its input
    int slowWindows = 0;      // programs waited on longer for a window: they were working
};

// The driver's exit codes.
enum SoakExit { kClean = 0, kCrash = 1, kHang = 2, kFailed = 3 };

class SoakSession {
public:
    explicit SoakSession(SoakOptions options);
    int Play();

private:
    using Clock = std::chrono::steady_clock;
    struct Watched {
        Watched(int id, std::string named, Clock::time_point started = Clock::now())
            : pid(id), name(std::move(named)), lastShown(started) {}
        int pid = 0;
        std::string name;
        Clock::time_point lastShown;  // its start, until it shows a window
        bool shownOnce = false;
        // Looks at the process while it shows no window, a hang bound apart,
        // and its progress between the last two.
        std::optional<ProcessLook> look;
        Clock::time_point lookAt;
        std::optional<Progress> progress;
        bool waitedLonger = false;
    };

    std::optional<int> StartProgram();
    std::optional<int> Launch();
    std::optional<int> WaitForWindow();
    std::optional<int> Check();
    // Waits for the program `pid` to answer a ping of its window: for the
    // hang bound, and longer while its main thread makes progress with the
    // input sent to it, up to kBusyBounds hang bounds in all. Nothing when
    // it answered; else why not, for the hang's report: stuck, or still
    // working when the wait ran out (or only unanswered, when it or its X
    // server ended meanwhile).
    std::optional<std::string> AwaitAnswer(int pid, std::uint32_t window, const std::string& who);
    // A program showing no window: nothing while within its bound (the start
    // bound until it first shows one, then the hang bound) or, beyond it,
    // while it makes progress, up to kBusyBounds of its bounds; else why it
    // is a hang, for its report.
    std::optional<std::string> Windowless(Watched& watched);
    void Shown(Watched& watched);
    Watched* WatchedOf(int pid);
    // Reaps the programs that ended; a fault's exit code, if one was.
    std::optional<int> TakeEnds(bool startingUp = false);
    void Discover();
    void KeepDesktop();
    void KeepFocus(const std::vector<std::uint32_t>& ours);
    std::vector<std::uint32_t> OurWindows(int pid = 0);
    std::uint32_t TargetWindow(const std::vector<std::uint32_t>& ours);
    bool OnProgram(int x, int y, const std::vector<std::uint32_t>& ours);

    // The run's end when the X desktop, or its window manager, has ended or
    // stopped answering (what happened to the program after it, `after`,
    // told too); none while both answer.
    std::optional<int> DesktopFault(const std::string& after = {});
    // Whether the X server and the window manager answer now; the run's end
    // is then DesktopFault's when they do not.
    bool DesktopAnswers() { return display_.ServerAnswers() && display_.WindowManagerAnswers(); }
    std::optional<SoakAction> NextAction();
    // Sends the action; false when the X desktop was gone and nothing was
    // sent, or the window manager did not answer before or after an action
    // it acts on (the action is then not counted).
    bool Send(const SoakAction& action);
    // An xdotool command, its failure noted for Send; it may take `more`
    // than the bound of a command.
    void Xdo(const std::vector<std::string>& args, std::chrono::milliseconds more = {});
    void Click(const SoakAction& action);
    void Drag(const SoakAction& action);
    void Resize(const SoakAction& action);
    void ClickCloseBox();
    void AskForPixwright();

    void Log(const std::string& line);
    void Note(const std::string& line) { Log("# " + line); }
    int Fault(const std::string& kind, const std::string& detail, int hungPid = 0);
    void Stop();
    void WriteSummary(const std::string& result) const;
    double Minutes() const;
    std::string SanitizerReport() const;
    std::string TargetName() const { return o_.target == SoakTarget::Game ? "game" : "tools"; }

    SoakOptions o_;
    SoakActions actions_;
    std::ifstream replay_;
    SoakDisplay display_;
    std::ofstream log_;
    std::deque<std::string> recent_;
    int pid_ = -1;  // Morvane, or -1 while it is not running
    std::vector<Watched> watched_;
    bool needsStart_ = true;
    int launches_ = 0;
    SoakFigures figures_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point end_ = Clock::time_point::max();
    bool commandFailed_ = false;
    std::vector<std::string> programLogs_;
};

}  // namespace mv::soak
