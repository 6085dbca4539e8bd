/*
 * Shows one video per row and, when the row is open, a band of buttons for its scheduled
 * programmes. didInit builds the fixed views and subscribes to upload progress;
 * updateVideoWithData then binds a video, a section and a programme list, and rebuilds the band if
 * needed. A tap on a programme button opens an alert, and only a confirmed answer reaches the
 * delegate. Button tags carry positions in timeListArr_, so the buttons and that list have to be
 * replaced together.
 */
#include "UI/Theater/Views/VideoListCell.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/FileUploadProgressView.h"

BASE_REGISTER_CLASS(VideoListCell, ui::TableViewCell)

namespace {

constexpr const char* kArrowClosed = "channel_detail_arrow_H";
constexpr const char* kArrowOpen = "channel_detail_arrow_V";
constexpr double kTimeButtonHeight = 28;
constexpr double kTimeButtonGap = 8;
// One button height plus one gap, 28 + 8; it has to follow if either changes.
constexpr double kTimeLineStep = 36;
constexpr double kBandSideInset = 16;

gfx::Color grey255(double level, double alpha = 1) { return gfx::Color::fromRGB255(level, level, level, alpha); }

}  // namespace

VideoListCell::VideoListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
VideoListCell::~VideoListCell() = default;

std::shared_ptr<VideoListCell> VideoListCell::create() { return base::make<VideoListCell>(); }

void VideoListCell::didInit() {
  ui::TableViewCell::didInit();
  // Clipping is what hides the band of a closed row: the band starts at y = 69, and a closed row
  // is 70 high. An open row of 150 shows it down to its end at 149.
  setClipsToBounds(true);
  contentView().setBackgroundColor(gfx::Color::clear());
  timeListArr_ = std::make_shared<std::vector<std::shared_ptr<DMSchedule>>>();

  videoCover_ = ui::ImageView::create(gfx::Rect(1, 1, 68, 68));
  videoCover_->setBackgroundColor(gfx::Color::fromWhite(0.5));
  videoCover_->setContentMode(ui::ContentMode::ScaleAspectFill);
  videoCover_->setClipsToBounds(true);
  videoCover_->layer().setCornerRadius(1);
  contentView().addSubview(videoCover_);

  auto line = ui::Label::create(gfx::Rect(videoCover_->frame().maxX(), 1, 1, 68));
  line->setBackgroundColor(grey255(120, 0.2));
  contentView().addSubview(line);

  // The name, length and button are placed in a chain from the cover's right edge at 69: text
  // starts at 84, the length field ends at 164, the button spans 184 to 244 and the arrow starts
  // at 256. Moving the cover shifts them all.
  const double textX = videoCover_->frame().maxX() + 15;
  videoNameLab_ = ui::Label::create(gfx::Rect(textX, 5, 180, 22));
  videoNameLab_->setFont(gfx::Font::boldSystemFont(16));
  videoNameLab_->setTextColor(gfx::Color::black());
  videoNameLab_->setTextAlignment(gfx::TextAlignment::Left);
  videoNameLab_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(videoNameLab_);

  videoShowTime_ = ui::Label::create(gfx::Rect(textX, 28, 80, 30));
  videoShowTime_->setFont(gfx::Font::fontWithName("Arial", 12));
  videoShowTime_->setTextColor(grey255(102));
  videoShowTime_->setTextAlignment(gfx::TextAlignment::Left);
  videoShowTime_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(videoShowTime_);

  showTimeBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                    gfx::Rect(videoShowTime_->frame().maxX() + 20, 27, 60, 22));
  showTimeBtn_->setTitle("播放时间", ui::kControlStateNormal);
  showTimeBtn_->titleLabel()->setFont(gfx::Font::systemFont(12));
  showTimeBtn_->setTitleColor(grey255(90), ui::kControlStateNormal);
  showTimeBtn_->layer().setBorderWidth(1);
  showTimeBtn_->layer().setBorderColor(grey255(235));
  showTimeBtn_->layer().setCornerRadius(3);
  // Weak, because the cell owns the button that holds the handler. shared_from_this also requires
  // that a shared_ptr already owns the cell when didInit runs.
  std::weak_ptr<VideoListCell> weakSelf = std::static_pointer_cast<VideoListCell>(shared_from_this());
  showTimeBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->modifyVideoShowTime();
  }, ui::kControlEventTouchUpInside);
  contentView().addSubview(showTimeBtn_);

  arrowImage_ = ui::ImageView::create(gfx::Rect(showTimeBtn_->frame().maxX() + 12, 28, 15, 15));
  arrowImage_->setImage(gfx::Image::named(kArrowClosed));
  arrowImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  arrowImage_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(arrowImage_);

  showTimeScroll_ = ui::ScrollView::create(gfx::Rect(0, videoCover_->frame().maxY(), 282, kBandHeight));
  showTimeScroll_->setBackgroundColor(grey255(228));
  showTimeScroll_->setShowsVerticalScrollIndicator(true);
  showTimeScroll_->setClipsToBounds(true);
  showTimeScroll_->setExclusiveTouch(true);
  contentView().addSubview(showTimeScroll_);

  // From the name's left edge to the button's right edge, 14 points above the cover's bottom.
  progressView_ = FileUploadProgressView::create(
      gfx::Rect(textX, videoCover_->frame().maxY() - 14, showTimeBtn_->frame().maxX() - textX, 8));
  progressView_->setBackgroundColor(gfx::Color::clear());
  // Alpha alone tells whether the bar is seen: 0 here and at the start of each update, 1 once the
  // video has a progress value.
  progressView_->setAlpha(0);
  contentView().addSubview(progressView_);

  // Each cell subscribes for itself, so a notification about one upload reaches the other cells
  // too; refreshUploadVidewProgress sorts out those that concern another video.
  progressToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, kProgressNotification, nullptr, [weakSelf](const base::Notification& note) {
        if (auto self = weakSelf.lock()) self->refreshUploadVidewProgress(note.userInfo);
      });
}

std::optional<std::string> VideoListCell::calculationTimeFormat(double seconds) {
  // NaN, infinities and negative lengths become 0 before the cast, which is undefined for
  // non-finite values. Fractions are cut, so 59.9 reads "00:59".
  const long long s = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
  // The limits are tested from the largest down, since a day also passes the tests for ten hours
  // and for one hour.
  if (s >= 86400) return std::nullopt;
  if (s >= 36000) return std::string("好长的视频");
  if (s >= 3600) return base::format("%02lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
  return base::format("%02lld:%02lld", s / 60, s % 60);
}

double VideoListCell::bandContentHeight(std::size_t count) {
  // Rounds up to whole pages: 6 programmes give 11 / 6 = 1 page and 80 points, 7 give 12 / 6 = 2
  // pages and 160. Zero programmes give 0.
  const std::size_t pages = (count + kProgrammesPerBandPage - 1) / kProgrammesPerBandPage;
  return kBandHeight * static_cast<double>(pages);
}

void VideoListCell::updateVideoWithData(const std::shared_ptr<DMVideo>& video, int section, bool expand,
                                        const std::shared_ptr<std::vector<std::shared_ptr<DMSchedule>>>& timeList) {
  // Hidden first, so a reused row does not show the previous video's upload.
  progressView_->setAlpha(0);
  if (video) {
    ButtonImageLoader::setImageWithURL(*videoCover_, CampusSingleton::convertNeedPath(video->cover),
                                       gfx::Image::named("common_pic_default"));
    videoNameLab_->setText(video->name);
    // The duration is text in milliseconds: "100000" becomes 100 seconds and "01:40". A length of
    // a day or more has no text and leaves the label empty.
    const auto length = calculationTimeFormat(base::Value(video->duration).doubleValue() / 1000);
    videoShowTime_->setText(length.value_or(""));
    if (!video->progress.empty()) {
      progressView_->setAlpha(1);
      // The stored value is a percentage, so "45" is passed on as 0.45.
      progressView_->setProgess(base::Value(video->progress).doubleValue() / 100);
    }
  }
  mVideo_ = video;
  currentSection_ = section;
  const bool hasProgrammes = timeList && !timeList->empty();
  // A closed row with programmes returns before the band is touched. Old buttons may stay there
  // out of sight, along with the list they were built from, and the next open update replaces
  // both.
  if (hasProgrammes && !expand) {
    arrowImage_->setImage(gfx::Image::named(kArrowClosed));
    return;
  }
  // The list is shared with the caller, not copied, so it can change size after the buttons are
  // made; that is why later lookups check the index again. A null list is replaced by an empty
  // one.
  timeListArr_ = timeList ? timeList : std::make_shared<std::vector<std::shared_ptr<DMSchedule>>>();
  removeViews();
  if (!hasProgrammes) {
    // With nothing to show the row cannot be open, even if expand was true. The flag is on the
    // shared video record, so other holders of the video see the row as closed too.
    if (video) video->isExpanding = false;
    arrowImage_->setImage(gfx::Image::named(kArrowClosed));
    return;
  }
  arrowImage_->setImage(gfx::Image::named(kArrowOpen));
  const double bandWidth = showTimeScroll_->frame().width();
  // For the 282-point band this is (282 - 32) / 3, floored to 83. Buttons then start at x = 8, 99
  // and 190, and the last one ends at 273, inside the band.
  const double w = std::floor((bandWidth - 2 * kBandSideInset) / kButtonsPerLine);
  std::weak_ptr<VideoListCell> weakSelf = std::static_pointer_cast<VideoListCell>(shared_from_this());
  for (std::size_t i = 0; i < timeListArr_->size(); ++i) {
    const auto& schedule = (*timeListArr_)[i];
    const double x = (w + kTimeButtonGap) * static_cast<double>(i % kButtonsPerLine) + kTimeButtonGap;
    // Two lines fill one 80-point page: they start at y = 10 and 46, and the second ends at 74.
    // The seventh button starts at 82, on the next page.
    const double y = kTimeLineStep * static_cast<double>(i / kButtonsPerLine) + 10;
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, y, w, kTimeButtonHeight));
    button->setBackgroundColor(gfx::Color::fromRGB255(26, 122, 186));
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    // A null entry still gets a button, with an empty title, so that tags keep matching list
    // positions.
    const std::string title =
        schedule ? DateExtends::parseDateWithFormat("MM-dd HH:mm", schedule->start_time) : std::string();
    button->setTitle(title, ui::kControlStateNormal);
    button->setTag(kTimeButtonTag + static_cast<int>(i));
    button->setExclusiveTouch(true);
    button->addTarget(weakSelf, [weakSelf](ui::Control& control) {
      // The cast holds because this handler is attached to ui::Button objects alone.
      if (auto self = weakSelf.lock()) self->actionToCancelTime(static_cast<ui::Button&>(control));
    }, ui::kControlEventTouchUpInside);
    showTimeScroll_->addSubview(button);
  }
  // The content is as wide as the band, so it scrolls only vertically, from the seventh programme
  // on.
  showTimeScroll_->setContentSize(gfx::Size(bandWidth, bandContentHeight(timeListArr_->size())));
}

void VideoListCell::refreshUploadVidewProgress(const base::Value& taskAndPercent) {
  // Ignored while no video is bound, or when the message lacks the id or the percentage.
  if (!mVideo_ || taskAndPercent.count() < 2) return;
  if (mVideo_->video_id != taskAndPercent[0].stringValue()) return;
  // Written to the video record as well as the bar, so a later updateVideoWithData for this video
  // shows the same progress.
  mVideo_->progress = taskAndPercent[1].stringValue();
  progressView_->setProgess(base::Value(mVideo_->progress).doubleValue() / 100);
  progressView_->setAlpha(1);
}

void VideoListCell::modifyVideoShowTime() {
  // -1 is the value before the first update, when there is no section to report.
  if (currentSection_ == -1) {
    TLOG_ERROR("Error! ----> modifyVideoShowTime currentSection <-----");
    return;
  }
  if (auto d = delegate()) d->modifyVideoShowTime(currentSection_);
}

void VideoListCell::actionToCancelTime(ui::Button& button) {
  // Turns the tag back into a list position: 8012 - 8010 is the third programme. The range check
  // covers a list that has shrunk since the buttons were made.
  const int index = button.tag() - kTimeButtonTag;
  if (!timeListArr_ || index < 0 || index >= static_cast<int>(timeListArr_->size())) return;
  // The programme is taken now: the list may change under the open alert.
  confirming_ = (*timeListArr_)[static_cast<std::size_t>(index)];
  // Stored before show(), because the answer is accepted only from the alert held here. Opening
  // another alert replaces both this one and its programme, so a late answer from the earlier
  // alert is ignored.
  confirmation_ = ui::AlertView::create("提示", kCancelQuestion,
                                        std::weak_ptr<ui::AlertViewDelegate>(
                                            std::static_pointer_cast<VideoListCell>(shared_from_this())),
                                        "取消", {"确定"});
  confirmation_->show();
}

void VideoListCell::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  if (&alertView != confirmation_.get()) return;
  // Both members are cleared before the delegate is called, so it may rebind this row or cause a
  // new alert without meeting old state. The reset may release the alert, so alertView must not be
  // used after it.
  auto schedule = std::move(confirming_);
  confirmation_.reset();
  // Index 0 is "取消" and 1 is "确定"; anything but 1 ends the question without a call.
  if (buttonIndex != 1 || !schedule) return;
  if (auto d = delegate()) d->refreshVideoTimeList(schedule);
}

void VideoListCell::removeViews() {
  // Nothing to clear before didInit has created the band.
  if (!showTimeScroll_) return;
  const auto subviews = showTimeScroll_->subviews();  // a copy: removing changes the list
  for (const auto& subview : subviews) subview->removeFromSuperview();
}

std::vector<ui::Button*> VideoListCell::timeButtons() const {
  // One slot per list entry, filled by tag, so the result follows list order whatever the order of
  // the subviews. An entry that has no button stays null, and callers have to check for it.
  std::vector<ui::Button*> out(timeListArr_ ? timeListArr_->size() : 0, nullptr);
  for (const auto& subview : showTimeScroll_->subviews()) {
    auto* button = dynamic_cast<ui::Button*>(subview.get());
    if (!button) continue;
    const int index = button->tag() - kTimeButtonTag;
    if (index >= 0 && index < static_cast<int>(out.size())) out[static_cast<std::size_t>(index)] = button;
  }
  return out;
}
