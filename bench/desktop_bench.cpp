// The desktop figure: launch to the first screen shown.
//
// Both sides are fresh processes, timed the same way: from posix_spawn until the process writes
// that its first screen is shown. A launch is a process start, so both pay what a start costs
// (loading and linking their shared libraries, the font set-up, the window system's
// connection); measuring the limit inside this process instead would have given it warm font
// caches and an open window-system connection after its first iteration, which no launch has.
// Ours: the program with its window and a fresh app folder (the database is created as on a
// first launch). The settings name an API server that is not there, so the demo server's
// start-up (a stand-in with a throw-away certificate authority) is not counted.
// Limit: this program started again as the least a launch has to do: make a fresh SQLite
// database (write-ahead log) with the schema a first launch of ours makes, and draw one frame of
// the screen's size with Cairo and Pango into an SDL window of the same size, and show it. It is
// linked with only the libraries it uses (--as-needed), as a program doing only that would be.
// The schema (fifty tables, their keys' indexes, an index and two triggers) is read, before the
// timed launches, from the store one launch of ours made, and made with one sqlite3_exec in one
// transaction, committed without waiting for the disk as ours commits a new file: the bare
// library doing the store's part of a first launch at its best. (The limit first made one table:
// that left about 9 ms of SQLite's own work for the same schema on our side alone. That figure is
// printed beside this one.) Its frame is still one line of text on white: drawing what the
// first screen shows would take it longer, so the figure, if anything, is hard on our side.
// Real time, in pairs (bench::runPairs): one launch of each side back to back, the order swapped
// every pair, and the figure is the pair whose ratio is the median (each side's median of its
// own launches, interleaved, moved the figure between 1.07 and 1.28 from run to run on this
// machine, whose speed changes from one second to the next). Without a display, SDL's dummy
// video driver is used for both sides. The program's thread count as it
// reports its first frame (read from /proc) is printed beside the figure.
//
// What the launch does before its first frame (perf, Release, fresh app folder), and what was
// cut: the window showed its frames through SDL's accelerated renderer, i.e. it loaded a GL
// driver and made a context only to copy a picture Cairo had drawn; the frames now go into the
// window's own surface (on Xvfb the launch went from 447 to 330 ms, median of 3 runs of this
// figure at load ~20; no change with the dummy driver, which has no GL). The limit shows its
// frame the same cheapest way. Later cuts, each measured against the one before by launching
// the builds in turn (dummy driver, medians of 21 launches at load ~13): the six user-defaults
// writes of a launch (temporary file, two syncs, rename each) became one, written when the
// first pass of the main loop ends (203 -> 192 ms); the bundled letter papers (a dozen folders,
// three dozen files) are copied on a worker (-> 183 ms); the side menu behind the centred home
// is built when it is first needed (-> 167 ms); the font set-up starts on a worker as the
// program starts, alongside the window, the database and the settings (-> 153 ms). This figure
// went from about 3.6-4.0 to about 2.8-3.0 without a display; on Xvfb our launch went from 289
// to 240 ms (medians of 15) and the figure is about 1.8, the limit itself swinging. An opaque
// PNG is now decoded once: cairo gives it as RGB24, and where it used to be painted into a
// second, ARGB32 buffer, the ARGB32 surface is now laid over cairo's own buffer (the 640x1136
// launch picture: 16 -> 11 ms per decode, the rest being inflate; about 2.8-3.1 without a
// display and 1.7-1.9 on Xvfb, within this figure's noise).
// Then (each measured against the tree before it, launches or bench runs alternated, medians):
// the database opens on its own queue while the launch goes on, readers waiting for it, and its
// column map is read in one statement; the small libraries (SQLite, JPEG, GIF, AMR, SpeexDSP)
// are linked from their static archives; the media proxy's I/O thread starts its own workers
// (together 89 -> 75 ms); layers that an opaque layer drawn later covers whole are not drawn
// (nor their pictures decoded), covered backgrounds are not filled, the app's own pictures are
// decoded on first use and side by side, the font set-up also loads the commonest sizes, and
// the screen's memory is written on a worker (main thread's CPU to the home's frame 75 -> 47 ms).
// The figure went from about 2.6-3.0 to about 2.1-2.4.
// Ours ends at the frame that first shows the screen the root chose (the home, or the login):
// with the database opening on its queue, the root's launch picture is sometimes shown alone
// in an earlier frame, and a figure taken at that frame would time a launch that has not
// decided anything yet.
// Then (each measured against the tree before it, alternated, medians): the font warm-up steps
// aside for text calls (its lock counts the threads waiting for it; before, the lock being
// unfair, the main thread waited for every size the warm-up loaded, about 20 ms), loads the
// home's sizes first and stops once text is in use; the bundled font set is made fontconfig's
// current configuration before the font map exists (the map no longer reads the host's whole
// configuration, about 12 ms sooner); the first date formatter is made on a worker; the database
// file opens as soon as the settings name the app folder, writes handed to the opening join its
// start-up transaction, and the main thread's connection reads the new tables before it is
// handed out; libcurl, whose loading holds the loader's lock so that no thread can start
// meanwhile, is loaded when the window's main loop is first idle (the launch's requests wait for
// it, in order, and go out right after). Measured one by one against the tree before, these
// took the figure from about 2.2-2.4 to about 1.65-1.8. Yet at the end of that round, with the
// machine's CPU about a third slower than during it, the trees before and after the round
// measured alike (2.15-2.28 and 2.26-2.30; bare launches 97-101 and 95-98 ms): these cuts move
// waits off the main thread, and when its own CPU work grows, it is what the launch waits for.
// Then the limit was made to do the store's part of the same work (see Limit above: the app's
// schema instead of one table; about 9 ms more on the limit's side), and, each measured against
// the tree before it (alternated, medians): the demo server, which a launch against named
// servers never starts, runs as a child process, so the program no longer loads the HTTP server
// library, and ICU, libxml2 and libstrophe are linked from their static archives (spawn to main
// 23.0 -> 16.9 ms); the plug-ins are loaded before the window opens and a new file's tables are
// made right after its opening, the queue's second connection opens on its own thread, and a
// new file's start-up commit waits for no disk (the main thread's wait for the store 10.1 ->
// 7.7 ms); a line of text shaped while a screen is built is kept and drawn from the same shaping,
// the font warm-up shapes a line of Chinese in the home's sizes, and the pull header's
// last-update line is written to disk on a worker (building the home 6.1 -> 3.8 ms, its frame
// 6.4 -> 4.1 ms); work another thread posts wakes the window's wait at once instead of at its
// 10 ms ceiling, and the launch's user defaults are written when the window's loop is first idle.
// What is left (marks in the program, dummy driver): spawn to main about 17 ms (the limit's
// program about 13-18); the store's opening on its queue, now SQLite's own work (the switch to
// the write-ahead log with its syncs, the CREATE statements, the column map, the commit); the
// main thread waits for it about 7-8 ms on its way to the first screen (the root reads the last
// account); then the home and its frame, about 4 ms each, in pieces of 0.3-1 ms.
// Then libnice, which only a push-to-talk call uses, is opened by the call's first ICE agent
// instead of linked (NiceLibrary): the program loads 82 libraries at start instead of 108
// (GnuTLS, the UPnP and HTTP libraries libnice brings, Kerberos, ICU, a second SQLite, ...).
// An empty program linked with the 108 took 24-29 ms to run, with the 82 15-17 ms; old and new
// program alternated, three runs of this figure: 79-88 -> 71-77 ms (the limit 53-69 ms over
// the same runs, the figure 1.38-1.61 -> 1.11-1.27). Then the launch picture (640x1136, the
// first and largest thing a frame draws, which the first frame decoded on the main thread) is
// decoded on a worker as soon as the root shows it: alternated, four runs each, 78-81 -> 71-77
// ms, the figure 1.12-1.24 -> 1.09-1.14 (the limit 64-70 ms).
// Later, timed from inside the program (each thread's scheduler figures and the main thread's
// waits, with their stacks, at the moment it writes that its first screen is shown): the main
// thread was on its CPU about as long as the limit's and lost the rest waiting, for the launch
// picture's decode (its first frame drew it), the home's ground picture, the store's opening,
// the push library's TLS set-up and, with the dummy driver, SDL's millisecond polling. PNGs are
// now decoded straight into their surface and the large bundled ones are stored with unfiltered
// rows (the launch picture 6.0 -> 2.6 ms a decode); the push library starts on a worker; the
// shell sleeps on a condition where SDL cannot wait; a new store file's switch to its log waits
// for no disk and its column map is read without a sort. Quiet host, four CPUs: 1.24-1.31 ->
// 1.12-1.25. (Setting the launch picture only once decoded read 1.14-1.18 but drew the root's
// first frames blank: undone.) Then the main thread's last waits for pictures went: a window
// frame that would paint a picture a worker is decoding at that moment is held back instead
// (the loop woken when the decode ends), the home's ground is decoded on a worker as the home is
// built, and the window's icon is made on a worker; what the main thread still waits for is
// the store's opening (0.3-3.7 ms) and the font warm-up's lock (0.3-1.2 ms). The program and
// the one before, launched alternately 30 times each from the source folder on a host loaded
// by other work: medians 35.2 -> 33.6 ms.
#include <SDL.h>
#include <cairo.h>
#include <fcntl.h>
#include <pango/pangocairo.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFigure.h"

extern char** environ;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;

std::string g_root;  // this run's scratch folder
int g_launch = 0;

std::string freshFolder(const char* what) {
  std::string dir = g_root + "/" + what + std::to_string(++g_launch);
  std::filesystem::create_directories(dir);
  return dir;
}

// What both sides write once their first screen is shown: for the app, the first frame that
// shows the screen its root chose (the home, or the login), not the root's launch picture.
constexpr const char* kShownMark = "first screen shown";

// Starts `args` and returns once it wrote that its first frame is shown; false when it ended
// first.
bool launchToFirstFrame(std::vector<std::string> args, pid_t* pid) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  int rc = posix_spawn(pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  std::string seen;
  char buffer[4096];
  bool shown = false;
  while (!shown) {
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
    shown = seen.find(kShownMark) != std::string::npos;
  }
  close(fds[0]);
  return shown;
}

// The threads of a running process ("Threads:" of its status); 0 when unreadable.
int threadsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
  return 0;
}

// Our launches' thread counts, read as each wrote that its first screen is shown.
std::vector<int> g_threadsAtFirstFrame;

// Times a launch of `args` to its first frame (wall time only; cpu is not measured and left 0);
// the process is then ended with `endSignal`. With `threads`, its thread count at its first
// frame is kept there.
bench::Took timeLaunch(std::vector<std::string> args, int endSignal, std::vector<int>* threads = nullptr) {
  pid_t pid = 0;
  const double start = bench::wallMs();
  const bool shown = launchToFirstFrame(std::move(args), &pid);
  const double took = bench::wallMs() - start;
  if (shown && threads) threads->push_back(threadsOf(pid));
  if (pid > 0) {
    kill(pid, endSignal);
    waitpid(pid, nullptr, 0);
  }
  if (!shown) {
    std::fprintf(stderr, "desktop_bench: the process showed no frame\n");
    return {};
  }
  return {0, took};
}

std::string g_self;  // this program, started again as the limit

bench::Took launchOurs() {
  // The program's window closes as from its close button.
  return timeLaunch({QUADHAVEN_BIN, "--app_root=" + freshFolder("app"), "--api_base=https://127.0.0.1:9"},
                    SIGTERM, &g_threadsAtFirstFrame);
}

// The schema a first launch of ours creates, as SQLite keeps it, in the order it was made: read
// from the store of one launch of the program before the timed ones, so that the limit creates
// exactly the same tables, indexes and triggers. Empty when that launch made no store.
std::string g_schemaFile;

bool captureAppSchema() {
  const std::string dir = freshFolder("schema");
  pid_t pid = 0;
  const bool shown = launchToFirstFrame(
      {QUADHAVEN_BIN, "--app_root=" + dir, "--api_base=https://127.0.0.1:9"}, &pid);
  if (pid > 0) {
    kill(pid, SIGTERM);  // a clean close: the store is closed with everything committed
    waitpid(pid, nullptr, 0);
  }
  if (!shown) return false;
  std::string store;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().extension() == ".db") store = entry.path().string();
  }
  sqlite3* db = nullptr;
  if (store.empty() ||
      sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  std::string schema;
  int objects = 0;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND "
                     "name NOT LIKE 'sqlite_%' ORDER BY rowid",
                     -1, &stmt, nullptr);
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    schema += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    schema += ";\n";
    ++objects;
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (objects == 0) return false;
  g_schemaFile = g_root + "/schema.sql";
  std::FILE* out = std::fopen(g_schemaFile.c_str(), "w");
  if (!out) return false;
  const bool written = std::fwrite(schema.data(), 1, schema.size(), out) == schema.size();
  return std::fclose(out) == 0 && written;
}

// A new store in write-ahead-log mode with the given schema, made in one transaction and, as
// ours does for a new file, committed without waiting for the disk; or with one table only.
bool openDatabase(const std::string& dir, const char* schemaFile) {
  std::string schema = "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);";
  if (schemaFile) {
    std::FILE* in = std::fopen(schemaFile, "r");
    if (!in) return false;
    schema.clear();
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) schema.append(buffer, n);
    std::fclose(in);
  }
  std::string path = dir + "/bench.db";
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string sql = schemaFile ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; BEGIN;" +
                                     schema + "COMMIT;"
                               : "PRAGMA journal_mode=WAL;" + schema;
  const bool made = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return made;
}

// Draws one frame into a new window, shows it, says so, and keeps the window until the end.
void showOneFrame() {
  // The cheapest way to show a CPU-drawn picture: the window's own surface, no GPU renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_SHOWN);
  SDL_Surface* target = SDL_GetWindowSurface(window);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 2, 2);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei 16");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "校园 QuadHaven", -1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 100, 260);
  pango_cairo_show_layout(cr, layout);
  cairo_surface_flush(surface);
  SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(surface),
                    cairo_image_surface_get_stride(surface), target->format->format,
                    target->pixels, target->pitch);
  SDL_UpdateWindowSurface(window);
  std::fprintf(stderr, "%s\n", kShownMark);
  std::fflush(stderr);
  pause();  // until the bench ends this process
}

// SDL's handler takes a SIGTERM that comes before pause(), which then waits on: the limit is
// killed.
bench::Took launchLimit() {
  return timeLaunch({g_self, "--limit-launch", freshFolder("db"), g_schemaFile}, SIGKILL);
}

// The limit as it was first measured, with a store of one table: printed beside the figure.
bench::Took launchOneTableLimit() { return timeLaunch({g_self, "--limit-launch", freshFolder("db")}, SIGKILL); }

constexpr int kPairs = 21;           // odd: one pair holds the median
constexpr int kOneTablePairs = 11;

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Started again as the limit: a launch that opens a database and shows one frame.
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--limit-launch") {
    if (!openDatabase(argv[2], argc == 4 ? argv[3] : nullptr)) {
      std::fprintf(stderr, "the store was not made\n");
      return 1;
    }
    showOneFrame();
    return 0;
  }
  g_self = std::filesystem::read_symlink("/proc/self/exe").string();
  char pattern[] = "/tmp/desktop-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_root = pattern;
  int status = 1;
  if (!captureAppSchema()) {
    std::fprintf(stderr, "no schema taken from the program's store\n");
  } else {
    // One untimed launch of each first: the programs' files are in the page cache.
    std::vector<bench::Pair> pairs, oneTable;
    if (launchOurs().cpu >= 0 && launchLimit().cpu >= 0) {
      g_threadsAtFirstFrame.clear();
      pairs = bench::runPairs(kPairs, launchOurs, launchLimit);
      if (!pairs.empty()) oneTable = bench::runPairs(kOneTablePairs, launchOurs, launchOneTableLimit);
    }
    if (!pairs.empty() && !oneTable.empty()) {
      std::sort(g_threadsAtFirstFrame.begin(), g_threadsAtFirstFrame.end());
      std::printf("threads at the first frame: median %d (%d to %d over %zu launches)\n",
                  g_threadsAtFirstFrame[g_threadsAtFirstFrame.size() / 2], g_threadsAtFirstFrame.front(),
                  g_threadsAtFirstFrame.back(), g_threadsAtFirstFrame.size());
      bench::printPairFigure(pairs, bench::Measure::Wall,
                             "launch to the first screen shown (vs database open + one frame shown directly)",
                             "launches", 1.2);
      bench::printPairFigure(oneTable, bench::Measure::Wall,
                             "the same, against a store of one table + one frame (the first limit)",
                             "launches against the first limit", 0);
      status = 0;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(g_root, ignored);
  return status;
}

