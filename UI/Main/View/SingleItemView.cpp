/*
 * Creates the strip's views once and then refills them from whichever feed item is handed in.
 * Filling runs in passes: a common layout, the channel and duel variants, the counts and time, and
 * last the publisher. Later passes overwrite what earlier ones set, so their order is part of the
 * result. The views keep their state between items, which is why the common pass first puts back
 * positions, visibility and colours that a variant may have changed. The right-hand column is
 * worked out from the current width, so the strip needs its bounds before it is filled.
 */
#include "UI/Main/View/SingleItemView.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"

BASE_REGISTER_CLASS(SingleItemView, ui::View)

namespace {

// The first two are compared with an item's message_type, kFunTest with its space_type; the values
// belong to different fields.
constexpr int kDuelPost = 4000;
constexpr int kHotTopic = 15;
constexpr int kFunTest = 7;

gfx::Color rgb(double r, double g, double b, double a = 1) { return gfx::Color::fromRGB255(r, g, b, a); }

std::shared_ptr<gfx::Image> defaultAvatar() {
  // Looked up on the first call and shared by all strips afterwards.
  static const std::shared_ptr<gfx::Image> image = gfx::Image::named("defaultAvatar");
  return image;
}

std::shared_ptr<ui::Label> makeLabel(const gfx::Rect& frame, double fontSize, const gfx::Color& color,
                                     gfx::TextAlignment alignment) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

std::string SingleItemView::duelStatusText(int status) {
  switch (status) {
    case 1:
      return "等待";
    case 2:
      return "PK中";
    case 3:
      return "结束";
    default:
      return "";
  }
}

SingleItemView::SingleItemView() : SingleItemView(gfx::Rect()) {}
SingleItemView::SingleItemView(const gfx::Rect& frame) : ui::View(frame) {}
SingleItemView::~SingleItemView() = default;

std::shared_ptr<SingleItemView> SingleItemView::create(const gfx::Rect& frame) {
  return base::make<SingleItemView>(frame);
}

// Most of the frames set here are provisional, since setItemInfo places the views again for each
// item. What lasts is what it leaves alone, such as the line's x and width and the name's font.
void SingleItemView::didInit() {
  ui::View::didInit();
  loveImage_ = ui::ImageView::create(gfx::Rect(9, 4.5, 12, 11));
  loveImage_->setBackgroundColor(rgb(235, 235, 235));
  loveImage_->setImage(gfx::Image::named("loveImage"));
  loveImage_->setUserInteractionEnabled(true);
  addSubview(loveImage_);

  loveNum_ = makeLabel(gfx::Rect(21.5, 0, 46, 20), 9, rgb(140, 92, 93), gfx::TextAlignment::Right);
  loveNum_->setText("0");
  loveNum_->setUserInteractionEnabled(true);
  addSubview(loveNum_);

  commentImage_ = ui::ImageView::create(gfx::Rect(loveNum_->frame().maxX(), 4.5, 12, 11));
  commentImage_->setBackgroundColor(gfx::Color::clear());
  commentImage_->setImage(gfx::Image::named("commentImage"));
  commentImage_->setUserInteractionEnabled(true);
  addSubview(commentImage_);

  commentNum_ = makeLabel(gfx::Rect(commentImage_->frame().maxX() + 1.5, 0, 40, 20), 10,
                          rgb(57, 112, 129), gfx::TextAlignment::Right);
  commentNum_->setText("0");
  commentNum_->setUserInteractionEnabled(true);
  addSubview(commentNum_);

  lineImage_ = ui::ImageView::create(gfx::Rect(-2, 1, 147, 1));
  lineImage_->setBackgroundColor(rgb(210, 210, 210, 0.8));
  lineImage_->setClipsToBounds(false);
  addSubview(lineImage_);

  publisherAvator_ = ui::ImageView::create(gfx::Rect(9, 40, 26, 26));
  publisherAvator_->setBackgroundColor(rgb(235, 235, 235));
  publisherAvator_->setUserInteractionEnabled(true);
  addSubview(publisherAvator_);

  publisherName_ = TabrinNameLabel::create(gfx::Rect(40, 36, 66, 20));
  publisherName_->setBackgroundColor(gfx::Color::clear());
  publisherName_->textLabel()->setFont(gfx::Font::systemFont(11));
  publisherName_->textLabel()->setTextColor(ColorAdditions::hexChangeFloat("555555"));
  publisherName_->textLabel()->setTextAlignment(gfx::TextAlignment::Left);
  publisherName_->setUserInteractionEnabled(true);
  // Index 0 puts the name behind its siblings, so where frames overlap the other views are drawn
  // over it.
  insertSubview(publisherName_, 0);

  publishTime_ = makeLabel(gfx::Rect(40, 55, 66, 14), 10, ColorAdditions::hexChangeFloat("666666"),
                           gfx::TextAlignment::Left);
  addSubview(publishTime_);
}

// Besides returning the name, this changes the avatar. A category without an icon name clears the
// picture, so the icon of an earlier item does not linger. The caller has to put the returned name
// into the label itself.
std::string SingleItemView::getNewsNameByCID(const std::string& cid) {
  const int category = base::Value(cid).intValue();
  const std::string icon = CampusSingleton::getNewsTypeImageName(category);
  publisherAvator_->setImage(icon.empty() ? nullptr : gfx::Image::named(icon));
  const base::Value name = CampusSingleton::getNewsNameByCID(category);
  return name.isPresent() && !name.isNull() ? name.stringValue() : std::string();
}

// An object of another type is ignored and the strip keeps showing what it had.
void SingleItemView::setItemInfo(const std::shared_ptr<base::Object>& object) {
  auto item = std::dynamic_pointer_cast<News>(object);
  if (!item) return;
  const double W = bounds().width();
  auto& measurer = gfx::TextMeasurer::current();
  const gfx::Font countFont = gfx::Font::systemFont(10);

  // The duel record's counters stand for the post's (shown, not written into the item).
  std::shared_ptr<RealTimeInfo> info = item->realtimeInfo;
  if (item->pkSpace && item->pkSpace->realtimeInfo()) info = item->pkSpace->realtimeInfo();
  const std::string praise = info ? info->commendation_count : std::string();
  const std::string comments = info ? info->comment_count : std::string();

  const gfx::Rect line = lineImage_->frame();
  // Puts the line back at y 1, because a channel item shown earlier may have moved it to 31.
  lineImage_->setFrame(gfx::Rect(line.minX(), 1, line.width(), 1));

  // An empty count takes no width; any other is measured within a 50 x 30 box.
  auto countWidth = [&](const std::string& text) {
    return text.empty() ? 0.0
                        : measurer.sizeOfText(text, countFont, gfx::Size(50, 30), gfx::LineBreakMode::Clip).width;
  };
  // Both counts share the wider width, which lines up their left edges and so the two icons beside
  // them.
  const double w = std::max(countWidth(info ? info->commendation_count : ""),
                            countWidth(info ? info->comment_count : ""));

  loveNum_->setHidden(false);
  // The column is built from the right edge inwards. With W = 145 and w = 12 the praise count
  // starts at 128 and its icon at 113; that icon ends at y 23, so the comment count starts at y 21
  // and the comment icon at y 27.
  loveNum_->setFrame(gfx::Rect(W - w - 5, 6, w, 20));
  loveNum_->setTextAlignment(gfx::TextAlignment::Right);
  loveNum_->setFont(gfx::Font::systemFont(9));
  loveNum_->setTextColor(rgb(140, 92, 93));
  loveImage_->setHidden(false);
  loveImage_->setFrame(gfx::Rect(loveNum_->frame().minX() - 15, 12, 12, 11));
  loveImage_->setImage(gfx::Image::named("loveImage"));

  commentNum_->setHidden(false);
  commentNum_->setFrame(gfx::Rect(W - w - 5, loveImage_->frame().maxY() - 2, w, 20));
  commentNum_->setTextAlignment(gfx::TextAlignment::Right);
  commentImage_->setHidden(false);
  commentImage_->setFrame(
      gfx::Rect(commentNum_->frame().minX() - 15, loveImage_->frame().maxY() + 4, 12, 11));

  // The footer is 38 high under its line: avatar, name and time, hearts and comments fill it
  // from 5 pt under the line to its bottom edge.
  publisherAvator_->setFrame(gfx::Rect(6, 9, 26, 26));
  publisherName_->setFrame(gfx::Rect(36, 5, 73, 20));
  publishTime_->setFrame(gfx::Rect(37, 24, 66, 14));

  // The line drops to y 31, with the single count above it and the publisher below. The count gets
  // a fixed width of 100 because it now starts at the left and no longer depends on the measured
  // column.
  if (item->attachmentType == News::kChannelAttachment) {
    loveImage_->setHidden(true);
    commentImage_->setHidden(true);
    commentNum_->setHidden(true);
    loveNum_->setFrame(gfx::Rect(9, 2, 100, 20));
    loveNum_->setTextAlignment(gfx::TextAlignment::Left);
    loveNum_->setFont(gfx::Font::systemFont(14));
    loveNum_->setTextColor(rgb(57, 112, 129));
    const gfx::Rect l = lineImage_->frame();
    lineImage_->setFrame(gfx::Rect(l.minX(), 31, l.width(), 1));
    publisherAvator_->setFrame(gfx::Rect(9, 40, 26, 26));
    publisherName_->setFrame(gfx::Rect(40, 36, 86, 20));
    publishTime_->setFrame(gfx::Rect(40, 55, 86, 14));
  }

  if (info && !info->comment_count.empty()) commentNum_->setText(comments);

  // Runs after the channel layout, so for an item that is both, the duel's frames and visibility
  // win.
  if (base::Value(item->message_type).intValue() == kDuelPost) {
    loveImage_->setImage(gfx::Image::named("main_page_pk"));
    // The duel record's status is preferred; the item's own field is used only when there is no
    // record.
    const int status = item->pkSpace ? item->pkSpace->pk_status : item->pk_status;
    loveNum_->setText(duelStatusText(status));
    // The name shrinks from 73 to 60 to make room: it now ends at 96, where both icons start. The
    // status text then starts at 109 and the comment count at 110.
    publisherName_->setFrame(gfx::Rect(36, 5, 60, 20));
    const gfx::Rect t = publishTime_->frame();
    publishTime_->setFrame(gfx::Rect(t.minX(), t.minY(), 60, 14));
    const double nameRight = publisherName_->frame().maxX();
    loveImage_->setFrame(gfx::Rect(nameRight, 12, 12, 11));
    loveNum_->setHidden(false);
    loveNum_->setTextAlignment(gfx::TextAlignment::Left);
    loveNum_->setFrame(gfx::Rect(loveImage_->frame().maxX() + 1, 8, 46, 20));
    commentImage_->setHidden(false);
    commentImage_->setFrame(gfx::Rect(nameRight, loveImage_->frame().maxY() + 4, 12, 11));
    commentNum_->setHidden(false);
    commentNum_->setTextAlignment(gfx::TextAlignment::Left);
    commentNum_->setFrame(gfx::Rect(commentImage_->frame().maxX() + 2, loveImage_->frame().maxY() - 1, 40, 20));
    loveNum_->setTextColor(rgb(140, 92, 93));
  } else if (info && !info->commendation_count.empty()) {
    // Reached only for items that are not duels, so a praise count cannot replace the status text.
    loveNum_->setText(praise);
  }

  if (!item->time.empty()) {
    // The time arrives as text and is divided by 1000 before the comparison with the clock, so
    // "90000" becomes 90.
    publishTime_->setText(DateExtends::prettyDateWithReference(
        base::Value(item->time).doubleValue() / 1000, base::Clock::now()));
  }

  // The sources are tried in order: a channel id wins over the hot-topic type, and the item's own
  // publisher is used only when neither applies.
  if (!item->cid.empty()) {
    // Only the title is set here, because the call has already changed the avatar.
    publisherName_->setTitle(getNewsNameByCID(item->cid));
  } else if (base::Value(item->message_type).intValue() == kHotTopic) {
    publisherName_->setTitle("热门话题");
    publisherAvator_->setImage(gfx::Image::named("tabrin_common_hot_toipic_icon"));
  } else {
    auto content = item->spaceContent;
    if (content && !content->publisher.empty()) {
      publisherName_->setUser(content->user());
    } else {
      // No publisher: a plain name, and nothing that would lead to a space.
      publisherName_->setTitle(CampusSingleton::displayNameWithUserID(
          base::Value(), content && !content->name.empty() ? base::Value(content->name) : base::Value()));
    }
    // Missing content counts as an empty avatar path, which leads to the default picture.
    const std::string avatar = content ? content->avatar : std::string();
    if (avatar.empty()) {
      publisherAvator_->setImage(defaultAvatar());
    } else {
      ButtonImageLoader::setImageWithURL(*publisherAvator_, CampusSingleton::convertNeedPath(avatar),
                                         defaultAvatar());
    }
  }

  // Comes last so that the fixed title and pictures replace whatever the branches above chose. The
  // count's text and all positions stay as they were set.
  if (base::Value(item->space_type).intValue() == kFunTest) {
    publisherName_->setTitle("趣味测试");
    publisherAvator_->setImage(gfx::Image::named("main_page_type_gameTest"));
    loveImage_->setImage(gfx::Image::named("main_page_type_textCount"));
  }
}
