// morvane_soak: plays random keys, texts and clicks into the program on the
// X display of $DISPLAY (a desktop of its own, see scripts/soak.sh), from a
// seeded generator, and reports the first crash or hang with its seed and
// the actions that led to it. Every action is written to actions.log as it
// is sent; the same seed sends the same actions again, and --replay sends
// the actions of a log.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/soak/soak_actions.h"
#include "tools/soak/window_ping.h"

namespace mv::soak {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string program;
    SoakTarget target = SoakTarget::Game;
    std::uint64_t seed = 1;
    double minutes = 5;
    std::filesystem::path out = ".";
    int hangSeconds = 30;
    int pauseMs = 60;
    std::string user;    // when run as root: the program runs as this user
    std::string replay;  // an actions.log to send instead of the generator's actions
};

void Usage() {
    std::cerr << "usage: morvane_soak --program PATH --target game|tools --seed N [--minutes M] [--out DIR]\n"
                 "                    [--hang-seconds S] [--pause-ms MS] [--user NAME] [--replay ACTIONS.LOG]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (arg == "--program") o.program = value;
        else if (arg == "--target" && (value == "game" || value == "tools"))
            o.target = value == "game" ? SoakTarget::Game : SoakTarget::Tools;
        else if (arg == "--seed") o.seed = std::stoull(value);
        else if (arg == "--minutes") o.minutes = std::stod(value);
        else if (arg == "--out") o.out = value;
        else if (arg == "--hang-seconds") o.hangSeconds = std::stoi(value);
        else if (arg == "--pause-ms") o.pauseMs = std::stoi(value);
        else if (arg == "--user") o.user = value;
        else if (arg == "--replay") o.replay = value;
        else return std::nullopt;
    }
    if (o.program.empty()) return std::nullopt;
    return o;
}

// Runs a command and waits for it (at most 20 s); its output when `output`.
int Run(const std::vector<std::string>& args, std::string* output = nullptr) {
    int pipeFds[2] = {-1, -1};
    if (output != nullptr && pipe(pipeFds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        dup2(output != nullptr ? pipeFds[1] : devnull, 1);
        dup2(devnull, 2);
        if (output != nullptr) close(pipeFds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (output != nullptr) {
        close(pipeFds[1]);
        char buffer[512];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<std::size_t>(n));
        close(pipeFds[0]);
    }
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The value of NAME=value in xdotool's --shell output.
int ShellValue(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name + "=");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size() + 1);
}

class Soak {
public:
    explicit Soak(Options options) : o_(std::move(options)), actions_(o_.seed, o_.target) {}
    int Play();

private:
    bool Launch();
    bool WaitForWindow();
    void Send(const SoakAction& action);
    void Log(const std::string& line);
    std::optional<SoakAction> NextAction();
    // The program's end as found by waitpid: empty while it runs, "" for a
    // clean exit, otherwise what ended it.
    std::optional<std::string> Ended();
    int Fault(const std::string& kind, const std::string& detail);
    void Stop();
    // One line for scripts/soak.sh's table.
    void WriteSummary(const std::string& result) const {
        std::ofstream(o_.out / "summary.txt") << "actions=" << sent_ << " minutes=" << Minutes()
                                              << " restarts=" << restarts_ << " result=" << result << "\n";
    }
    double Minutes() const { return std::chrono::duration<double>(Clock::now() - start_).count() / 60; }
    std::string SanitizerReport() const;

    Options o_;
    SoakActions actions_;
    std::ifstream replay_;
    WindowPing ping_;
    std::ofstream log_;
    std::deque<std::string> recent_;
    pid_t pid_ = -1;
    int launches_ = 0;
    long sent_ = 0;
    Clock::time_point start_ = Clock::now();
    std::vector<std::filesystem::path> programLogs_;
    int restarts_ = 0;
};

void Soak::Log(const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%7ld %8.2fs ", sent_, Minutes() * 60);
    log_ << stamp << line << '\n';
    log_.flush();
    recent_.push_back(stamp + line);
    if (recent_.size() > 40) recent_.pop_front();
}

bool Soak::Launch() {
    const std::filesystem::path logFile = o_.out / ("program-" + std::to_string(++launches_) + ".log");
    programLogs_.push_back(logFile);
    uid_t uid = 0;
    gid_t gid = 0;
    if (!o_.user.empty()) {
        const passwd* pw = getpwnam(o_.user.c_str());
        if (pw == nullptr) {
            std::cerr << "morvane_soak: no user " << o_.user << "\n";
            return false;
        }
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    const std::string program = o_.program;
    const std::string folder = std::filesystem::path(program).parent_path().string();
    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);
        const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (!o_.user.empty() && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) return false;
    Log("launch " + program + " (pid " + std::to_string(pid_) + ")");
    return true;
}

bool Soak::WaitForWindow() {
    const auto end = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < end) {
        if (!ping_.ShownWindowsOf(pid_).empty()) return true;
        if (Ended()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

std::optional<std::string> Soak::Ended() {
    if (pid_ <= 0) return std::string("not running");
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = -1;
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    if (WEXITSTATUS(status) != 0) return "exit code " + std::to_string(WEXITSTATUS(status));
    return std::string();
}

std::string Soak::SanitizerReport() const {
    for (const auto& file : programLogs_) {
        std::ifstream in(file);
        std::string line, report;
        bool inside = false;
        int lines = 0;
        while (std::getline(in, line)) {
            if (!inside && (line.find("ERROR: AddressSanitizer") != std::string::npos ||
                            line.find("runtime error:") != std::string::npos ||
                            line.find("ERROR: UndefinedBehaviorSanitizer") != std::string::npos))
                inside = true;
            if (inside && lines++ < 80) report += line + "\n";
        }
        if (inside) return file.filename().string() + ":\n" + report;
    }
    return {};
}

void Soak::Stop() {
    if (pid_ > 0) {
        kill(-pid_, SIGTERM);
        for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

int Soak::Fault(const std::string& kind, const std::string& detail) {
    std::ostringstream report;
    report << kind << " after " << sent_ << " actions, " << Minutes() << " minutes: " << detail << "\n"
           << "seed " << o_.seed << ", target " << (o_.target == SoakTarget::Game ? "game" : "tools") << "\n"
           << "last actions:\n";
    for (const std::string& line : recent_) report << "  " << line << "\n";
    if (kind == "HANG" && pid_ > 0) {
        std::string stacks;
        Run({"gdb", "-p", std::to_string(pid_), "-batch", "-ex", "thread apply all bt 25"}, &stacks);
        report << "stacks:\n" << stacks;
    }
    Stop();
    const std::string sanitizer = SanitizerReport();
    if (!sanitizer.empty()) report << "sanitizer report in " << sanitizer;
    std::ofstream(o_.out / "report.txt") << report.str();
    WriteSummary(kind);
    Log(kind + ": " + detail);
    std::cout << report.str();
    return kind == "HANG" ? 2 : 1;
}

std::optional<SoakAction> Soak::NextAction() {
    if (o_.replay.empty()) return actions_.Next();
    if (!replay_.is_open()) replay_.open(o_.replay);
    std::string line;
    while (std::getline(replay_, line)) {
        // "  sent  time.s  action"
        std::istringstream fields(line);
        std::string number, time;
        fields >> number >> time;
        std::string rest;
        std::getline(fields, rest);
        if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        if (auto action = SoakAction::FromLine(rest)) return action;
    }
    return std::nullopt;
}

void Soak::Send(const SoakAction& a) {
    ++sent_;
    Log(a.Line());
    switch (a.kind) {
        case SoakAction::Kind::Key: Run({"xdotool", "key", a.text}); break;
        case SoakAction::Kind::Type: Run({"xdotool", "type", "--delay", "15", "--", a.text}); break;
        case SoakAction::Kind::Pause: std::this_thread::sleep_for(std::chrono::milliseconds(a.milliseconds)); break;
        case SoakAction::Kind::Click: {
            std::string where;
            Run({"xdotool", "getwindowfocus", "getwindowgeometry", "--shell"}, &where);
            int x = ShellValue(where, "X"), y = ShellValue(where, "Y");
            int w = ShellValue(where, "WIDTH"), h = ShellValue(where, "HEIGHT");
            if (w <= 0 || h <= 0) {
                x = 0, y = 0, w = 800, h = 600;
            }
            Run({"xdotool", "mousemove", std::to_string(x + static_cast<int>(a.x * w)),
                 std::to_string(y + static_cast<int>(a.y * h)), "click", "--repeat", std::to_string(a.count),
                 std::to_string(a.button)});
            break;
        }
    }
}

int Soak::Play() {
    std::filesystem::create_directories(o_.out);
    log_.open(o_.out / "actions.log");
    if (!ping_.connected()) {
        std::cerr << "morvane_soak: no X display\n";
        return 3;
    }
    const auto end = start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o_.minutes * 60));
    auto nextCheck = Clock::now();
    auto lastShown = Clock::now();
    bool needsStart = true;
    while (Clock::now() < end) {
        if (needsStart) {
            if (!Launch()) return 3;
            if (!WaitForWindow()) {
                if (auto ended = Ended(); ended && !ended->empty()) return Fault("CRASH", "at start-up: " + *ended);
                return Fault("HANG", "no window shown within 120 s of the start");
            }
            if (o_.replay.empty())
                for (const SoakAction& a : StartActions(o_.target)) Send(a);
            needsStart = false;
        }
        const std::optional<SoakAction> action = NextAction();
        if (!action) break;
        Send(*action);
        std::this_thread::sleep_for(std::chrono::milliseconds(o_.pauseMs));

        if (Clock::now() < nextCheck) continue;
        nextCheck = Clock::now() + std::chrono::seconds(3);
        if (auto ended = Ended()) {
            if (!ended->empty()) return Fault("CRASH", *ended);
            if (const std::string report = SanitizerReport(); !report.empty())
                return Fault("CRASH", "a sanitizer report, then a clean exit");
            Log("the program ended as asked; started again");
            ++restarts_;
            needsStart = true;
            continue;
        }
        const std::vector<std::uint32_t> shown = ping_.ShownWindowsOf(pid_);
        if (shown.empty()) {
            if (Clock::now() - lastShown > std::chrono::seconds(o_.hangSeconds))
                return Fault("HANG", "no window of the program shown for " + std::to_string(o_.hangSeconds) + " s");
            continue;
        }
        lastShown = Clock::now();
        if (!ping_.Answers(shown.front(), o_.hangSeconds * 1000)) {
            if (auto ended = Ended(); ended && !ended->empty()) return Fault("CRASH", *ended);
            return Fault("HANG", "the window did not answer within " + std::to_string(o_.hangSeconds) + " s");
        }
        // Keys sent while no window has the focus reach nothing.
        std::string focused;
        if (Run({"xdotool", "getwindowfocus", "getwindowpid"}, &focused) != 0)
            Run({"xdotool", "windowactivate", std::to_string(shown.front())});
    }
    Stop();
    if (const std::string report = SanitizerReport(); !report.empty())
        return Fault("CRASH", "a sanitizer report in a program's log (Pixwright's or Morvane's)");
    std::ostringstream summary;
    summary << "seed " << o_.seed << " target " << (o_.target == SoakTarget::Game ? "game" : "tools") << ": "
            << sent_ << " actions in " << Minutes() << " minutes, " << restarts_ << " restarts, no crash, no hang\n";
    std::ofstream(o_.out / "report.txt") << summary.str();
    WriteSummary("clean");
    std::cout << summary.str();
    return 0;
}

}  // namespace
}  // namespace mv::soak

int main(int argc, char** argv) {
    const auto options = mv::soak::ParseOptions(argc, argv);
    if (!options) {
        mv::soak::Usage();
        return 3;
    }
    signal(SIGPIPE, SIG_IGN);
    return mv::soak::Soak(*options).Play();
}
