// The program's first window: the time from exec until the X server maps the first window of
// the new process, for Vantari beside a bare Qt dialog started in the same run under the same X
// server (the median of several starts, taken in turns), and the peak memory of each process
// when its window is up. The program runs in a home of its own: once with empty settings (its
// first window is then the question for the glider type file) and once with the glider type
// file stored (its first window is the main window).
//   startup_bench [--runs N] [--program PATH]
// (--program: another build of the program in place of this one, to compare two builds.)
// Uses $DISPLAY when set, else starts an Xvfb of its own.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Subject {
  Subject(const char* label, std::vector<std::string> argv, bool ownHome = false,
          bool storeGliders = false)
      : label(label), argv(std::move(argv)), ownHome(ownHome), storeGliders(storeGliders) {}
  const char* label;
  std::vector<std::string> argv;
  bool ownHome;       // a fresh home and settings folder for every start
  bool storeGliders;  // with the glider type file stored in the settings
  std::vector<double> ms;
  std::vector<double> mb;
};

struct Start {
  double ms = 0;
  double mb = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts an Xvfb of our own; returns its display name ("" on failure) and its process.
std::string startXvfb(pid_t* pid) {
  int fds[2];
  if (pipe(fds) != 0)
    return {};
  *pid = fork();
  if (*pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(fds[0]);
  return number.empty() ? std::string() : ":" + number;
}

void writeSettings(const fs::path& config, const std::string& gliders) {
  fs::create_directories(config / "Korvatek");
  std::ofstream(config / "Korvatek" / "Vantari.json")
      << "{\"Glidertypes\": \"" << gliders << "\"}\n";
}

// One start: exec, wait for the first mapped top-level window, end the process.
std::optional<Start> startOnce(xcb_connection_t* x, Subject& s, const fs::path& scratch,
                               const std::string& display) {
  // Events left over from the previous start.
  while (xcb_generic_event_t* e = xcb_poll_for_event(x))
    free(e);
  const fs::path home = scratch / "home";
  fs::remove_all(home);
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  if (s.storeGliders)
    writeSettings(home / "config", VANTARI_SAMPLES_DIR "/Gliders.gtf");
  const fs::path log = scratch / "start.log";

  const Clock::time_point begin = Clock::now();
  const pid_t pid = fork();
  if (pid < 0)
    return std::nullopt;
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (s.ownHome) {
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
      setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
      setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
      if (chdir(home.c_str()) != 0)
        _exit(126);
    }
    if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr))
      _exit(126);
    std::vector<char*> argv;
    for (std::string& a : s.argv)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }

  std::optional<Start> result;
  const int fd = xcb_get_file_descriptor(x);
  const Clock::time_point deadline = begin + std::chrono::seconds(60);
  while (!result && Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 20);
    while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
      if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
          !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect && !result) {
        result = Start{std::chrono::duration<double, std::milli>(Clock::now() - begin).count()};
      }
      free(e);
    }
    int status;
    if (!result && waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "%s ended before it showed a window; its output:\n", s.label);
      std::ifstream in(log);
      std::fprintf(stderr, "%s\n", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
      return std::nullopt;
    }
  }
  kill(pid, SIGKILL);
  int status;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (result)
    result->mb = double(usage.ru_maxrss) / 1024.0;
  else
    std::fprintf(stderr, "%s showed no window within 60 s\n", s.label);
  return result;
}

}  // namespace

int main(int argc, char* argv[]) {
  int runs = 7;
  std::string program = VANTARI_PATH;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0)
      runs = std::max(1, std::atoi(argv[i + 1]));
    else if (std::strcmp(argv[i], "--program") == 0)
      program = argv[i + 1];
  }

  pid_t xvfb = 0;
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (display.empty())
    display = startXvfb(&xvfb);
  if (display.empty()) {
    std::fprintf(stderr, "no X server: set DISPLAY or install Xvfb\n");
    return 1;
  }
  xcb_connection_t* x = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "cannot connect to the X server %s\n", display.c_str());
    return 1;
  }
  // Every window mapped as a child of the root window is reported to us.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  char pattern[] = "/tmp/vantari-startup-XXXXXX";
  if (!mkdtemp(pattern))
    return 1;
  const fs::path scratch = pattern;

  std::vector<Subject> subjects = {
      {"bare Qt dialog", {BARE_DIALOG_PATH}},
      {"bare Qt dialog, AA_ShareOpenGLContexts", {BARE_DIALOG_PATH, "--share-contexts"}},
      {"Qt dialog with a line of text", {BARE_DIALOG_PATH, "--text"}},
      {"Vantari, empty settings", {program}, true, false},
      {"Vantari, glider types stored", {program}, true, true},
  };
  bool ok = true;
  for (int run = 0; run < runs && ok; ++run) {
    // In turns, starting with another one each run, so that a drift of the machine's load
    // spreads over all of them.
    for (size_t k = 0; k < subjects.size() && ok; ++k) {
      Subject& s = subjects[(k + size_t(run)) % subjects.size()];
      const std::optional<Start> start = startOnce(x, s, scratch, display);
      if (!start) {
        ok = false;
        break;
      }
      s.ms.push_back(start->ms);
      s.mb.push_back(start->mb);
    }
  }
  xcb_disconnect(x);
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }
  fs::remove_all(scratch);
  if (!ok)
    return 1;

  std::printf("\nFirst window after exec, median of %d starts in turns under the X server %s\n",
              runs, display.c_str());
  std::printf("  (program: %s)\n", program.c_str());
  for (const Subject& s : subjects)
    std::printf("  %-42s %7.1f ms  %6.1f MB peak\n", s.label, median(s.ms), median(s.mb));
  const double bare = median(subjects[0].ms);
  std::printf(
      "  Vantari / bare dialog: %.2fx with empty settings, %.2fx to the main window "
      "(target at most 1.5x)\n",
      median(subjects[3].ms) / bare, median(subjects[4].ms) / bare);
  return 0;
}
