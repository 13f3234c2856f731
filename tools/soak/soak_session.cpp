/*
 * Plays one soak run against the program under test. The program is started in its own process
 * group with its output in a log of its own; actions, generated from the seed or read from a
 * replay, are sent through xdotool. About every three seconds, Check looks at each watched
 * process: for an end, for a window that does not answer a ping, or for a long time without any
 * window. Play drives the loop. Send makes sure the X server and, when needed, the window manager
 * answer before and after each action, and undoes the counts of an action that was lost. watched_,
 * pid_ and needsStart_ are shared state: TakeEnds sets needsStart_ when the main program exits
 * with code 0, and Play starts it again before the next action. Fault writes report.txt and
 * summary.txt, ends every process, and turns the kind of fault into the exit code.
 */
#include "tools/soak/soak_session.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "tools/soak/key_names.h"
#include "tools/soak/process_watch.h"
#include "tools/soak/run_command.h"

namespace mv::soak {

namespace {

// After each Check, the next one waits for the first action sent at least this long afterwards.
constexpr std::chrono::seconds kCheckEvery(3);
// A program still working through the input sent to it is waited on for up
// to this many hang bounds in all before its window's silence is a hang.
constexpr int kBusyBounds = 5;
// A text of at least this many letters counts as long, and it is typed with a 2 ms delay between
// letters instead of 15.
constexpr std::size_t kLongText = 1000;

bool Holds(const std::vector<std::uint32_t>& windows, std::uint32_t window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// Whole seconds, truncated: 2.9 s reads as "2 s".
std::string SecondsSince(std::chrono::steady_clock::time_point since) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - since).count()) + " s";
}

// Whether the window manager is what acts on the action: its close box, its
// Alt+F4, a resize of its frame, a window it activates.
bool ActedOnByWindowManager(const SoakAction& a) {
    // CloseBox, Resize and Pixwright always depend on the window manager. A key action depends on
    // it only when ClosesByWindowManager holds for one of its keys.
    switch (a.kind) {
        case SoakAction::Kind::CloseBox:
        case SoakAction::Kind::Resize:
        case SoakAction::Kind::Pixwright: return true;
        case SoakAction::Kind::Key: {
            const std::vector<std::string> keys = KeyNames(a.text);
            return std::any_of(keys.begin(), keys.end(),
                               [](const std::string& key) { return ClosesByWindowManager(ReadKeyName(key)); });
        }
        default: return false;
    }
}

// A point of `area` at the fractions (0 <= fraction <= 1) of its width and height.
int Along(int start, int length, double fraction) {
    // Both the fraction and the result are clamped. With start 100, length 50 and fraction 1.0,
    // along is 50 and is clamped to 49, giving 149, the last pixel inside. A length of 0 gives the
    // start itself.
    const double along = std::clamp(fraction, 0.0, 1.0) * length;
    return start + std::clamp(static_cast<int>(along), 0, std::max(0, length - 1));
}

}  // namespace

SoakSession::SoakSession(SoakOptions options) : o_(std::move(options)), actions_(o_.seed, o_.target) {
    // The X server's answer is bounded by the hang bound, so a silent server is judged by the same
    // time as a silent window.
    display_.SetAnswerBound(std::chrono::seconds(o_.hangSeconds));
}

// The X server's loss is checked before the window manager's and takes precedence. `after` is
// appended to each message, and nullopt means neither is lost.
std::optional<int> SoakSession::DesktopFault(const std::string& after) {
    const char* display = std::getenv("DISPLAY");
    // With DISPLAY unset, the message reads "(DISPLAY=)".
    const std::string named = std::string(" (DISPLAY=") + (display ? display : "") + ")";
    const std::string silent = " did not answer for " + std::to_string(o_.hangSeconds) + " s";
    switch (display_.Lost()) {
        case SoakDisplay::Loss::None: break;
        case SoakDisplay::Loss::Ended:
            return Fault("FAILED", "the X desktop ended" + named + ": its X server closed the connection" + after);
        case SoakDisplay::Loss::Silent:
            return Fault("FAILED", "the X desktop" + silent + named +
                                       ": its X server is stopped or frozen, and nothing could be sent" + after);
    }
    const std::string manager =
        "the window manager" + (display_.WindowManagerName().empty() ? "" : " " + display_.WindowManagerName());
    switch (display_.WindowManagerLost()) {
        case SoakDisplay::Loss::None: return std::nullopt;
        case SoakDisplay::Loss::Ended:
            return Fault("FAILED", manager + " of the X desktop" + named +
                                       " ended: its check window is gone, and no window is framed, moved or closed by it" +
                                       after);
        case SoakDisplay::Loss::Silent:
            return Fault("FAILED", manager + " of the X desktop" + named + silent +
                                       ": it is stopped or frozen, and nothing it acts on could be sent" + after);
    }
    return std::nullopt;
}

// Fractional minutes since start_: 90 s gives 1.5.
double SoakSession::Minutes() const { return std::chrono::duration<double>(Clock::now() - start_).count() / 60; }

void SoakSession::Log(const std::string& line) {
    char stamp[32];
    // Each line starts with the action count, right-aligned in 7 columns, and the seconds since
    // the start. Send increments the count before it logs, so an action's line carries its own
    // number.
    std::snprintf(stamp, sizeof stamp, "%7ld %8.2fs ", figures_.actions, Minutes() * 60);
    log_ << stamp << line << '\n';
    log_.flush();
    // recent_ keeps the last 40 lines for a fault report. There, lines over 200 letters are cut
    // and their length is given, while actions.log keeps them whole.
    recent_.push_back(stamp + (line.size() > 200 ? line.substr(0, 200) + "... (" + std::to_string(line.size()) + " letters)" : line));
    if (recent_.size() > 40) recent_.pop_front();
}

void SoakSession::WriteSummary(const std::string& result) const {
    const SoakFigures& f = figures_;
    // A temporary stream, so the file is written and closed within this statement. A later call
    // overwrites it.
    std::ofstream(std::filesystem::path(o_.out) / "summary.txt")
        << "actions=" << f.actions << " minutes=" << Minutes() << " restarts=" << f.restarts
        << " pixwright=" << f.pixwrightStarts << " closebox=" << f.closeBoxes << " altf4=" << f.altF4
        << " drags=" << f.drags << " resizes=" << f.resizes << " holds=" << f.holds << " longtexts=" << f.longTexts
        << " desktops=" << f.desktopReturns << " clickskept=" << f.clicksKept << " busy=" << f.busyWaits
        << " slow=" << f.slowWindows
        << " result=" << result << "\n";
}

std::optional<int> SoakSession::Launch() {
    // Each start gets its own log (program-1.log, program-2.log, and so on). All of them stay in
    // programLogs_, so SanitizerReport searches every start.
    const std::string logFile = (std::filesystem::path(o_.out) / ("program-" + std::to_string(++launches_) + ".log")).string();
    programLogs_.push_back(logFile);
    uid_t uid = 0;
    gid_t gid = 0;
    if (!o_.user.empty()) {
        const passwd* pw = getpwnam(o_.user.c_str());
        if (pw == nullptr) return Fault("FAILED", "the program could not be started: there is no user " + o_.user);
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    const std::string program = o_.program;
    const std::string folder = std::filesystem::path(program).parent_path().string();
    // The start's own failure comes back through a pipe that the program's
    // start closes: an errno, or nothing.
    int failure[2];
    // Both ends are close-on-exec. A successful execl therefore closes the child's write end and
    // the parent reads 0 bytes; a failing step writes its errno first.
    if (pipe2(failure, O_CLOEXEC) != 0) return Fault("FAILED", "the program could not be started: no pipe");
    const pid_t pid = fork();
    // In the child: its own process group lets Stop signal the program and everything left in that
    // group at once with kill(-pid_).
    if (pid == 0) {
        setpgid(0, 0);
        const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The descriptors made by dup2 do not carry O_CLOEXEC, so the program keeps its output and
        // errors in the log.
        dup2(fd, 1);
        dup2(fd, 2);
        int error = 0;
        // The order matters. setgroups first drops the supplementary groups, and setgid must come
        // before setuid, since a process no longer root may not change its group. The parent-death
        // signal is set after both, because Linux clears it when these credentials change.
        if (chdir(folder.c_str()) != 0) error = errno;
        else if (!o_.user.empty() && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) error = errno;
        // A program left behind by a driver that is gone ends with it.
        else if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) error = errno;
        else {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            error = errno;
        }
        // _exit rather than exit, so the forked copy runs none of the driver's exit handlers or
        // stream flushes.
        [[maybe_unused]] const ssize_t written = write(failure[1], &error, sizeof error);
        _exit(127);
    }
    close(failure[1]);
    int error = 0;
    // Blocks until the child either writes an errno or closes the pipe at exec. After a failed
    // fork, nothing is read.
    const ssize_t got = pid > 0 ? read(failure[0], &error, sizeof error) : 0;
    close(failure[0]);
    if (pid < 0) return Fault("FAILED", "the program could not be started: no process");
    // A whole errno means the program never ran. The child is reaped here so that it does not stay
    // behind as a zombie.
    if (got == static_cast<ssize_t>(sizeof error)) {
        waitpid(pid, nullptr, 0);
        return Fault("FAILED", "the program " + program + " could not be started: " + std::strerror(error));
    }
    // pid_ is the main program. watched_ also holds the processes that Discover finds later.
    pid_ = pid;
    watched_.emplace_back(pid_, std::filesystem::path(program).filename().string());
    Note("launch " + program + " (pid " + std::to_string(pid_) + ")");
    return std::nullopt;
}

SoakSession::Watched* SoakSession::WatchedOf(int pid) {
    const auto found = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.pid == pid; });
    return found != watched_.end() ? &*found : nullptr;
}

std::optional<std::string> SoakSession::Windowless(Watched& w) {
    const auto now = Clock::now();
    const std::chrono::seconds hang(o_.hangSeconds);
    // Until its first window, a program is given startSeconds; after that, it is given
    // hangSeconds.
    const std::chrono::seconds bound = w.shownOnce ? hang : std::chrono::seconds(o_.startSeconds);
    bool looked = false;
    // The process is looked at no more than once per hang bound. Progress compares the last two
    // looks, so it exists only from the second look on.
    if (!w.look || now - w.lookAt >= hang) {
        ProcessLook next = LookAtProcess(w.pid);
        if (w.look) w.progress = ProgressBetween(*w.look, next);
        w.look = std::move(next);
        w.lookAt = now;
        looked = true;
    }
    // Judged once a hang bound of it has been looked at.
    if (now - w.lastShown <= bound || !w.progress) return std::nullopt;
    const std::string who = w.name + " (pid " + std::to_string(w.pid) + ")";
    const std::string what = w.shownOnce ? "has shown no window for " + SecondsSince(w.lastShown)
                                         : "has shown no window within " + SecondsSince(w.lastShown) + " of its start";
    // With a hang bound of 30 s, a program that is windowless past the bound and has made no
    // progress is judged hung at once. One that is making progress is waited on until more than
    // 150 s (5 × 30) have passed; before the first window, that is 600 s.
    if (!w.progress->made) return what + " and it is stuck: " + w.progress->how;
    if (now - w.lastShown > kBusyBounds * bound)
        return what + ", the most a program still working is waited for: " + w.progress->how + ", but it showed none";
    // The note is written only on a fresh look, so once per hang bound rather than on each 200 ms
    // poll.
    if (looked) {
        Note(who + " " + what + ", but it is working (" + w.progress->how + "): waited on for another " +
             std::to_string(o_.hangSeconds) + " s");
        // Each spell of waiting is counted once, however many notes it gets.
        if (!w.waitedLonger) ++figures_.slowWindows;
        w.waitedLonger = true;
    }
    return std::nullopt;
}

void SoakSession::Shown(Watched& w) {
    if (w.waitedLonger) Note(w.name + " (pid " + std::to_string(w.pid) + ") showed a window: it was slow, not hung");
    w.lastShown = Clock::now();
    w.shownOnce = true;
    // Clearing the looks means a later windowless spell is judged from fresh looks, not compared
    // with one from before this window.
    w.look.reset();
    w.progress.reset();
    w.waitedLonger = false;
}

std::optional<int> SoakSession::WaitForWindow() {
    // Until it shows a window, it ends, or it is judged hung: a bounded wait.
    while (true) {
        Watched* w = WatchedOf(pid_);
        // Any shown window of the main program counts, menus and popups included.
        if (!OurWindows(pid_).empty()) {
            if (w != nullptr) Shown(*w);
            return std::nullopt;
        }
        if (auto fault = DesktopFault()) return fault;
        // With true, a clean exit before the first window is a failure, and a crash is marked "at
        // start-up".
        if (auto fault = TakeEnds(true)) return fault;
        // Looked up again because TakeEnds erases ended processes from watched_, which can leave
        // the earlier pointer dangling.
        w = WatchedOf(pid_);
        if (w == nullptr) return Fault("FAILED", "the program started is no longer watched");
        if (const std::optional<std::string> hung = Windowless(*w)) {
            // A window manager that cannot map it is what failed.
            if (!DesktopAnswers()) return DesktopFault();
            return Fault("HANG", w->name + " (pid " + std::to_string(w->pid) + ") " + *hung, w->pid);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

std::optional<int> SoakSession::StartProgram() {
    if (auto fault = Launch()) return fault;
    if (auto fault = WaitForWindow()) return fault;
    // Only a generated run sends the start actions. Send logs them like any action, so a replayed
    // actions.log already holds them as lines.
    if (o_.replay.empty())
        for (const SoakAction& a : StartActions(o_.target))
            if (!Send(a)) return DesktopFault();
    needsStart_ = false;
    return std::nullopt;
}

std::optional<int> SoakSession::TakeEnds(bool startingUp) {
    // Each process that ended since the last call, in turn. A process not in watched_ started and
    // ended between two looks.
    for (const ProcessEnd& end : ReapEnded()) {
        const int pid = end.process.pid;
        const auto known = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.pid == pid; });
        const std::string name = known != watched_.end() ? known->name : end.process.name;
        if (known != watched_.end()) watched_.erase(known);
        else if (name == "Pixwright") {
            ++figures_.pixwrightStarts;
            Note("Pixwright (pid " + std::to_string(pid) + ") started and ended between two looks");
        }
        // Compared before pid_ is cleared, so the main program is still recognized.
        const bool main = pid == pid_;
        if (main) pid_ = -1;
        const std::string who = name + " (pid " + std::to_string(pid) + ")";
        // A program whose X desktop has gone ends with it: the desktop's end
        // is the fault, not the program's.
        if (!end.clean && SanitizerReport().empty() && !display_.ServerAnswers())
            return DesktopFault("; " + who + " ended by " + end.how + " after it");
        // A sanitizer report keeps an unclean end a crash even when the X server does not answer.
        if (!end.clean) return Fault("CRASH", who + " ended by " + end.how + (startingUp && main ? " at start-up" : ""));
        if (!main) {
            Note(who + " ended by itself, exit code 0");
            continue;
        }
        // A clean exit of the main program is a failure during start-up, and a crash when a
        // sanitizer report was written. Otherwise it is counted as a restart, and Play starts the
        // program again before its next action.
        if (startingUp) return Fault("FAILED", who + " ended by itself (exit code 0) before it showed a window");
        if (!SanitizerReport().empty()) return Fault("CRASH", who + " wrote a sanitizer report, then ended with exit code 0");
        Note(who + " ended by itself, exit code 0: started again");
        ++figures_.restarts;
        needsStart_ = true;
    }
    return std::nullopt;
}

void SoakSession::Discover() {
    const std::vector<WatchedProcess> now = Descendants();
    // A process another one started and has reaped itself is gone from the watch.
    std::erase_if(watched_, [&](const Watched& w) {
        // A watched process that is no longer among the descendants is dropped without a report;
        // only an end that ReapEnded returns is judged.
        return std::none_of(now.begin(), now.end(), [&](const WatchedProcess& p) { return p.pid == w.pid; });
    });
    for (const WatchedProcess& p : now) {
        if (WatchedOf(p.pid) != nullptr) continue;
        // Found at a look, it is judged from its own start.
        watched_.emplace_back(p.pid, p.name, Clock::now() - AgeOf(p.pid));
        Note(p.name + " (pid " + std::to_string(p.pid) + ") started");
        // Counted here when it is found. The count in TakeEnds applies only to a process no look
        // found, so each Pixwright is counted once.
        if (p.name == "Pixwright") ++figures_.pixwrightStarts;
    }
}

void SoakSession::KeepDesktop() {
    const int desktop = display_.CurrentDesktop();
    // Both -1 (no answer) and desktop 0 leave the desktop as it is.
    if (desktop <= 0) return;
    Note("the desktop changed to " + std::to_string(desktop) + ": back to desktop 0");
    ++figures_.desktopReturns;
    display_.GoToDesktop(0);
}

std::vector<std::uint32_t> SoakSession::OurWindows(int pid) {
    std::vector<std::uint32_t> ours;
    for (const SoakDisplay::OwnedWindow& w : display_.ShownWindows()) {
        // A pid of 0 takes the windows of every watched process, not just the main program's.
        const bool watched =
            pid != 0 ? w.pid == pid
                     : std::any_of(watched_.begin(), watched_.end(), [&](const Watched& p) { return p.pid == w.pid; });
        if (watched) ours.push_back(w.window);
    }
    return ours;
}

// The order of preference: the focused window, or its nearest ancestor that is one of ours; then
// the active window; then our topmost window in the stacking order; then the first shown.
std::uint32_t SoakSession::TargetWindow(const std::vector<std::uint32_t>& ours) {
    if (ours.empty()) return 0;
    for (std::uint32_t w : display_.SelfAndAncestors(display_.FocusWindow()))
        if (Holds(ours, w)) return w;
    if (const std::uint32_t active = display_.ActiveWindow(); Holds(ours, active)) return active;
    const std::vector<std::uint32_t> stacking = display_.Stacking();
    // Stacking lists the bottom first, so the walk starts from the end to find the topmost.
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
        if (Holds(ours, *it)) return *it;
    return ours.front();
}

bool SoakSession::OnProgram(int x, int y, const std::vector<std::uint32_t>& ours) {
    // A point is on the program when any window under it, from the frame down to the deepest, is
    // one of ours. A point covered by another program's window is not.
    const std::vector<std::uint32_t> under = display_.WindowsAt(x, y);
    return std::any_of(under.begin(), under.end(), [&](std::uint32_t w) { return Holds(ours, w); });
}

void SoakSession::KeepFocus(const std::vector<std::uint32_t>& ours) {
    // Keys sent while no window of the program has the focus reach nothing.
    for (std::uint32_t w : display_.SelfAndAncestors(display_.FocusWindow()))
        if (Holds(ours, w)) return;
    // Nothing is done when the program shows no window.
    const std::uint32_t target = TargetWindow(ours);
    if (target == 0) return;
    Note("no window of the program has the focus: window " + std::to_string(target) + " activated");
    Xdo({"xdotool", "windowactivate", std::to_string(target)});
}

std::optional<std::string> SoakSession::AwaitAnswer(int pid, std::uint32_t window, const std::string& who) {
    const std::chrono::seconds bound(o_.hangSeconds);
    const std::string seconds = std::to_string(o_.hangSeconds) + " s";
    const std::uint32_t token = display_.Ping(window);
    // Taken right after the ping, so the first round's progress spans the first wait.
    ThreadLook before = LookAtMainThread(pid);
    // One ping, awaited in rounds of one hang bound each. The program passes if it answers in any
    // round. With a hang bound of 30 s, an answer after 70 s comes in round 3 and is noted as
    // "within 90 s".
    for (int bounds = 1;; ++bounds) {
        if (display_.AwaitAnswer(token, bound, [pid] { return HasEnded(pid); })) {
            if (bounds > 1) {
                ++figures_.busyWaits;
                Note(who + " answered within " + std::to_string(bounds * o_.hangSeconds) +
                     " s: it was busy with the input sent to it, not hung");
            }
            return std::nullopt;
        }
        const std::string waited = std::to_string(bounds * o_.hangSeconds) + " s";
        // Its end, or its X server's, is for the caller to tell.
        if (HasEnded(pid) || display_.Lost() != SoakDisplay::Loss::None) return "its window did not answer within " + waited;
        const ThreadLook after = LookAtMainThread(pid);
        const Progress progress = ProgressBetween(before, after);
        // Progress is required in every round: a main thread that stops moving after a round of
        // work is judged stuck.
        if (!progress.made)
            return "its window did not answer within " + waited + " and it is stuck: " + progress.how;
        // At most kBusyBounds rounds (5), so 150 s in all with a hang bound of 30 s.
        if (bounds >= kBusyBounds)
            return "its window did not answer within " + waited + ", the most a program still working is waited for: " +
                   progress.how + ", but it answered nothing";
        Note(who + ": its window has not answered for " + waited + ", but it is working through its input (" +
             progress.how + "): waited on for another " + seconds);
        // The next round is compared with this look, not with the first one.
        before = after;
    }
}

std::optional<int> SoakSession::Check() {
    // Ends are taken first, so a crash is reported before any hang. While the main program waits
    // to be started again, the rest of the check waits for Play to start it.
    if (auto fault = TakeEnds()) return fault;
    if (needsStart_) return std::nullopt;
    Discover();
    KeepDesktop();
    if (!display_.WindowManagerAnswers()) return DesktopFault();
    if (auto fault = DesktopFault()) return fault;
    std::vector<int> pids;
    // The pids are copied because TakeEnds, called in the loop, erases from watched_. Each pid is
    // therefore looked up again before use.
    for (const Watched& w : watched_) pids.push_back(w.pid);
    for (const int pid : pids) {
        if (WatchedOf(pid) == nullptr) continue;
        const std::string who = WatchedOf(pid)->name + " (pid " + std::to_string(pid) + ")";
        const std::vector<std::uint32_t> shown = OurWindows(pid);
        if (shown.empty()) {
            const std::optional<std::string> hung = Windowless(*WatchedOf(pid));
            if (!hung) continue;
            // A window manager that cannot map its window is what failed.
            if (!DesktopAnswers()) return DesktopFault();
            return Fault("HANG", who + " " + *hung, pid);
        }
        // A shown window resets the windowless time before the ping.
        Shown(*WatchedOf(pid));
        // Only the first shown window is pinged.
        const std::optional<std::string> unanswered = AwaitAnswer(pid, shown.front(), who);
        if (!unanswered) continue;
        // Unanswered: an X server that answers nothing either is what stopped;
        // a program that has ended meanwhile, or closed that window, has not hung.
        if (!display_.ServerAnswers()) return DesktopFault();
        // An end found here is reported as a crash or a restart before this process could be
        // called hung.
        if (auto fault = TakeEnds()) return fault;
        if (WatchedOf(pid) == nullptr) continue;
        if (!Holds(OurWindows(pid), shown.front())) {
            Note(who + ": its window did not answer and is gone");
            continue;
        }
        return Fault("HANG", who + ": " + *unanswered, pid);
    }
    // TakeEnds in the loop may have found the main program ended, and then there is nothing left
    // to focus.
    if (needsStart_) return std::nullopt;
    KeepFocus(OurWindows());
    // Reports a loss of the desktop that a step of the check met on the way.
    return DesktopFault();
}

std::string SoakSession::SanitizerReport() const {
    // Logs are searched in the order the programs were started, and the first one holding a report
    // wins.
    for (const std::string& file : programLogs_) {
        std::ifstream in(file);
        std::string line, report;
        bool inside = false;
        int lines = 0;
        while (std::getline(in, line)) {
            // Lines before the first marker are left out. From the marker on, up to 80 lines are
            // kept, and later markers in the same log are kept only as part of them.
            if (!inside && (line.find("ERROR: AddressSanitizer") != std::string::npos ||
                            line.find("runtime error:") != std::string::npos ||
                            line.find("ERROR: UndefinedBehaviorSanitizer") != std::string::npos))
                inside = true;
            if (inside && lines++ < 80) report += line + "\n";
        }
        if (inside) return std::filesystem::path(file).filename().string() + ":\n" + report;
    }
    return {};
}

void SoakSession::Stop() {
    // Every program the run made start ends with it: asked first, then
    // made to (a stopped one continued and killed).
    const auto signalAll = [&](int signal) {
        // The negative pid signals the main program's whole group. The descendants are signalled
        // one by one as well, which reaches those outside that group.
        if (pid_ > 0) kill(-pid_, signal);
        for (const WatchedProcess& p : Descendants()) kill(p.pid, signal);
    };
    signalAll(SIGTERM);
    const auto end = Clock::now() + std::chrono::seconds(5);
    // Up to 5 s for the processes to end on SIGTERM, reaping each one as it ends so that it stops
    // being listed.
    while (Clock::now() < end && !Descendants().empty()) {
        ReapEnded();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    signalAll(SIGCONT);
    signalAll(SIGKILL);
    const auto killed = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < killed && !Descendants().empty()) {
        ReapEnded();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ReapEnded();
    // pid_ is cleared so that no later signal goes to a group that may no longer be ours; 738
    // checks for a positive pid.
    pid_ = -1;
    watched_.clear();
}

int SoakSession::Fault(const std::string& kind, const std::string& detail, int hungPid) {
    std::ostringstream report;
    report << kind << " after " << figures_.actions << " actions, " << Minutes() << " minutes: " << detail << "\n"
           << "seed " << o_.seed << ", target " << TargetName() << "\n"
           << "last actions:\n";
    for (const std::string& line : recent_) report << "  " << line << "\n";
    // The stacks are read before Stop, while the hung process still lives. gdb is bounded at 60 s.
    if (kind == "HANG" && hungPid > 0) {
        std::string stacks;
        RunCommand({"gdb", "-p", std::to_string(hungPid), "-batch", "-ex", "thread apply all bt 25"}, &stacks,
                   std::chrono::seconds(60));
        report << "stacks:\n" << stacks;
    }
    // Stop comes before the sanitizer search, so that lines written by a program as it ended are
    // read.
    Stop();
    const std::string sanitizer = SanitizerReport();
    if (!sanitizer.empty()) report << "sanitizer report in " << sanitizer;
    std::ofstream(std::filesystem::path(o_.out) / "report.txt") << report.str();
    WriteSummary(kind);
    Log(kind + ": " + detail);
    std::cout << report.str();
    // Any kind other than CRASH or HANG gives kFailed.
    return kind == "CRASH" ? kCrash : kind == "HANG" ? kHang : kFailed;
}

std::optional<SoakAction> SoakSession::NextAction() {
    if (o_.replay.empty()) return actions_.Next();
    // The replay file is opened on the first call, and each later call goes on from the line where
    // the last one stopped.
    if (!replay_.is_open()) replay_.open(o_.replay);
    std::string line;
    while (std::getline(replay_, line)) {
        const ReplayLine read = ReadReplayLine(line);
        if (read.kind == ReplayLine::Kind::Action) return read.action;
        // Checked whole before the run: a line changed since is passed by.
        if (read.kind == ReplayLine::Kind::Refused) Note("a replay line passed by: " + read.why);
    }
    // The end of the replay ends the run, since Play stops when no action is returned.
    return std::nullopt;
}

void SoakSession::Xdo(const std::vector<std::string>& args, std::chrono::milliseconds more) {
    // A command waits on the X server as the driver's own questions do: up
    // to the hang bound (5 s at least, for its own start), and `more`.
    const std::chrono::milliseconds bound = std::chrono::seconds(std::max(o_.hangSeconds, 5)) + more;
    // commandFailed_ is cleared at the start of each action in Send and only set here, so Send
    // sees whether any command of the action failed. With a hang bound of 2 s, the bound is 5 s
    // plus `more`.
    if (RunCommand(args, nullptr, bound) != 0) commandFailed_ = true;
}

void SoakSession::Click(const SoakAction& a) {
    const std::vector<std::uint32_t> ours = OurWindows();
    // The area is clipped to the screen, so a point chosen in it lies on the screen. An area that
    // is off-screen or missing is empty.
    const ScreenRect area = display_.AreaOf(TargetWindow(ours)).Within(display_.Screen());
    if (area.empty()) return Note("no window of the program to click");
    // With an area at x 100 and width 400, a fraction of 0.5 gives x 300.
    const int x = Along(area.x, area.width, a.x), y = Along(area.y, area.height, a.y);
    if (!OnProgram(x, y, ours)) {
        // clicksKept counts both clicks and drags that were not sent.
        ++figures_.clicksKept;
        return Note("the click at " + Point(x, y) + " would not reach the program: not sent");
    }
    Xdo({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "--repeat", std::to_string(a.count),
         std::to_string(a.button)});
}

void SoakSession::Drag(const SoakAction& a) {
    const std::vector<std::uint32_t> ours = OurWindows();
    const ScreenRect area = display_.AreaOf(TargetWindow(ours)).Within(display_.Screen());
    if (area.empty()) return Note("no window of the program to drag in");
    const int x1 = Along(area.x, area.width, a.x), y1 = Along(area.y, area.height, a.y);
    const int x2 = Along(area.x, area.width, a.x2), y2 = Along(area.y, area.height, a.y2);
    if (!OnProgram(x1, y1, ours)) {
        ++figures_.clicksKept;
        return Note("the drag from " + Point(x1, y1) + " would not start on the program: not sent");
    }
    // Pressed, moved in steps (the press holds the pointer for the window
    // pressed), released.
    std::vector<std::string> command{"xdotool", "mousemove", std::to_string(x1), std::to_string(y1),
                                     "mousedown", std::to_string(a.button)};
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        // Integer steps from x1 to x2. From 100 to 180, the pointer moves to 110, 120 and so on up
        // to 180, so the last step lands exactly on the end point.
        command.insert(command.end(), {"sleep", "0.03", "mousemove", std::to_string(x1 + (x2 - x1) * i / kSteps),
                                       std::to_string(y1 + (y2 - y1) * i / kSteps)});
    }
    command.insert(command.end(), {"mouseup", std::to_string(a.button)});
    Xdo(command);
    ++figures_.drags;
}

void SoakSession::Resize(const SoakAction& a) {
    const std::uint32_t target = TargetWindow(OurWindows());
    // SelfAndAncestors stops below the root, so a window whose parent is the root lists only
    // itself. Such a window has no frame, and it is not resized.
    if (target == 0 || display_.SelfAndAncestors(target).size() < 2) return Note("no framed window of the program to resize");
    const ScreenRect screen = display_.Screen();
    // a.x and a.y scale the screen's size, with at least 120 by 90 pixels.
    const int width = std::max(120, static_cast<int>(a.x * screen.width));
    const int height = std::max(90, static_cast<int>(a.y * screen.height));
    Xdo({"xdotool", "windowsize", std::to_string(target), std::to_string(width), std::to_string(height)});
    ++figures_.resizes;
}

void SoakSession::ClickCloseBox() {
    const std::uint32_t target = TargetWindow(OurWindows());
    const std::optional<CloseBox> box = target != 0 ? display_.CloseBoxOf(target) : std::nullopt;
    if (!box) return Note("the window has no close box");
    const int x = box->area.x + box->area.width / 2, y = box->area.y + box->area.height / 2;
    const std::vector<std::uint32_t> under = display_.WindowsAt(x, y);
    // The last entry is the deepest window at the point. Only when that is the close box itself
    // does a click at the point reach it.
    if (under.empty() || under.back() != box->window) return Note("the close box at " + Point(x, y) + " is covered: not clicked");
    Xdo({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    ++figures_.closeBoxes;
}

void SoakSession::AskForPixwright() {
    std::uint32_t editor = 0;
    // Of several windows captioned as the level editor, the last one found is taken.
    for (std::uint32_t w : OurWindows(pid_))
        if (display_.TitleOf(w) == kLevelEditorCaption) editor = w;
    if (editor == 0) return Note("no level editor shown to start Pixwright from");
    Xdo({"xdotool", "windowactivate", std::to_string(editor)});
    // The active window is polled every 20 ms for up to 2 s after asking for activation.
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (display_.ActiveWindow() != editor && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (display_.ActiveWindow() != editor) return Note("the level editor could not be activated (a window of its own is open)");
    // 150 ms between the menu keys.
    std::vector<std::string> command{"xdotool", "key", "--delay", "150"};
    for (const std::string& key : KeyNames(kPixwrightMenuKeys)) command.push_back(key);
    Xdo(command);
}

bool SoakSession::Send(const SoakAction& a) {
    // Only what reaches the desktop is sent and counted: a pause needs none;
    // what the window manager acts on needs it to answer, before and after.
    const bool pause = a.kind == SoakAction::Kind::Pause;
    const bool managed = ActedOnByWindowManager(a);
    // A pause goes on even with the X server silent. Any other action needs the server to answer
    // first.
    if (!pause && !display_.ServerAnswers()) return false;
    if (managed && !display_.WindowManagerAnswers()) return false;
    // A copy of the counts, so that an action lost to the desktop or the window manager leaves no
    // count behind.
    const SoakFigures before = figures_;
    ++figures_.actions;
    Log(a.Line());
    commandFailed_ = false;
    switch (a.kind) {
        case SoakAction::Kind::Key: {
            // Several keys in a row are given the time to open a menu between them.
            const std::vector<std::string> keys = KeyNames(a.text);
            std::vector<std::string> command{"xdotool", "key"};
            // The delay is added only when there is more than one key.
            if (keys.size() > 1) command.insert(command.end(), {"--delay", "120"});
            for (const std::string& key : keys) {
                command.push_back(key);
                // Each key that the window manager closes with is counted, so two such keys in one
                // action count twice.
                if (ClosesByWindowManager(ReadKeyName(key))) ++figures_.altF4;
            }
            Xdo(command);
            break;
        }
        case SoakAction::Kind::Type: {
            const bool isLong = a.text.size() >= kLongText;
            if (isLong) ++figures_.longTexts;
            // "--" keeps a text that starts with a dash from being read as an option. The bound
            // grows by 20 ms per letter, so 1000 letters add 20 s.
            Xdo({"xdotool", "type", "--delay", isLong ? "2" : "15", "--", a.text},
                std::chrono::milliseconds(20) * a.text.size());
            break;
        }
        case SoakAction::Kind::Pause: {
            // A pause ends with the run's time.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
            // A pause of 5000 ms with 2 s of the run left sleeps 2 s; with the time already over,
            // it does not sleep.
            std::this_thread::sleep_for(std::clamp(std::chrono::milliseconds(a.milliseconds), std::chrono::milliseconds(0),
                                                   std::max(left, std::chrono::milliseconds(0))));
            break;
        }
        case SoakAction::Kind::Hold:
            Xdo({"xdotool", "keydown", a.text});
            // A hold is not shortened by the run's end.
            std::this_thread::sleep_for(std::chrono::milliseconds(a.milliseconds));
            Xdo({"xdotool", "keyup", a.text});
            ++figures_.holds;
            break;
        case SoakAction::Kind::Click: Click(a); break;
        case SoakAction::Kind::Drag: Drag(a); break;
        case SoakAction::Kind::Resize: Resize(a); break;
        case SoakAction::Kind::CloseBox: ClickCloseBox(); break;
        case SoakAction::Kind::Pixwright: AskForPixwright(); break;
    }
    // A command that failed may have failed for a desktop gone meanwhile.
    const bool desktopGone =
        !pause && (display_.Lost() != SoakDisplay::Loss::None || (commandFailed_ && !display_.ServerAnswers()));
    // The window manager is asked again only for an action it acts on, and only while the X server
    // is still there.
    const bool managerGone = !desktopGone && managed && !display_.WindowManagerAnswers();
    if (!desktopGone && !managerGone) return true;
    figures_ = before;
    Note(desktopGone ? "the action above was not sent: the X desktop is gone"
                     : "the action above is not counted: the window manager did not answer after it");
    return false;
}

int SoakSession::Play() {
    // The output folder is made before actions.log is opened in it, and before any Fault writes
    // its reports there.
    std::filesystem::create_directories(o_.out);
    log_.open(std::filesystem::path(o_.out) / "actions.log");
    if (!display_.connected()) {
        const char* display = std::getenv("DISPLAY");
        return Fault("FAILED", std::string("the X server could not be reached (DISPLAY=") + (display ? display : "") + ")");
    }
    if (!AdoptOrphans()) return Fault("FAILED", "the driver cannot adopt the programs started detached");
    Note(display_.WatchesWindowManager()
             ? "the window manager " + display_.WindowManagerName() + " is watched"
             : "no window manager names itself on the X desktop: none is watched");
    // The run's end as a steady-clock point: 0.5 minutes gives start_ plus 30 s. Pauses in Send
    // are clamped to it.
    end_ = start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o_.minutes * 60));
    const Clock::time_point end = end_;
    auto nextCheck = Clock::now();
    while (Clock::now() < end) {
        if (needsStart_) {
            if (auto fault = StartProgram()) return *fault;
            // The check timer is reset, so the first check after a start or restart comes right
            // after the next action.
            nextCheck = Clock::now();
            // A start that used up the run's time ends the loop before any action.
            if (Clock::now() >= end) break;
        }
        const std::optional<SoakAction> action = NextAction();
        if (!action) break;
        // A send that failed without a loss that DesktopFault reports moves on to the next action.
        if (!Send(*action))
            if (auto fault = DesktopFault()) return *fault;
        // The fixed pause between actions, on top of any pause action.
        std::this_thread::sleep_for(std::chrono::milliseconds(o_.pauseMs));
        if (Clock::now() < nextCheck) continue;
        nextCheck = Clock::now() + kCheckEvery;
        if (auto fault = Check()) return *fault;
    }
    // The last look before the end: what ended meanwhile, and how.
    if (auto fault = TakeEnds()) return *fault;
    // A desktop that does not answer at the end fails the run only when DesktopFault names a loss.
    if (!DesktopAnswers())
        if (auto fault = DesktopFault()) return *fault;
    // Stop comes before the sanitizer search, so that programs ended by the stop have written
    // their reports.
    Stop();
    if (!SanitizerReport().empty()) return Fault("CRASH", "a sanitizer report in a program's log (Pixwright's or Morvane's)");
    // A run that sent nothing tried nothing: it is no pass.
    if (figures_.actions == 0)
        return Fault("FAILED", o_.replay.empty() ? "no action was sent in the time given"
                                                 : "the replay " + o_.replay + " sent no action");
    // The clean summary goes both to report.txt and to standard output.
    std::ostringstream summary;
    summary << "seed " << o_.seed << " target " << TargetName() << ": " << figures_.actions << " actions in "
            << Minutes() << " minutes, " << figures_.restarts << " restarts, " << figures_.busyWaits
            << " longer waits on a program busy with its input, no crash, no hang\n";
    std::ofstream(std::filesystem::path(o_.out) / "report.txt") << summary.str();
    WriteSummary("clean");
    std::cout << summary.str();
    return kClean;
}

}  // namespace mv::soak
