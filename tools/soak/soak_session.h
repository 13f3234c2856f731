#pragma once
// One soak run: the program started on the X desktop of $DISPLAY, played
// with the seed's actions (or a log's) until the minutes are up, and every
// program it makes start watched to its end. A crash (a signal, an exit
// code other than 0 or a sanitizer's report), a hang (a window that does
// not answer while its program makes no progress, a program with no window
// shown) or a run that could not be
// made ends the run with a report; a program that ends by itself with exit
// code 0 is started again.
#include <chrono>
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tools/soak/soak_actions.h"
#include "tools/soak/soak_display.h"
#include "tools/soak/soak_options.h"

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
        int pid = 0;
        std::string name;
        Clock::time_point lastShown;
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
    // Reaps the programs that ended; a fault's exit code, if one was.
    std::optional<int> TakeEnds(bool startingUp = false);
    void Discover();
    void KeepDesktop();
    void KeepFocus(const std::vector<std::uint32_t>& ours);
    std::vector<std::uint32_t> OurWindows(int pid = 0);
    std::uint32_t TargetWindow(const std::vector<std::uint32_t>& ours);
    bool OnProgram(int x, int y, const std::vector<std::uint32_t>& ours);

    // The run's end when the X desktop has ended or stopped answering (what
    // happened to the program after it, `after`, told too); none while it answers.
    std::optional<int> DesktopFault(const std::string& after = {});
    std::optional<SoakAction> NextAction();
    // Sends the action; false when the X desktop was gone and nothing was
    // sent (the action is then not counted).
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
