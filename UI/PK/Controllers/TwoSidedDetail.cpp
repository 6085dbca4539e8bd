/*
 * Shared helpers for detail pages with two sides: they convert comment rows, report the outcome of
 * loading older comments, animate header changes, set up voice controls and save screenshots. They
 * are free functions that work on what the caller passes in; the one state kept between calls is
 * the counter for screenshot names. twoSidedWriteScreenshot builds on twoSidedScreenshotPath,
 * which picks a name but does not write the file.
 */
#include "UI/PK/Controllers/TwoSidedDetail.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "Toolkit/ImageAdditions.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Space/Models/DMSpaceComments.h"

namespace {

constexpr double kTwoSidedHeaderAnimationDuration = 0.3;
constexpr const char* kTwoSidedHeaderAnimation = "animation.tableview.header";
constexpr const char* kTwoSidedScreenshotFolder = "image";
constexpr int kTwoSidedVoiceSlot = 6;

}  // namespace

// No value means that the rows were not a list, while an empty vector is a valid answer without
// comments; callers should keep the two apart. The order of the rows is preserved.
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

// Reports the outcome and settles the footer; it does not add the received comments to the page's
// list itself. The failure text is the default and is replaced only when the result is 0.
void twoSidedOlderCommentsAnswered(TabrinContainerController& page, int result, const base::Value& arg) {
  const auto& table = page.loadMoreTableView();
  std::string tip = "数据请求失败！";
  if (result == 0) {
    const base::Value comments = arg.valueForKeyPath("spacemessage.comments");
    // An answer without a comment list counts as 0 and is treated as having nothing more to load.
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
  // The footer is told that loading has finished on failure as well, or it would remain in its
  // loading state.
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  if (table) table->reloadData();
}

void twoSidedAnimateHeader(TabrinContainerController& page, const std::function<void()>& changes) {
  if (!changes) return;
  // Off screen there is nothing to animate, but the changes must still be applied, so they run
  // directly.
  if (!page.isViewLoaded() || !page.view()->window()) {
    changes();
    return;
  }
  ui::View::beginAnimations(kTwoSidedHeaderAnimation);
  // A change that arrives during an earlier animation continues from what is on screen instead of
  // jumping.
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDuration(kTwoSidedHeaderAnimationDuration);
  ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
  // Must run between begin and commit, since view changes made outside that pair are not part of
  // this animation.
  changes();
  ui::View::commitAnimations();
}

// Returns a free file name, or an empty string when there is no folder. The counter rises on every
// try, so two calls in one run differ even if no file was written in between.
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

// Returns null for an index outside the set and for an empty slot, so callers need no range check
// of their own.
std::shared_ptr<ContentInfo> twoSidedFirstOf(const TwoSidedAttachmentSet& set, int itemType) {
  if (itemType < 0 || static_cast<std::size_t>(itemType) >= set.size() || set[itemType].empty()) return nullptr;
  return set[itemType].front();
}

std::shared_ptr<VoiceControl> twoSidedVoiceControl(double width, const gfx::Color& line) {
  auto control = base::make<VoiceControl>(gfx::Rect(0, 0, width, VoiceControl::viewHeight()));
  control->setBackgroundColor(gfx::Color::fromRGB255(255, 251, 255));
  control->layer().setCornerRadius(8);
  control->layer().setBorderWidth(1);
  control->layer().setBorderColor(line);
  return control;
}

// Returns false and changes nothing without a control or a voice. The side must not be null,
// because a string is built from it.
bool twoSidedShowVoice(VoiceControl* control, const std::shared_ptr<ContentInfo>& voice, const std::string& postID,
                       const char* side) {
  if (!control || !voice) return false;
  control->configWithContentInfo(*voice);
  // Post, side and slot together tell the controls apart: post 88 with side "left" gives
  // 88_left_6.
  control->setIdentifier(base::format("%@_%@_%d", postID, std::string(side), kTwoSidedVoiceSlot));
  const std::string duration = voice->duration();
  // The duration is text and serves twice: "12" is shown as 12'' and passed on as the number 12.
  if (control->titleLabel()) control->titleLabel()->setText(base::format("%@''", duration));
  control->setVoiceDuration(static_cast<float>(base::Value(duration).doubleValue()));
  return true;
}

// Returns the path of the written JPEG, or an empty string if capture, encoding, naming or writing
// fails.
std::string twoSidedWriteScreenshot(const ui::View& header, const gfx::Rect& area) {
  auto image = ImageAdditions::cropImageFrom(header, area);
  const base::Bytes jpeg = image ? image->jpegData(1.0) : base::Bytes();
  if (jpeg.empty()) return {};
  const std::string path = twoSidedScreenshotPath();
  // The view only borrows the JPEG's bytes, so jpeg has to stay alive until the write is done.
  const std::string_view bytes(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  if (path.empty() || !base::FileUtil::writeFile(path, bytes, true)) return {};
  return path;
}
