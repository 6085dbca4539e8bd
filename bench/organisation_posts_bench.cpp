// The organisation posts figure: opening the posts tab of an organisation's page over 1,000
// stored posts of that organisation, as the page does it: the posts source's read of the store
// through the bus into post records, the table's reload (every row's height: the summary's
// styled-text measure at the text column's width, at most two lines, plus the attachment
// block) and the first screen laid out at the top. The limit is the bare libraries doing the
// same reading and measuring: one prepared SQLite statement over the same table reading every
// column of every row, and Pango measuring each row's text directly (one layout reused, the
// same face, size and width, at most two lines). Real time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandle/GroupSpaceHandler.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Group/Controllers/GroupDetailContainerController.h"
#include "UI/Group/Controllers/GroupDetailDataDelegates.h"
#include "UI/Group/Views/GroupSpaceListCell.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kPosts = 1000;
constexpr const char* kUser = "20001";
constexpr const char* kGroup = "50001";

// Post texts of one to three lines at the row's width, none longer than the row's 50-character
// cut and none opening with a mention, so the text the row measures is the stored one.
const char* const kOrgPostTexts[] = {
    "周末社团活动照片已上传，欢迎大家来看看",
    "今晚七点在图书馆三楼开例会，请各位部长准时参加，有事请提前请假",
    "招新啦！",
    "本周六上午九点操场集合，一起去爬山，记得带水和零食，不见不散哦",
    "Hello everyone, welcome to our club 欢迎新同学加入我们",
    "感谢大家的支持，这次比赛我们拿到了一等奖，下次继续努力",
    "摄影展作品征集截止到本月底",
    "明天下午社团招新摆点，需要三位志愿者帮忙搬桌子和布置展板，有空的同学请联系我",
};

std::string orgPostText(int i) {
  return std::string(kOrgPostTexts[i % (sizeof kOrgPostTexts / sizeof *kOrgPostTexts)]) + " #" +
         std::to_string(i);
}

void fill() {
  base::Value rows = base::Value::array();
  for (int i = 0; i < kPosts; ++i) {
    // Every third post has a picture; a blank path shows the placeholder and fetches nothing.
    const std::string attachment =
        i % 3 == 0 ? "[{\"item_fileType\":\"3\",\"sub_url\":\"\",\"contentItem\":\"f" + std::to_string(i) + "\"}]"
                   : "[]";
    rows.append(base::Value::dictionary({
        {"_group_space_message", "m" + std::to_string(i)},
        {"_group_space_content_message", orgPostText(i)},
        {"_group_space_avatar", ""},
        {"_group_space_publisher", std::to_string(30000 + i % 97)},
        {"_group_space_name", "同学" + std::to_string(i % 97)},
        {"_group_space_time", std::to_string(1500000000000LL + i * 1000LL)},
        {"_group_space_attachment", attachment},
        {"_group_space_special_emo", "[]"},
        {"_group_space_status", "0"},
        {"_group_space_comment_count", std::to_string(i % 7)},
        {"_group_space_commendation_count", std::to_string(i % 11)},
        {"_group_space_share_count", std::to_string(i % 3)},
        {"_group_space_message_type", std::to_string(GroupDetailSpaceDataDelegate::kPostMessageType)},
        {"_group_space_owner", kGroup},
        {"_group_space_space_type", "1"},
    }));
  }
  std::make_shared<BaseDAO>(GroupSpaceHandler::kTableName)->save(rows, 0, true);
}

std::shared_ptr<DMGroup> organisation() {
  auto group = base::make<DMGroup>();
  group->groupId = kGroup;
  group->name = "摄影协会";
  group->type = "0";
  group->createrId = "20005";
  group->memberCount = "36";
  group->desc = "用镜头记录校园生活";
  return group;
}

void BM_OrganisationPostsTab(benchmark::State& state) {
  auto page = base::make<GroupDetailContainerController>();
  page->initWithGroupData(organisation());
  page->view()->setFrame(gfx::Rect(0, 0, 320, 568));
  page->view()->layoutIfNeeded();
  auto posts = std::dynamic_pointer_cast<GroupDetailSpaceDataDelegate>(page->spaceDataDelegate());
  auto table = page->loadMoreTable();
  if (!posts || !table) {
    state.SkipWithError("the page has no posts tab");
    return;
  }
  std::size_t shown = 0;
  for (auto _ : state) {
    posts->getDataFromDB();
    table->layoutIfNeeded();
    shown = table->visibleCells().size();
    benchmark::DoNotOptimize(shown);
  }
  const std::size_t rows = table->numberOfRowsInSection(GroupDetailTabDataDelegate::kOwnSection);
  bool sameTexts = rows == static_cast<std::size_t>(kPosts);
  for (std::size_t i = 0; sameTexts && i < posts->spaceArray().size(); ++i) {
    const std::string text = GroupSpaceListCell::summaryText(*posts->spaceArray()[i]);
    sameTexts = text == orgPostText(kPosts - 1 - static_cast<int>(i));
  }
  if (!sameTexts || shown == 0) {
    state.SkipWithError(("the tab is not the posts: " + std::to_string(rows) + " rows, " +
                         std::to_string(shown) + " shown").c_str());
  }
}

// Pango on the same face as the app, made ready before timing as a program measuring text
// would keep it: one context, one layout, the font description and the line height.
class OrgPostsPango {
 public:
  OrgPostsPango() {
    const char* env = std::getenv("TABRIN_FONT_FILE");
    const std::string face = env && *env ? env : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    FcConfig* config = FcConfigCreate();
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(face.c_str()));
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config);
    context_ = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_, 72.0);
    pango_context_set_round_glyph_positions(context_, FALSE);
    pango_context_set_language(context_, pango_language_from_string("zh-cn"));

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, gfx::Font::familyName());
    pango_font_description_set_absolute_size(desc, GroupSpaceListCell::kTextFontSize * PANGO_SCALE);
    layout_ = pango_layout_new(context_);
    pango_layout_set_font_description(layout_, desc);
    pango_layout_set_width(layout_, static_cast<int>((gfx::Screen::width() - 94) * PANGO_SCALE));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    PangoFontMetrics* metrics = pango_context_get_metrics(context_, desc, nullptr);
    lineHeight_ = (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
                  double(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    pango_font_description_free(desc);
  }
  ~OrgPostsPango() {
    g_object_unref(layout_);
    g_object_unref(context_);
  }
  OrgPostsPango(const OrgPostsPango&) = delete;
  OrgPostsPango& operator=(const OrgPostsPango&) = delete;

  // The text's height at the column's width, lines past the second dropped.
  double height(const char* text, int bytes) {
    pango_layout_set_text(layout_, text, bytes);
    const int lines = std::min(pango_layout_get_line_count(layout_), GroupSpaceListCell::kTextMaxLines);
    return std::ceil(lines * lineHeight_ * 2 - 1e-6) / 2;
  }

 private:
  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
  double lineHeight_ = 0;
};

void BM_StatementAndPango(benchmark::State& state) {
  OrgPostsPango pango;
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT * FROM _group_space WHERE _group_space_owner = ?1 ORDER BY _group_space_time DESC",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  int text = -1;
  for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
    if (std::string(sqlite3_column_name(stmt, c)) == "_group_space_content_message") text = c;
  }
  int rows = 0;
  for (auto _ : state) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, kGroup, -1, SQLITE_STATIC);
    std::size_t bytes = 0;
    double heights = 0;
    rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_text(stmt, c)) bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
      }
      heights += pango.height(reinterpret_cast<const char*>(sqlite3_column_text(stmt, text)),
                              sqlite3_column_bytes(stmt, text));
      ++rows;
    }
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(heights);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (rows != kPosts || text < 0) state.SkipWithError("the statement did not give the posts");
}

BENCHMARK(BM_OrganisationPostsTab)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_StatementAndPango)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("organisation_posts_bench");
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  fill();
  // The page reads the store on the bus, which answers on the main thread only (and refuses
  // the fill's waited-for writes there, so the thread becomes the main one after it).
  base::MainLoop::current().bindToCurrentThread();
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("organisation posts tab over 1,000 stored posts vs one prepared statement and Pango",
                     reporter.median("BM_OrganisationPostsTab"), reporter.median("BM_StatementAndPango"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
