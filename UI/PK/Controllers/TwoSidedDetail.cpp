#include "UI/PK/Controllers/TwoSidedDetail.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Space/Models/DMSpaceComments.h"

namespace {

constexpr double kTwoSidedHeaderAnimationDuration = 0.3;
constexpr const char* kTwoSidedHeaderAnimation = "animation.tableview.header";
constexpr const char* kTwoSidedScreenshotFolder = "image";

}  // namespace

std::optional<std::vector<std::shared_ptr<DMSpaceComments>>> twoSidedCommentsFromRows(const base::Value& rows) {
  if (!rows.isArray()) return std::nullopt;
  std::vector<std::shared_ptr<DMSpaceComments>> comments;
  comments.reserve(rows.count());
  rows.forEachItem([&comments](const base::Value& row) {
    auto comment = base::make<DMSpaceComments>();
    comment->convertFromDBDic(row);
    comments.push_back(std::move(comment));
  });
  return comments;
}

void twoSidedOlderCommentsAnswered(TabrinContainerController& page, int result, const base::Value& arg) {
  const auto& table = page.loadMoreTableView();
  std::string tip = "数据请求失败！";
  if (result == 0) {
    const base::Value comments = arg.valueForKeyPath("spacemessage.comments");
    const std::size_t count = comments.isArray() ? comments.count() : 0;
    // One comment is the last one already shown: nothing new.
    if (count <= 1) {
      if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(true);
      TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
      tip = "没有更新数据";
    } else {
      tip = base::format("更新%d条新数据", static_cast<int>(count));
    }
  } else {
    TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
  }
  if (page.contentView()) page.addTipsView(page.contentView(), tip);
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  if (table) table->reloadData();
}

void twoSidedAnimateHeader(TabrinContainerController& page, const std::function<void()>& changes) {
  if (!changes) return;
  if (!page.isViewLoaded() || !page.view()->window()) {
    changes();
    return;
  }
  ui::View::beginAnimations(kTwoSidedHeaderAnimation);
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDuration(kTwoSidedHeaderAnimationDuration);
  ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
  changes();
  ui::View::commitAnimations();
}

std::string twoSidedScreenshotPath() {
  const std::string folder = PersistentDirectory::persistentDirectory(kTwoSidedScreenshotFolder);
  if (folder.empty()) return {};
  // The time stamp alone repeats within a second; the counter keeps every screenshot its own
  // file, and the existence check covers a restart within the same second.
  static unsigned counter = 0;
  const std::string stamp = base::DateFormatter::cached("yyyyMMddHHmmss")->stringFromDate(base::Clock::now());
  std::string path;
  do {
    path = base::format("%@/%@_%u.jpg", folder, stamp, ++counter);
  } while (base::FileUtil::exists(path));
  return path;
}
