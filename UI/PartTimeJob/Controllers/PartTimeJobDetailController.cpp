/*
 * Draws one offer from a record shared with the screen that opened it, and rebuilds the whole
 * timeline whenever that record is filled. The request may go out before any view exists;
 * contentOfReply checks the reply, fillFromContent copies it into the record, and updateViews
 * draws it, at once or when viewDidLoad runs. Two tables of member pointers drive this, one from
 * reply keys to fields, the other from captions to fields. Each drawing helper takes its piece's
 * origin and returns the next, so the last y is the content's height.
 */
#include "UI/PartTimeJob/Controllers/PartTimeJobDetailController.h"


#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMPartTimeJob.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PartTimeJob/Views/TimeView.h"

BASE_REGISTER_CLASS(PartTimeJobDetailController, TabrinContainerController)

namespace {

const gfx::Color kJobAccent = gfx::Color::fromRGB255(137, 206, 223);
// The date's words in the accent's hue, deep enough to read on the white card.
const gfx::Color kJobAccentText = gfx::Color::fromRGB255(82, 123, 133);
const gfx::Color kJobValueGray = gfx::Color::gray();
const gfx::Color kJobTitleGray = gfx::Color::gray();
const gfx::Color kJobTimeGray = gfx::Color::gray();

// The reply's keys and the record fields they fill.
struct JobContentKey {
  const char* key;
  std::string DMPartTimeJob::*field;
};
// fillFromContent writes each field listed here, so a key missing from the content empties its
// field. title, salary, company_name and info_id are not listed and keep what the list gave them.
// company_address and company_introduce are filled but have no entry in the timeline.
const JobContentKey kJobContentKeys[] = {
    {"fbsj", &DMPartTimeJob::pubtime},         {"lxr", &DMPartTimeJob::contact},
    {"lxdh", &DMPartTimeJob::contact_number},  {"gsdz", &DMPartTimeJob::company_address},
    {"gzjy", &DMPartTimeJob::work_exp},        {"zprs", &DMPartTimeJob::recruit_count},
    {"zwms", &DMPartTimeJob::job_des},         {"gshy", &DMPartTimeJob::company_ins},
    {"gslx", &DMPartTimeJob::company_type},    {"zwmc", &DMPartTimeJob::job_name},
    {"gsgm", &DMPartTimeJob::company_size},    {"xlyq", &DMPartTimeJob::education},
    {"gzsj", &DMPartTimeJob::work_time},       {"gzdd", &DMPartTimeJob::work_place},
    {"gsjs", &DMPartTimeJob::company_introduce},
};

// The text entries of the timeline, in order, after the title.
struct JobEntry {
  const char* title;
  std::string DMPartTimeJob::*field;
};
// Array order is screen order. Contact number and publication time are left out because
// updateViews adds them after the loop, the number either as text or as a picture.
const JobEntry kJobEntries[] = {
    {"公司名称：", &DMPartTimeJob::company_name}, {"公司行业：", &DMPartTimeJob::company_ins},
    {"公司类型：", &DMPartTimeJob::company_type}, {"公司规模：", &DMPartTimeJob::company_size},
    {"职位名称：", &DMPartTimeJob::job_name},     {"薪资待遇：", &DMPartTimeJob::salary},
    {"学历要求：", &DMPartTimeJob::education},    {"工作经验：", &DMPartTimeJob::work_exp},
    {"招聘人数：", &DMPartTimeJob::recruit_count}, {"工作地点：", &DMPartTimeJob::work_place},
    {"工作时间：", &DMPartTimeJob::work_time},    {"职位描述：", &DMPartTimeJob::job_des},
    {"联系人：", &DMPartTimeJob::contact},
};
constexpr const char* kJobContactNumberTitle = "联系电话：";
constexpr const char* kJobPubtimeTitle = "发布时间";

// Font, text and unlimited lines must be set before measuring, as the result depends on them. The
// height passed in `frame` is not used: a text that needs 51 points in (70, 74, 250, 0) gives a
// label of (70, 74, 250, 51).
std::shared_ptr<ui::Label> fittedJobLabel(const std::string& text, const gfx::Rect& frame, const gfx::Font& font,
                                       const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(color);
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setText(text);
  // As high as the text needs at the frame's width; no text takes no height.
  const double height = text.empty() ? 0 : label->sizeThatFits(gfx::Size(frame.width(), 0)).height;
  label->setFrame(gfx::Rect(frame.minX(), frame.minY(), frame.width(), height));
  return label;
}

}  // namespace

PartTimeJobDetailController::PartTimeJobDetailController() = default;
PartTimeJobDetailController::~PartTimeJobDetailController() = default;

void PartTimeJobDetailController::initWithPartTimeJob(std::shared_ptr<DMPartTimeJob> job) {
  parttimeJob_ = std::move(job);
  // An empty pubtime is the sign that only the summary is held. Once a reply has filled it,
  // opening the same record again sends nothing.
  if (parttimeJob_ && parttimeJob_->pubtime.empty()) sendMessage(kTaskMsgPartTimeOffer, base::Value(offerURL()));
}

std::string PartTimeJobDetailController::offerURL() const {
  return ApiURL::user("/information/%@", {parttimeJob_ ? parttimeJob_->info_id : std::string()});
}

void PartTimeJobDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void PartTimeJobDetailController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->contentArea();
  timeView_ = TimeView::load();
  double blockWidth = 0;
  double blockHeight = 0;
  // Without a date block both sizes stay 0: the rule then spans the full width and the scroller
  // starts at the top of the area.
  if (timeView_) {
    blockWidth = timeView_->frame().width();
    blockHeight = timeView_->frame().height();
    timeView_->setFrame(gfx::Rect(area.minX(), area.minY(), blockWidth, blockHeight));
  }
  auto rule = ui::View::create(gfx::Rect(area.minX() + blockWidth, area.minY() + 25, area.width() - blockWidth, 1));
  rule->setBackgroundColor(kJobValueGray);
  contentView()->addSubview(rule);

  infoScroller_ = ui::ScrollView::create(
      gfx::Rect(area.minX(), area.minY() + blockHeight, area.width(), area.height() - blockHeight));
  infoScroller_->setBackgroundColor(gfx::Color::clear());
  infoScroller_->setShowsVerticalScrollIndicator(false);
  contentView()->addSubview(infoScroller_);
  infoView_ = ui::View::create(gfx::Rect(0, 0, infoScroller_->frame().width(), infoScroller_->frame().height()));
  infoView_->setBackgroundColor(gfx::Color::clear());
  infoScroller_->addSubview(infoView_);
  // The line is one point wide at x 40, the middle of the 20-point markers that start at x 30. Its
  // tag spares it when updateViews clears the timeline, and the flexible height stretches it as
  // infoView_ is resized to the content.
  auto line = ui::View::create(gfx::Rect(kTimelineX, 0, 1, infoView_->frame().height()));
  line->setTag(kTimelineTag);
  line->setBackgroundColor(kJobAccent);
  line->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  infoView_->addSubview(line);
  // Over the line's top, so the timeline seems to hang from the date.
  if (timeView_) contentView()->addSubview(timeView_);
  // Draws whatever the record holds by now, including a reply that came before the views did.
  updateViews();
}

// Save confirmations need no work and are consumed. A reply that contentOfReply turns down is
// reported as not handled, and the record stays untouched.
bool PartTimeJobDetailController::handleMessage(int type, int, base::Value arg) {
  if (type == kTaskMsgSaveJobDetail) return true;
  if (type != kTaskMsgPartTimeOffer || !arg.isPresent() || !parttimeJob_) return false;
  const base::Value content = contentOfReply(arg, parttimeJob_->info_id);
  if (content.isNil()) return false;
  updateData(content);
  return true;
}

// The offer is JSON text inside a string, so it is parsed a second time here. The id check keeps
// one offer's reply from filling another's record.
base::Value PartTimeJobDetailController::contentOfReply(const base::Value& reply, const std::string& infoId) {
  const base::Value response = reply["response"];
  if (!response.isString() || response.string() == "null") return base::Value();
  const base::Value offer = base::Json::parse(response.string());
  if (!offer.isDictionary() || offer["id"].stringValue() != infoId) return base::Value();
  // An offer without its content still counts as answered: its fields stay empty.
  const base::Value content = offer["content"];
  // The empty dictionary differs from nil on purpose for the caller: nil makes handleMessage stop,
  // while an empty one goes on to updateData, which then clears the listed fields.
  return content.isPresent() ? content : base::Value::dictionary();
}

void PartTimeJobDetailController::fillFromContent(DMPartTimeJob& job, const base::Value& content) {
  for (const JobContentKey& k : kJobContentKeys) job.*(k.field) = valueForJsonKey(k.key, content);
}

// Values are not converted: the text "5" is cleaned and returned, but a bare number 5 gives "".
std::string PartTimeJobDetailController::valueForJsonKey(const std::string& key, const base::Value& dic) {
  const base::Value value = dic[key];
  return value.isString() ? preFiltText(value.string()) : std::string();
}

void PartTimeJobDetailController::updateData(const base::Value& content) {
  if (!parttimeJob_) return;
  // The record is filled before it is sent for saving and before the redraw, as both work from its
  // fields.
  fillFromContent(*parttimeJob_, content);
  sendMessage(kTaskMsgSaveJobDetail, base::Value(parttimeJob_));
  updateViews();
}

void PartTimeJobDetailController::updateTimeView() {
  if (!timeView_) return;
  const std::string pubtime = parttimeJob_ ? parttimeJob_->pubtime : std::string();
  // The pattern has no year, so only month, day, hour and minute of the result mean anything.
  const auto date = pubtime.empty() ? std::nullopt
                                    : base::DateFormatter::cached(kPubtimePattern)->dateFromString(pubtime);
  // A missing or unparsable time hides the block instead of leaving the placeholder texts of its
  // labels in view.
  if (!date) {
    timeView_->setHidden(true);
    return;
  }
  timeView_->setHidden(false);
  const base::DateComponents parts = DateExtends::dateComponents(*date);
  // For "03-07 09:05" the labels read "3月", "07" and "09:05"; the month alone is not padded.
  const std::pair<int, std::string> texts[] = {
      {TimeView::kMonthTag, base::format("%d月", parts.month)},
      {TimeView::kDayTag, base::format("%02d", parts.day)},
      {TimeView::kTimeTag, base::format("%02d:%02d", parts.hour, parts.minute)},
  };
  for (const auto& [tag, text] : texts) {
    auto* label = dynamic_cast<ui::Label*>(timeView_->viewWithTag(tag));
    if (!label) continue;
    label->setText(text);
    label->setTextColor(tag == TimeView::kTimeTag ? kJobTimeGray : kJobAccentText);
  }
}

// Safe to call at any stage: without views or a record it stops after the date block. Otherwise it
// removes the old pieces first, since the helpers only add views and a second pass would draw over
// the first.
void PartTimeJobDetailController::updateViews() {
  updateTimeView();
  if (!infoView_ || !infoScroller_ || !parttimeJob_) return;
  // A copy of the list, because removing views changes the original during the loop.
  const auto subviews = infoView_->subviews();
  for (const auto& view : subviews)
    if (view->tag() != kTimelineTag) view->removeFromSuperview();
  const DMPartTimeJob& job = *parttimeJob_;
  // x 55 leaves room for the markers, which end at x 50.
  gfx::Point origin(55, 0);
  origin = addTitle(job.title, origin);
  for (const JobEntry& entry : kJobEntries) origin = addTitle(entry.title, job.*(entry.field), origin, false);
  if (job.isContactNumberHideInImage()) {
    origin = addTitleWithImage(kJobContactNumberTitle, job.contactNumberImageURLString(), origin, false);
  } else {
    origin = addTitle(kJobContactNumberTitle, job.contact_number, origin, false);
  }
  origin = addTitle(kJobPubtimeTitle, job.pubtime, origin, false);
  const double width = infoScroller_->frame().width();
  // The height follows from the last origin. Resizing infoView_ also lengthens the timeline, and
  // the scroller needs the same size to reach the last entry.
  infoView_->setFrame(gfx::Rect(0, 0, width, origin.y));
  infoScroller_->setContentSize(gfx::Size(width, origin.y));
}

// The label starts 10 points under the origin and 10 more follow it: from y 0, a title 24 high
// covers 10 to 34 and the next piece starts at 44.
gfx::Point PartTimeJobDetailController::addTitle(const std::string& title, gfx::Point origin) {
  auto label = fittedJobLabel(title, gfx::Rect(origin.x, origin.y + 10, infoView_->frame().width() - origin.x, 0),
                           gfx::Font::systemFont(20), kJobValueGray);
  infoView_->addSubview(label);
  return gfx::Point(origin.x, origin.y + label->frame().height() + 20);
}

// The caption has a fixed height of 20, level with the marker, so the returned y is the bottom of
// both.
double PartTimeJobDetailController::addEntryTitle(const std::string& title, gfx::Point origin, bool highlighted) {
  auto marker = ui::ImageView::create(gfx::Rect(kMarkerX, origin.y, kMarkerSide, kMarkerSide));
  marker->setImage(gfx::Image::named(highlighted ? kMarkerHighlightedImage : kMarkerImage));
  infoView_->addSubview(marker);
  auto label = ui::Label::create(gfx::Rect(origin.x, origin.y, infoView_->frame().width() - origin.x, 20));
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(kJobTitleGray);
  label->setFont(gfx::Font::systemFont(14));
  label->setText(title);
  infoView_->addSubview(label);
  return origin.y + 20;
}

// With the origin at y 44, the caption ends at 64 and the value starts at 74; a value 17 high ends
// at 91 and the next entry starts at 101. An empty value has no height, so the next entry starts
// at 84.
gfx::Point PartTimeJobDetailController::addTitle(const std::string& title, const std::string& content,
                                                 gfx::Point origin, bool highlighted) {
  const double y = addEntryTitle(title, origin, highlighted);
  auto value = fittedJobLabel(content, gfx::Rect(origin.x + 15, y + 10, infoView_->frame().width() - origin.x - 15, 0),
                           gfx::Font::systemFont(14), kJobValueGray);
  infoView_->addSubview(value);
  return gfx::Point(origin.x, y + value->frame().height() + 20);
}

// The picture's frame is fixed in advance, so the layout does not depend on when the image
// arrives.
gfx::Point PartTimeJobDetailController::addTitleWithImage(const std::string& title, const std::string& imageURLString,
                                                          gfx::Point origin, bool highlighted) {
  const double y = addEntryTitle(title, origin, highlighted);
  auto picture = ui::ImageView::create(gfx::Rect(origin.x + 15, y + 10, kPictureWidth, kPictureHeight));
  picture->setContentMode(ui::ContentMode::ScaleAspectFit);
  picture->setBackgroundColor(gfx::Color::clear());
  ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(imageURLString), nullptr);
  infoView_->addSubview(picture);
  // 40 is the 10-point gap, the picture's 20 points and another 10 below; a change of
  // kPictureHeight has to be matched here.
  return gfx::Point(origin.x, y + 40);
}
