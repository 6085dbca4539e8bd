// The desktop figure: launch to the first frame shown.
//
// Ours: the program started as a process with its window, until it logs its first frame shown.
// The settings name an API server that is not there, so the demo server's start-up (a stand-in
// with a throw-away certificate authority) is not counted; each launch gets a fresh app folder,
// so the database is created as on a first launch.
// Limit: the least a launch has to do, done directly in this process: open a fresh SQLite
// database (write-ahead log, one table) and draw one frame of the screen's size with Cairo and
// Pango into an SDL window of the same size, and show it.
// Real time, median of the repetitions. Without a display, SDL's dummy video driver is used
// for both sides.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fcntl.h>
#include <pango/pangocairo.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Starts the program and returns once it logged its first frame; false when it ended first.
bool launchToFirstFrame(pid_t* pid) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::string root = "--app_root=" + freshFolder("app");
  std::vector<std::string> args = {QUADHAVEN_BIN, root, "--api_base=https://127.0.0.1:9"};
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
    shown = seen.find("desktop: first frame shown") != std::string::npos;
  }
  close(fds[0]);
  return shown;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    pid_t pid = 0;
    auto start = std::chrono::steady_clock::now();
    bool shown = launchToFirstFrame(&pid);
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (pid > 0) {
      kill(pid, SIGTERM);  // the window closes as from its close button
      waitpid(pid, nullptr, 0);
    }
    if (!shown) {
      state.SkipWithError("the program showed no frame");
      break;
    }
  }
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Iterations(3)->Repetitions(bench::kRepetitions)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void openDatabase() {
  std::string path = freshFolder("db") + "/bench.db";
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void showOneFrame() {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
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
  SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                    cairo_image_surface_get_stride(surface));
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_OpenDatabaseAndShowOneFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    openDatabase();
    showOneFrame();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_OpenDatabaseAndShowOneFrame)->UseManualTime()->Iterations(3)
    ->Repetitions(bench::kRepetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  char pattern[] = "/tmp/desktop-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_root = pattern;
  benchmark::Initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(g_root, ignored);
  bench::printFigure("launch to first frame shown (vs database open + one frame shown directly)",
                     reporter.median("BM_LaunchToFirstFrame"),
                     reporter.median("BM_OpenDatabaseAndShowOneFrame"), "ms", 1.5);
  return 0;
}
