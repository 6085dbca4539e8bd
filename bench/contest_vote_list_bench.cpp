// The contest vote list figure: one frame of scrolling the vote screen's table through 2,000
// players of a singer contest zone. A frame moves the table by 97 points, lays it out (rows
// coming into view get a reused player row that fills itself) and draws the table into one
// reused picture at scale 2. The limit draws the same frame straight with Cairo and Pango: the
// same texts in the same fonts and colours, the same pictures at the same places for every row
// in view, on one reused surface with one reused layout (every picture, the row's card among
// them, made a Cairo surface at the size it is drawn at before timing, as a hand-written list
// would keep them).
// The players are given to the screen as its vote-list reply; no server. CPU time, median of the
// repetitions.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/SingerCompetition/Controllers/SingerVoteMainController.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Views/SingerItemRankCell.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kPlayers = 2000;
constexpr double kStep = 97;
constexpr double kLookAt = 97 * 500;  // a frame in the middle, written when asked for
constexpr double kRowHeight = 105;  // every row is a full one: the viewer has no row
constexpr const char* kZone = "71003";
const char* const kNames[] = {"张小雨", "李明", "王晓东", "刘婷婷", "陈一鸣", "Lucy", "杨雪", "赵子龙"};
const char* const kSongs[] = {"后来.mp3", "晴天.mp3", "平凡之路.mp3", "Yesterday Once More.mp3", "小幸运.m4a"};
const char* const kSchools[] = {"演示大学", "北方理工大学", "南方师范学院", "东海海洋大学"};

base::Value playerDictionary(int i) {
  const std::size_t n = static_cast<std::size_t>(i);
  return base::Value::dictionary(
      {{"activity_user_id", std::to_string(700000 + i)},
       {"activity_id", kZone},
       {"activity_type", SingerItemRankCell::kSingerActivityType},
       {"gender", 1 + i % 2},
       {"school_name", kSchools[n % 4]},
       {"depart_name", "音乐系"},
       {"declaration", "第" + std::to_string(i) + "号选手，请为我投上宝贵的一票！"},
       {"music_name", kSongs[n % 5]},
       {"round", 1},
       {"activity_round", 1},
       {"rank", i + 1},
       {"vote_count", (kPlayers - i) * 7},
       {"follow_count", i % 300},
       {"follow_flag", i % 3 == 0},
       {"entity", base::Value::dictionary({{"id", std::to_string(400000 + i)},
                                          {"name", kNames[n % 8] + std::to_string(i)},
                                          {"avatar", ""}})}});
}

base::Value voteListReply() {
  base::Value users = base::Value::array();
  for (int i = 0; i < kPlayers; ++i) users.append(playerDictionary(i));
  return base::Value::dictionary({{"telecomUsers", base::Value::dictionary({{"users", users}, {"all", true}})}});
}

std::shared_ptr<DMTelecomActivity> zone() {
  auto z = base::make<DMTelecomActivity>();
  z->activity_id = kZone;
  z->level = 2;  // a city zone: the row names the player's school
  z->activity_round = 1;
  return z;
}

// What both sides scroll over: the rows' band, past the header and short of the footer.
struct Band {
  double top = 0;
  double height = 0;   // the offsets a frame may start at: [top, top + height]
  double viewWidth = 0;
  double viewHeight = 0;
  double rowWidth = 0;
};

struct Screen {
  std::shared_ptr<SingerVoteMainController> screen;
  ui::TableView* table = nullptr;
  Band band;
};

Screen makeScreen() {
  Screen s;
  s.screen = base::make<SingerVoteMainController>();
  s.screen->initWithActivity(zone(), SingerItemRankCell::kSingerActivityType, "");
  s.screen->loadViewIfNeeded();
  s.screen->handleMessage(kTaskMsgContestVoteList, 0, voteListReply());
  s.table = s.screen->loadMoreTableView().get();
  s.table->layoutIfNeeded();
  const gfx::Rect first = s.table->rectForRowAtIndexPath(ui::IndexPath(0, 0));
  const gfx::Rect last = s.table->rectForRowAtIndexPath(ui::IndexPath(0, kPlayers - 1));
  s.band.top = first.minY();
  s.band.viewWidth = s.table->bounds().width();
  s.band.viewHeight = s.table->bounds().height();
  s.band.height = last.maxY() - s.band.viewHeight - s.band.top;
  s.band.rowWidth = first.width();
  return s;
}

double nextOffset(double& y, const Band& band) {
  y += kStep;
  if (y > band.height) y = 0;
  return band.top + y;
}

void BM_VoteListScrollFrame(benchmark::State& state) {
  Screen s = makeScreen();
  if (s.screen->singerArray().size() != static_cast<std::size_t>(kPlayers)) {
    state.SkipWithError("the screen did not take the players");
    return;
  }
  gfx::ImageContext picture(gfx::Size(s.band.viewWidth, s.band.viewHeight), false, 2);
  const gfx::Rect whole(0, 0, s.band.viewWidth, s.band.viewHeight);
  double y = 0;
  for (auto _ : state) {
    s.table->setContentOffset(gfx::Point(0, nextOffset(y, s.band)));
    s.table->layoutIfNeeded();
    picture.clearRect(whole);
    ui::Renderer::drawView(*s.table, picture);
    benchmark::DoNotOptimize(picture.cairoContext());
  }
  // The same frame of both sides, to look at.
  if (const char* out = std::getenv("CONTEST_BENCH_PNG")) {
    s.table->setContentOffset(gfx::Point(0, s.band.top + kLookAt));
    s.table->layoutIfNeeded();
    picture.clearRect(whole);
    ui::Renderer::drawView(*s.table, picture);
    picture.writePng(std::string(out) + "-ours.png");
  }
  Global::removeController(s.screen.get());
}

// ---- the limit: Cairo and Pango straight ----------------------------------------------------

cairo_surface_t* surfaceOf(const gfx::Image& image) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight());
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.pixelHeight(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < image.pixelWidth(); ++x) row[x] = image.pixelAt(x, y);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// A picture made ready at the one size it is drawn at (two pixels a point), so that drawing it
// is a plain copy of its pixels: the best a hand-written list can do with pictures of fixed
// sizes.
struct Picture {
  cairo_surface_t* surface = nullptr;
};

Picture pictureOf(const gfx::ImagePtr& image, double w, double h) {
  Picture p;
  if (!image) return p;
  cairo_surface_t* source = surfaceOf(*image);
  p.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(w * 2)),
                                         static_cast<int>(std::lround(h * 2)));
  cairo_t* cr = cairo_create(p.surface);
  cairo_scale(cr, w * 2 / image->pixelWidth(), h * 2 / image->pixelHeight());
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
  cairo_surface_set_device_scale(p.surface, 2, 2);
  return p;
}

void paint(cairo_t* cr, const Picture& p, double x, double y) {
  if (!p.surface) return;
  cairo_set_source_surface(cr, p.surface, x, y);
  cairo_paint(cr);
}

void setInk(cairo_t* cr, const gfx::Color& c) { cairo_set_source_rgba(cr, c.r(), c.g(), c.b(), c.a()); }

class DirectVoteList {
 public:
  explicit DirectVoteList(const Band& band) : band_(band) {
    for (int i = 0; i < kPlayers; ++i) {
      const std::size_t n = static_cast<std::size_t>(i);
      Row r;
      r.votes = base::format("%d票", (kPlayers - i) * 7);
      r.name = kNames[n % 8] + std::to_string(i);
      r.male = i % 2 == 0;
      r.school = kSchools[n % 4];
      r.song = base::stringByDeletingPathExtension(kSongs[n % 5]);
      r.declaration = "第" + std::to_string(i) + "号选手，请为我投上宝贵的一票！";
      r.rank = base::format("%d", i + 1);
      r.watched = i % 3 == 0;
      rows_.push_back(std::move(r));
    }
    cardWidth_ = band.rowWidth;
    const auto card = gfx::Image::named("telecom_activity_main_cell_bg_image");
    const gfx::Size cardSize(cardWidth_, kRowHeight - 4);
    card_ = pictureOf(card ? card->resizable(gfx::EdgeInsets(20, 20, 20, 20))->renderedAtSize(cardSize) : nullptr,
                      cardSize.width, cardSize.height);
    avatar_ = pictureOf(gfx::Image::named("default_image"), 54, 54);
    watched_ = pictureOf(gfx::Image::named("singer_cell_follow"), 25, 25);
    male_ = pictureOf(gfx::Image::named("common_male_clear"), 10, 10);
    female_ = pictureOf(gfx::Image::named("common_female_clear"), 10, 10);
    songIcon_ = pictureOf(gfx::Image::named("send_space_music"), 12, 12);
    rankImage_ = pictureOf(gfx::Image::named("telecom_activity_rank_first_image"), 20, 20);
    const double half = cardWidth_ / 2 + 2;
    vote_ = pictureOf(gfx::Image::named("telecom_activity_vote_ta_btn_image"), half, 31);
    canvass_ = pictureOf(gfx::Image::named("telecom_activity_canvassvote_btn_image"), half, 31);

    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(band.viewWidth * 2),
                                          static_cast<int>(band.viewHeight * 2));
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, 2, 2);
    layout_ = pango_cairo_create_layout(cr_);
    pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(layout_, TRUE);
    votesFont_ = fontOf(gfx::Font::boldSystemFont(10));
    nameFont_ = fontOf(gfx::Font::systemFont(13));
    songFont_ = fontOf(gfx::Font::systemFont(12));
    smallFont_ = fontOf(gfx::Font::systemFont(11));
  }
  ~DirectVoteList() {
    for (Picture* p : {&card_, &avatar_, &watched_, &male_, &female_, &songIcon_, &rankImage_, &vote_, &canvass_}) {
      if (p->surface) cairo_surface_destroy(p->surface);
    }
    for (PangoFontDescription* f : {votesFont_, nameFont_, songFont_, smallFont_}) pango_font_description_free(f);
    g_object_unref(layout_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  DirectVoteList(const DirectVoteList&) = delete;
  DirectVoteList& operator=(const DirectVoteList&) = delete;

  void drawFrame(double offset) {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
    const int first = std::max(0, static_cast<int>(std::floor((offset - band_.top) / kRowHeight)));
    const int last = std::min(kPlayers - 1, static_cast<int>(std::floor((offset + band_.viewHeight - band_.top) / kRowHeight)));
    for (int i = first; i <= last; ++i) {
      drawRow(rows_[static_cast<std::size_t>(i)], band_.top + i * kRowHeight - offset);
    }
    cairo_surface_flush(surface_);
  }

  void writePng(const std::string& path) const { cairo_surface_write_to_png(surface_, path.c_str()); }

 private:
  struct Row {
    std::string votes, name, school, song, declaration, rank;
    bool male = false;
    bool watched = false;
  };

  static PangoFontDescription* fontOf(const gfx::Font& font) {
    return pango_font_description_from_string(font.pangoDescription().c_str());
  }

  // One line in `font`, cut with an ellipsis at the width, vertically centred in the height;
  // returns the width drawn.
  double text(const std::string& s, PangoFontDescription* font, const gfx::Color& ink, double x, double y, double w,
              double h, PangoAlignment align = PANGO_ALIGN_LEFT) {
    pango_layout_set_font_description(layout_, font);
    pango_layout_set_width(layout_, static_cast<int>(w * PANGO_SCALE));
    pango_layout_set_alignment(layout_, align);
    pango_layout_set_text(layout_, s.c_str(), static_cast<int>(s.size()));
    int tw = 0, th = 0;
    pango_layout_get_size(layout_, &tw, &th);
    setInk(cr_, ink);
    cairo_move_to(cr_, x, y + (h - double(th) / PANGO_SCALE) / 2);
    pango_cairo_show_layout(cr_, layout_);
    return double(tw) / PANGO_SCALE;
  }

  double measure(const std::string& s, PangoFontDescription* font) {
    pango_layout_set_font_description(layout_, font);
    pango_layout_set_width(layout_, -1);
    pango_layout_set_text(layout_, s.c_str(), static_cast<int>(s.size()));
    int tw = 0, th = 0;
    pango_layout_get_size(layout_, &tw, &th);
    return std::ceil(double(tw) / PANGO_SCALE);
  }

  void drawRow(const Row& r, double rowTop) {
    const gfx::Color grey = gfx::Color::fromRGB255(150, 150, 150);
    const double w = cardWidth_;
    const double top = rowTop + 2;  // the card's inset in the row
    paint(cr_, card_, 0, top);

    // The avatar with its corners rounded, the votes strip over its foot.
    cairo_save(cr_);
    cairo_new_path(cr_);
    const double ax = 7, ay = top + 7, a = 54, rad = 3;
    cairo_arc(cr_, ax + a - rad, ay + rad, rad, -M_PI / 2, 0);
    cairo_arc(cr_, ax + a - rad, ay + a - rad, rad, 0, M_PI / 2);
    cairo_arc(cr_, ax + rad, ay + a - rad, rad, M_PI / 2, M_PI);
    cairo_arc(cr_, ax + rad, ay + rad, rad, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
    cairo_clip(cr_);
    setInk(cr_, gfx::Color::lightGray());
    cairo_paint(cr_);
    paint(cr_, avatar_, ax, ay);
    setInk(cr_, gfx::Color::fromRGB255(20, 20, 20, 0.7));
    cairo_rectangle(cr_, ax, ay + 42, a, 12);
    cairo_fill(cr_);
    text(r.votes, votesFont_, gfx::Color::white(), ax, ay + 42, a, 12, PANGO_ALIGN_CENTER);
    cairo_restore(cr_);

    const double lineX = ax + a + 9;
    const double nameWidth = std::min(measure(r.name, nameFont_), 85.0);
    text(r.name, nameFont_, gfx::Color::black(), lineX, top + 5, nameWidth, 20);
    const double sexX = lineX + nameWidth + 4;
    paint(cr_, r.male ? male_ : female_, sexX, top + 10);
    const double placeX = sexX + 10 + 4;
    text(r.school, smallFont_, grey, placeX, top + 5, std::max(0.0, w - 68 - placeX), 20);
    const double lineWidth = w - (ax + a) - 81;
    text(r.song, songFont_, grey, lineX + 18, top + 27, lineWidth - 18, 18);
    paint(cr_, songIcon_, lineX, top + 27 + 3);
    text(r.declaration, smallFont_, grey, lineX, top + 47, w - lineX - 5, 14);

    paint(cr_, rankImage_, w - 44, top);
    text(r.rank, nameFont_, gfx::Color::white(), w - 46, top, 24, 20, PANGO_ALIGN_CENTER);
    if (r.watched) paint(cr_, watched_, w - 25, top);

    const double half = w / 2 + 2;
    const double buttonsY = ay + a + 8;  // under the avatar and the line's gap
    paint(cr_, vote_, -1, buttonsY);
    paint(cr_, canvass_, half - 3, buttonsY);
  }

  Band band_;
  std::vector<Row> rows_;
  double cardWidth_ = 0;
  Picture card_, avatar_, watched_, male_, female_, songIcon_, rankImage_, vote_, canvass_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoLayout* layout_ = nullptr;
  PangoFontDescription* votesFont_ = nullptr;
  PangoFontDescription* nameFont_ = nullptr;
  PangoFontDescription* songFont_ = nullptr;
  PangoFontDescription* smallFont_ = nullptr;
};

void BM_VoteListDirectCairoPango(benchmark::State& state) {
  Band band;
  {
    // The same band as the screen's: its header and width.
    Screen s = makeScreen();
    band = s.band;
    Global::removeController(s.screen.get());
  }
  DirectVoteList list(band);
  double y = 0;
  for (auto _ : state) list.drawFrame(nextOffset(y, band));
  if (const char* out = std::getenv("CONTEST_BENCH_PNG")) {
    list.drawFrame(band.top + kLookAt);
    list.writePng(std::string(out) + "-limit.png");
  }
}

BENCHMARK(BM_VoteListScrollFrame)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);
BENCHMARK(BM_VoteListDirectCairoPango)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("contest_vote_list_bench");
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("scroll frame of the contest vote list, 2,000 players, laid out and drawn vs Cairo and Pango",
                     reporter.median("BM_VoteListScrollFrame"), reporter.median("BM_VoteListDirectCairoPango"), "us",
                     2.0);
  benchmark::Shutdown();
  return 0;
}
