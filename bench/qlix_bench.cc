// Runs Qlix and its peers on an 80x25 pseudo-terminal, types keys, and
// prints medians, minima, maxima and ratios against Qlix: CPU time and peak
// memory of the child (through the measure launcher), bytes of the first
// paint and in all, the time from the first key to the first byte of the
// answer, the wall time without the deliberate waits, and the time from a
// lone Esc to the process's end. A long script is run without a terminal
// and checked with --check, against `wc -l` on the same file. BEFORE, a
// build of an earlier commit, runs beside QLIX in the menu and the long
// script, so that a change is measured side by side in one sitting.
//
// Usage: qlix_bench QLIX MEASURE [RUNS [BEFORE]]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQuietMs = 250;  // no output for this long: the program waits for a key

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Command {
  std::string label;
  std::vector<std::string> argv;
  std::vector<std::string> keys;  // typed one at a time, each after the output went quiet
  bool on_pty = true;
};

struct Sample {
  double cpu_ms = 0, wall_ms = 0, key_ms = -1, esc_ms = -1;
  double rss_kb = 0, first_paint = 0, total_bytes = 0, plain_bytes = 0, changed_cells = 0;
  std::vector<double> key_bytes;  // the bytes sent in answer to each key
  int status = -1;
};

std::string g_measure;
// The process id keeps two harnesses running at once from sharing a report. The name is fixed
// before any fork, so parent and child agree on it.
std::string g_report = "/tmp/qlix_bench_report." + std::to_string(getpid());

// Takes the numbers from the report's first line by name: "cpu_us=1500 maxrss_kb=2048 exit=0"
// gives 1.5 ms, 2048 KiB and status 0. A name that is not found, or a file that cannot be read,
// gives 0.
void ReadReport(Sample& s) {
  std::ifstream in(g_report);
  std::string line;
  std::getline(in, line);
  auto field = [&](const char* name) {
    std::size_t at = line.find(name);
    return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + std::strlen(name));
  };
  s.cpu_ms = field("cpu_us=") / 1000.0;
  s.rss_kb = field("maxrss_kb=");
  s.status = static_cast<int>(field("exit="));
}

// The bytes of a plain rendering of what the emulator shows: each cell that
// is not a default blank sent once, with one cursor move per run of cells
// and a colour sequence where the colours change.
double PlainRenderingBytes(VTerm* vt, double& changed_cells) {
  // One 'A' in default colours at the top left costs 17 bytes: 6 for the cursor move, 10 for the
  // colour sequence and 1 for the letter. changed_cells is added to, not reset, so the caller must
  // start it at 0.
  VTermScreen* screen = vterm_obtain_screen(vt);
  double bytes = 0;
  std::string pen;
  for (int row = 0; row < 25; ++row) {
    bool in_run = false;
    for (int col = 0; col < 80; ++col) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
      bool fg_default = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg),
           bg_default = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
      // A space on a coloured background is visible and counts; a foreground colour on a blank is
      // not, and does not.
      bool changed = (cell.chars[0] != 0 && cell.chars[0] != ' ') || !bg_default;
      if (!changed) {
        // A gap ends the run, so the next changed cell pays for a cursor move again.
        in_run = false;
        continue;
      }
      ++changed_cells;
      if (!in_run) {
        std::string move = "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
        bytes += static_cast<double>(move.size());
      }
      in_run = true;
      // Palette indices are folded onto the eight base colours, so foreground 9 is written as 31,
      // the same as foreground 1.
      std::string sgr = "\x1b[0;" + std::to_string(fg_default ? 39 : 30 + cell.fg.indexed.idx % 8) +
                        ";" + std::to_string(bg_default ? 49 : 40 + cell.bg.indexed.idx % 8) + "m";
      // pen starts empty, so the first changed cell always pays for its colours; later ones pay
      // only when the sequence differs.
      if (pen != sgr) bytes += static_cast<double>(sgr.size()), pen = sgr;
      uint32_t c = cell.chars[0] ? cell.chars[0] : ' ';
      // These are UTF-8 lengths: a letter takes 1 byte, a box line such as U+2500 takes 3.
      bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
  }
  return bytes;
}

// In a forked child: becomes the measure launcher running the command.
[[noreturn]] void ExecMeasured(const Command& command) {
  std::vector<std::string> args = {g_measure, "-o", g_report, "--"};
  args.insert(args.end(), command.argv.begin(), command.argv.end());
  // The pointers lead into the strings of args, so args must be complete before they are taken.
  // execv needs the closing null.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached only if execv failed. _exit leaves without flushing the stdio buffers copied from the
  // parent, which would print the tables' text twice.
  _exit(127);
}

// Types `keys` as the terminal would: an arrow written as its normal-mode
// sequence goes through the emulator, which sends what the program's cursor
// key mode asks for (a program that turned on application mode, as curses
// does, reads a normal-mode arrow as Esc). Long runs go in pieces the pty takes.
template <typename Pump>
void SendKeys(VTerm* vt, int master, const std::string& keys, Pump& pump) {
  static const std::map<char, VTermKey> kArrows = {
      {'A', VTERM_KEY_UP}, {'B', VTERM_KEY_DOWN}, {'C', VTERM_KEY_RIGHT}, {'D', VTERM_KEY_LEFT}};
  std::size_t at = 0, sent = 0;
  while (at < keys.size()) {
    std::size_t start = at;
    while (at < keys.size() && !(keys.compare(at, 2, "\x1b[") == 0 && at + 2 < keys.size() &&
                                 kArrows.count(keys[at + 2])))
      ++at;
    if (at > start) (void)!write(master, keys.data() + start, at - start);
    if (at < keys.size()) {
      vterm_keyboard_key(vt, kArrows.at(keys[at + 2]), VTERM_MOD_NONE);
      at += 3;
    }
    if (++sent % 128 == 0) pump(0);
  }
}

Sample RunOnPty(const Command& command) {
  Sample s;
  int master, slave;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  openpty(&master, &slave, nullptr, nullptr, &size);
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  vterm_output_set_callback(
      vt, [](const char* b, size_t n, void* fd) { (void)!write(*static_cast<int*>(fd), b, n); },
      &master);
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0), dup2(slave, 1), dup2(slave, 2);
    close(master);
    setenv("TERM", "xterm", 1);
    ExecMeasured(command);
  }
  close(slave);
  Clock::time_point last_byte = start;
  auto pump = [&](int timeout_ms) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return false;
    char buffer[8192];
    ssize_t n = read(master, buffer, sizeof(buffer));
    if (n <= 0) return false;
    s.total_bytes += static_cast<double>(n);
    vterm_input_write(vt, buffer, static_cast<size_t>(n));
    last_byte = Clock::now();
    return true;
  };
  auto quiet = [&] {
    while (pump(kQuietMs)) {
    }
  };
  quiet();
  s.wall_ms = Ms(last_byte - start);
  s.first_paint = s.total_bytes;
  s.plain_bytes = PlainRenderingBytes(vt, s.changed_cells);
  bool first = true;
  for (const std::string& key : command.keys) {
    auto sent = Clock::now();
    double bytes_before = s.total_bytes;
    SendKeys(vt, master, key, pump);
    if (first) {
      if (pump(2000)) s.key_ms = Ms(last_byte - sent);
      first = false;
    }
    quiet();
    s.key_bytes.push_back(s.total_bytes - bytes_before);
    if (last_byte > sent) s.wall_ms += Ms(last_byte - sent);
    if (key == "\x1b" && command.keys.size() == 1) {
      int status;
      while (waitpid(pid, &status, WNOHANG) == 0) pump(1);
      s.esc_ms = Ms(Clock::now() - sent);
      pid = -1;
    }
  }
  if (pid > 0) {
    for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) pump(10);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(master);
  vterm_free(vt);
  ReadReport(s);
  return s;
}

Sample RunWithoutTerminal(const Command& command) {
  Sample s;
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    // A new session has no controlling terminal, so the program cannot reach the harness's one
    // through /dev/tty. Standard error stays as inherited.
    setsid();
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0), dup2(null, 1);
    ExecMeasured(command);
  }
  waitpid(pid, nullptr, 0);
  // Unlike on the pty, this covers the whole life of the process, including the launcher's start
  // and end.
  s.wall_ms = Ms(Clock::now() - start);
  ReadReport(s);
  return s;
}

struct Stats {
  double median, min, max;
};

// Sorts its own copy and takes the element at size/2: the sixth of 11, or the upper of the middle
// two for an even count. The vector must not be empty.
Stats Summarise(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

using Samples = std::map<std::string, std::vector<Sample>>;

// Interleaving spreads slow changes in the machine's load over all commands. Results are keyed by
// label, so labels within a scenario must differ.
Samples RunScenario(const std::vector<Command>& commands, int runs) {
  Samples samples;
  for (int run = 0; run < runs; ++run)
    for (const Command& c : commands)  // alternately, run by run
      samples[c.label].push_back(c.on_pty ? RunOnPty(c) : RunWithoutTerminal(c));
  return samples;
}

double Median(const std::vector<Sample>& v, double Sample::*field) {
  std::vector<double> values;
  for (const Sample& s : v) values.push_back(s.*field);
  return Summarise(values).median;
}

// An empty reference leaves out the ratios; otherwise it must be the label of one of the commands,
// or at() throws.
void PrintTable(const std::string& title, const std::vector<Command>& commands,
                const Samples& samples, const std::string& reference) {
  std::printf("\n## %s\n\n", title.c_str());
  std::printf(
      "| command | CPU ms | peak RSS KiB | first paint B | changed cells | plain rendering B | all "
      "B | key to answer ms | Esc to end ms | wall ms |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  struct Column {
    double Sample::*field;
    // Such a column has no meaning without a terminal and shows a dash there.
    bool optional;
  } columns[] = {
      {&Sample::cpu_ms, false},       {&Sample::rss_kb, false},     {&Sample::first_paint, true},
      {&Sample::changed_cells, true}, {&Sample::plain_bytes, true}, {&Sample::total_bytes, true},
      {&Sample::key_ms, true},        {&Sample::esc_ms, true},      {&Sample::wall_ms, false}};
  for (const Command& c : commands) {
    const std::vector<Sample>& v = samples.at(c.label);
    std::printf("| %s |", c.label.c_str());
    for (const Column& col : columns) {
      std::vector<double> values;
      for (const Sample& s : v) values.push_back(s.*col.field);
      Stats st = Summarise(values);
      if (st.median < 0 || (col.optional && !c.on_pty)) {
        std::printf(" - |");
      } else if (st.min == st.max) {
        std::printf(" %.2f |", st.median);
      } else {
        std::printf(" %.2f (%.2f-%.2f) |", st.median, st.min, st.max);
      }
    }
    std::printf("\n");
  }
  if (reference.empty()) return;
  // A ratio below 1 means the reference used less: 2 ms against 8 ms prints 0.250.
  const std::vector<Sample>& ref = samples.at(reference);
  std::printf("\nRatios of medians, %s against each:\n\n", reference.c_str());
  for (const Command& c : commands) {
    if (c.label == reference) continue;
    const std::vector<Sample>& v = samples.at(c.label);
    std::printf("- %s: CPU %.3f, peak RSS %.3f", c.label.c_str(),
                Median(ref, &Sample::cpu_ms) / Median(v, &Sample::cpu_ms),
                Median(ref, &Sample::rss_kb) / Median(v, &Sample::rss_kb));
    // A program that paints nothing, such as true, has a median of 0 here, so the test avoids
    // dividing by it. The key test below also drops the -1 of commands without an answer.
    if (c.on_pty && Median(v, &Sample::first_paint) > 0)
      std::printf(", first paint bytes %.3f",
                  Median(ref, &Sample::first_paint) / Median(v, &Sample::first_paint));
    if (Median(v, &Sample::key_ms) > 0)
      std::printf(", key to answer %.3f",
                  Median(ref, &Sample::key_ms) / Median(v, &Sample::key_ms));
    if (!c.on_pty)
      std::printf(", wall %.3f", Median(ref, &Sample::wall_ms) / Median(v, &Sample::wall_ms));
    std::printf("\n");
  }
}

bool Exists(const char* path) { return access(path, X_OK) == 0; }

// The harness's own floor for key to answer: a raw-mode echo of one byte.
int EchoChild() {
  // In its normal mode the terminal would echo the key itself and hold it back until a line end.
  // Raw mode makes the answer come from this process, and "ready" serves as its first paint.
  termios modes;
  tcgetattr(0, &modes);
  cfmakeraw(&modes);
  tcsetattr(0, TCSANOW, &modes);
  (void)!write(1, "ready", 5);
  char c;
  if (read(0, &c, 1) == 1) (void)!write(1, &c, 1);
  return 0;
}

// A fresh copy of a binary, so that two builds compared side by side sit in
// the page cache alike: how much of a binary a run maps depends on how its
// pages came into the cache (written whole, or read back in pieces).
std::string FreshCopy(const std::string& binary, const std::string& name) {
  std::string path = "/tmp/qlix_bench_" + name + "." + std::to_string(getpid());
  {
    std::ifstream in(binary, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << in.rdbuf();
  }
  chmod(path.c_str(), 0755);
  return path;
}

// A menu of 254 entries in a list window of 21 rows, framed (drawn cell by
// cell) or as wide as the screen (moved in a scroll region), and dialog's
// menu of the same items.
std::string ListScript(bool whole_width) {
  std::string path =
      "/tmp/qlix_bench_list." + std::to_string(getpid()) + (whole_width ? ".wide" : "") + ".sh";
  std::ofstream out(path);
  out << "PROC\r\nCLEA\r\n@ 0,2 SAY 'Choose'\r\n";
  out << (whole_width ? "@ 2,0 LIST 22,79\r\n" : "@ 1,3 TO 23,61\r\n@ 2,4 LIST 22,60\r\n");
  for (int i = 1; i <= 254; ++i)
    out << "@ " << i + 1 << "," << (whole_width ? 0 : 4) << " PROMPT 'item" << 1000 + i << "'\r\n";
  out << "MENU\r\n";
  return path;
}

std::vector<std::string> DialogListArguments() {
  std::vector<std::string> a = {"/usr/bin/dialog", "--menu", "Choose", "0", "0", "0"};
  for (int i = 1; i <= 254; ++i) {
    a.push_back(std::to_string(i));
    a.push_back("item" + std::to_string(1000 + i));
  }
  return a;
}

// The bytes answering each measured key, and the CPU of a walk through the
// list (1012 steps) less that of a run that is cancelled at once.
void PrintListTable(const std::vector<Command>& keys, const Samples& key_samples,
                    const std::vector<Command>& walks, const Samples& walk_samples,
                    const std::vector<Command>& cancels, const Samples& cancel_samples) {
  std::printf("\n## A list of 254 entries: bytes for one key, CPU of 1012 steps\n\n");
  std::printf("| command | Down inside B | Down that scrolls B | PgDn B | walk CPU ms |\n");
  std::printf("|---|---|---|---|---|\n");
  std::map<std::string, std::vector<double>> row;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::vector<Sample>& v = key_samples.at(keys[i].label);
    for (int k : {0, 2, 3}) {
      std::vector<double> bytes;
      for (const Sample& s : v) bytes.push_back(s.key_bytes.size() > 3 ? s.key_bytes[k] : -1);
      row[keys[i].label].push_back(Summarise(bytes).median);
    }
    double walk = Median(walk_samples.at(walks[i].label), &Sample::cpu_ms) -
                  Median(cancel_samples.at(cancels[i].label), &Sample::cpu_ms);
    row[keys[i].label].push_back(walk);
    std::printf("| %s | %.0f | %.0f | %.0f | %.2f |\n", keys[i].label.c_str(),
                row[keys[i].label][0], row[keys[i].label][1], row[keys[i].label][2], walk);
  }
  if (row.size() < 2) return;
  const std::vector<double>& q = row.at("qlix");
  const std::vector<double>& d = row.at("dialog");
  std::printf(
      "\nRatios, qlix against dialog: Down inside %.3f, Down that scrolls %.3f, PgDn %.3f, "
      "walk CPU %.3f\n",
      q[0] / d[0], q[1] / d[1], q[2] / d[2], q[3] / d[3]);
}

std::string LongScript() {
  std::string path = "/tmp/qlix_bench_long." + std::to_string(getpid()) + ".sh";
  std::ofstream out(path);
  // A shell running this file would pass it to qlix and exit before it reached PROC.
  out << "#!/bin/sh\nqlix \"$0\"\nexit\nPROC\r\n";
  const char* lines[] = {"* a comment line that the loop passes over\r\n",
                         "? 'a line of text'\r\n",
                         "@ 10,20 SAY 'text at a place'\r\n",
                         "@ 2,2 TO 12,60 DOUBLE\r\n",
                         "SET COLOR TO 31\r\n",
                         "@ 5,5 CLEAR TO 8,40\r\n",
                         "?? 'more' && with a comment\r\n",
                         "SET COLOR TO 7\r\n"};
  // The eight lines take turns, 125,000 times each. The stream is flushed and closed on return, so
  // the file is complete before a run reads it.
  for (int i = 0; i < 1000000; ++i) out << lines[i % 8];
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--echo-child") == 0) return EchoChild();
  if (argc < 3) {
    std::fprintf(stderr, "usage: qlix_bench QLIX MEASURE [RUNS [BEFORE]]\n");
    return 2;
  }
  const std::string qlix = FreshCopy(argv[1], "qlix");
  g_measure = argv[2];
  int runs = argc > 3 ? std::atoi(argv[3]) : 11;
  const std::string before = argc > 4 ? FreshCopy(argv[4], "before") : "";
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
  self[n > 0 ? n : 0] = 0;
  std::string scripts = std::string(QLIX_BENCH_SCRIPTS);
  const std::string down = "\x1b[B", enter = "\r", esc = "\x1b";

  std::printf("# Qlix benchmark: %d runs each, commands alternating run by run\n", runs);

  std::vector<Command> menu = {
      {"qlix", {qlix, scripts + "/menu.sh"}, {down, enter}},
      {"true", {"/bin/true"}, {}},
      {"echo floor", {self, "--echo-child"}, {"x"}},
  };
  if (!before.empty())
    menu.push_back({"qlix before", {before, scripts + "/menu.sh"}, {down, enter}});
  std::vector<std::string> entries = {
      "Choose an action", "13", "50", "3", "1", "Edit", "2", "Print", "3", "Exit"};
  if (Exists("/usr/bin/dialog")) {
    std::vector<std::string> a = {"/usr/bin/dialog", "--menu"};
    a.insert(a.end(), entries.begin(), entries.end());
    menu.push_back({"dialog", a, {down, enter}});
  }
  if (Exists("/usr/bin/whiptail")) {
    std::vector<std::string> a = {"/usr/bin/whiptail", "--menu"};
    a.insert(a.end(), entries.begin(), entries.end());
    menu.push_back({"whiptail", a, {down, enter}});
  }
  PrintTable("The menu: Down, then Enter", menu, RunScenario(menu, runs), "qlix");

  std::vector<Command> lone_esc = {{"qlix", {qlix, scripts + "/menu.sh"}, {esc}}};
  for (const Command& c : menu)
    if (c.label == "dialog" || c.label == "whiptail") lone_esc.push_back({c.label, c.argv, {esc}});
  PrintTable("A lone Esc", lone_esc, RunScenario(lone_esc, runs), "qlix");

  {
    const std::string list = ListScript(false), wide = ListScript(true), pgdn = "\x1b[6~",
                      up = "\x1b[A";
    std::string downs29, walk;
    for (int i = 0; i < 29; ++i) downs29 += down;
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < 253; ++i) walk += down;
      for (int i = 0; i < 253; ++i) walk += up;
    }
    std::vector<std::string> measured = {down, downs29, down, pgdn, esc};
    std::vector<Command> keys = {{"qlix", {qlix, list}, measured},
                                 {"qlix, full width", {qlix, wide}, measured}};
    std::vector<Command> walks = {{"qlix", {qlix, list}, {walk, esc}},
                                  {"qlix, full width", {qlix, wide}, {walk, esc}}};
    std::vector<Command> cancels = {{"qlix", {qlix, list}, {esc}},
                                    {"qlix, full width", {qlix, wide}, {esc}}};
    if (Exists("/usr/bin/dialog")) {
      keys.push_back({"dialog", DialogListArguments(), measured});
      walks.push_back({"dialog", DialogListArguments(), {walk, esc}});
      cancels.push_back({"dialog", DialogListArguments(), {esc}});
    }
    int list_runs = std::max(3, runs / 2);
    Samples key_samples = RunScenario(keys, list_runs);
    Samples walk_samples = RunScenario(walks, list_runs);
    Samples cancel_samples = RunScenario(cancels, list_runs);
    PrintListTable(keys, key_samples, walks, walk_samples, cancels, cancel_samples);
    std::remove(list.c_str());
    std::remove(wide.c_str());
  }

  std::vector<Command> big = {{"qlix", {qlix, scripts + "/big.sh"}, {}}};
  PrintTable("A big screen: 80x25 of text in colours, and boxes", big, RunScenario(big, runs), "");

  setenv("QLIX", qlix.c_str(), 1);
  std::vector<Command> demo = {{"qlix demo", {scripts + "/../../examples/demo.sh"}, {down, enter}}};
  PrintTable("The demo menu (examples/demo.sh): Down, then Enter", demo, RunScenario(demo, runs),
             "");

  std::string long_script = LongScript();
  std::vector<Command> long_run = {{"qlix", {qlix, long_script}, {}, false},
                                   {"qlix --check", {qlix, "--check", long_script}, {}, false},
                                   {"wc -l", {"/usr/bin/wc", "-l", long_script}, {}, false}};
  if (!before.empty()) long_run.push_back({"qlix before", {before, long_script}, {}, false});
  PrintTable("A long script: 1,000,000 lines, no terminal, output to /dev/null", long_run,
             RunScenario(long_run, std::max(3, runs / 2)), "qlix");
  std::remove(long_script.c_str());
  std::remove(g_report.c_str());
  std::remove(qlix.c_str());
  if (!before.empty()) std::remove(before.c_str());
  return 0;
}
