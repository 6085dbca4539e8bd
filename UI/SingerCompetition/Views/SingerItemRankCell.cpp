/*
 * Shows one contestant of an activity as a card, in a form chosen by two numbers fixed at
 * construction. itemType_ selects the extra views: 0 adds time, counters and a vote count, 1 adds
 * the vote and canvass buttons, other values add a popularity line. activityType_ decides whether
 * there is a separate song label. didInit builds the views for that choice, updateSingerRank fills
 * them from a user and an activity, and layoutSubviews places them, so both later steps must
 * branch on the same numbers as didInit.
 */
#include "UI/SingerCompetition/Views/SingerItemRankCell.h"

#include <algorithm>
#include <initializer_list>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SingerItemRankCell, ui::TableViewCell)

namespace singer_rank_cell {
namespace {

gfx::Color rankCellGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }
gfx::Color textGrey() { return rankCellGrey(102); }
// The lightest of the cyan that reads at 4.5:1 on the list's grey.
gfx::Color titleAccent() { return gfx::Color::fromRGB255(63, 119, 134); }

// A counter: its title drawn in the accent colour, the count after it in the label's colour.
class CounterLabel : public ui::Label {
 public:
  // Keeps the title apart from the full text so that drawing can find where the colour changes.
  // The text of a titled counter has to be set through here, since drawTextInRect takes the first
  // title_.size() bytes of text() to be the title.
  void setTitled(const std::string& title, const std::string& rest) {
    title_ = title;
    setText(title + rest);
  }
  void drawTextInRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override {
    // Without a title, or with a text too short to contain it, there is nothing to split; the
    // check also keeps the substr below within range.
    if (title_.empty() || text().size() < title_.size()) {
      ui::Label::drawTextInRect(context, rect);
      return;
    }
    const gfx::Size whole = sizeThatFits(gfx::Size());
    // Only the height of the whole text is used, to centre it: text 10 high in a rect of 12 starts
    // 1 point down.
    const gfx::Point origin(rect.minX(), rect.minY() + (rect.height() - whole.height) / 2);
    // The width that drawText reports is where the count begins. For "评论 12" the title is 7 bytes
    // in UTF-8, so the second call draws from byte 7, which is "12".
    const gfx::Size used = context.drawText(title_, origin, font(), titleAccent());
    context.drawText(std::string_view(text()).substr(title_.size()), gfx::Point(origin.x + used.width, origin.y),
                     font(), textColor());
  }

 private:
  std::string title_;
};

std::shared_ptr<ui::Label> label(double size, const gfx::Color& ink, bool bold = false) {
  auto l = ui::Label::create(gfx::Rect());
  l->setBackgroundColor(gfx::Color::clear());
  l->setFont(bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size));
  l->setTextColor(ink);
  return l;
}

// Hands the CounterLabel back as a plain label; setValue finds the real type again with a cast.
std::shared_ptr<ui::Label> counter() {
  auto l = base::make<CounterLabel>();
  l->setBackgroundColor(gfx::Color::clear());
  l->setFont(gfx::Font::systemFont(10));
  l->setTextColor(textGrey());
  return l;
}

std::shared_ptr<ui::ImageView> picture(const char* name) {
  auto view = ui::ImageView::create(gfx::Image::named(name));
  view->setBackgroundColor(gfx::Color::clear());
  return view;
}

std::shared_ptr<ui::View> separator() {
  auto v = ui::View::create(gfx::Rect());
  v->setBackgroundColor(rankCellGrey(225));
  return v;
}

}  // namespace
}  // namespace singer_rank_cell

using namespace singer_rank_cell;

SingerItemRankCell::SingerItemRankCell() = default;
// Both numbers have to be known before didInit, which decides by them what to build. Type 2 rows
// never show the round mark.
SingerItemRankCell::SingerItemRankCell(int activityType, const std::string& reuseIdentifier, int itemType)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      activityType_(activityType),
      itemType_(itemType),
      shouldShowState_(itemType != 2) {}
SingerItemRankCell::~SingerItemRankCell() = default;

void SingerItemRankCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  // The viewer's own row on the vote screen is shorter: its buttons are cut off, not drawn over
  // the next row.
  setClipsToBounds(true);
  contentView().setClipsToBounds(true);

  auto card = gfx::Image::named("telecom_activity_main_cell_bg_image");
  bgImage_ = ui::ImageView::create(card ? card->resizable(gfx::EdgeInsets(20, 20, 20, 20)) : nullptr);
  bgImage_->setUserInteractionEnabled(true);
  bgImage_->setClipsToBounds(true);
  contentView().addSubview(bgImage_);

  avatarImage_ = ui::ImageView::create(gfx::Rect(0, 0, 54, 54));
  avatarImage_->setBackgroundColor(gfx::Color::lightGray());
  avatarImage_->layer().setCornerRadius(3);
  avatarImage_->setClipsToBounds(true);
  alphaImage_ = ui::ImageView::create(gfx::Rect());
  alphaImage_->setBackgroundColor(gfx::Color::fromRGB255(20, 20, 20, 0.7));
  votesLabel_ = label(10, gfx::Color::white(), true);
  // The dark strip is added to the avatar before the votes, so the white number is drawn on top of
  // it.
  votesLabel_->setTextAlignment(gfx::TextAlignment::Center);
  avatarImage_->addSubview(alphaImage_);
  avatarImage_->addSubview(votesLabel_);

  stateImage_ = picture("singer_cell_state_failed");
  stateImage_->setHighlightedImage(gfx::Image::named("singer_cell_state_success"));
  stateImage_->setHidden(true);
  watchedImage_ = picture("singer_cell_follow");
  watchedImage_->setHidden(true);
  nameLabel_ = label(13, gfx::Color::black());
  sexImage_ = ui::ImageView::create(gfx::Rect());
  // songNameL_ stays null for other activities. The update and layout code test that pointer to
  // choose where song, college and popularity go.
  if (activityType_ == kSingerActivityType) {
    songNameL_ = TabrinLabel::create();
    songNameL_->setBackgroundColor(gfx::Color::clear());
    songNameL_->setFont(gfx::Font::systemFont(12));
    songNameL_->setTextColor(textGrey());
    // The 18 points on the left leave room for the icon, which is 12 wide and sits inside the
    // label, plus a gap of 6.
    songNameL_->setTextEdgeInsets(gfx::EdgeInsets(0, 18, 0, 0));
    songIcon_ = picture("send_space_music");
    songIcon_->setFrame(gfx::Rect(0, 3, 12, 12));
    songNameL_->addSubview(songIcon_);
  }
  collegeL_ = label(11, textGrey());
  declarationLabel_ = label(11, textGrey());
  rankImage_ = picture("telecom_activity_rank_first_image");
  rankLabel_ = label(13, gfx::Color::white());
  rankLabel_->setTextAlignment(gfx::TextAlignment::Center);
  lineImage_ = picture("telecom_activity_singer_line_image");
  timeLabel_ = label(11, textGrey());
  timeLabel_->setTextAlignment(gfx::TextAlignment::Right);
  // The counters, time and separators are created for all types but join the card only in type 0.
  commentLabel_ = counter();
  giftLabel_ = counter();
  fansLabel_ = counter();
  sep1_ = separator();
  sep2_ = separator();
  voteCountLabel_ = label(12, gfx::Color::black());
  voteCountLabel_->setBackgroundColor(gfx::Color::white());
  voteCountLabel_->setTextAlignment(gfx::TextAlignment::Center);

  // Later views are drawn over earlier ones: the rank number must follow the rank picture, and the
  // round and follow marks come last so that they lie over the avatar and the card.
  for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>>{
           avatarImage_, nameLabel_, sexImage_, collegeL_, declarationLabel_, lineImage_, rankImage_, rankLabel_,
           watchedImage_, stateImage_}) {
    bgImage_->addSubview(v);
  }
  if (songNameL_) bgImage_->addSubview(songNameL_);

  if (itemType_ == 0) {
    for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>>{
             timeLabel_, commentLabel_, sep1_, giftLabel_, sep2_, fansLabel_, voteCountLabel_}) {
      bgImage_->addSubview(v);
    }
    rankImage_->setHidden(true);
    rankLabel_->setHidden(true);
  } else if (itemType_ == 1) {
    // These buttons exist in type 1 only, so other types must not dereference them. No tap action
    // is attached here.
    voteBtn_ = ui::Button::create(ui::ButtonType::Custom);
    voteBtn_->setBackgroundImage(gfx::Image::named("telecom_activity_vote_ta_btn_image"), ui::kControlStateNormal);
    canvassBtn_ = ui::Button::create(ui::ButtonType::Custom);
    canvassBtn_->setBackgroundImage(gfx::Image::named("telecom_activity_canvassvote_btn_image"),
                                    ui::kControlStateNormal);
    bgImage_->addSubview(voteBtn_);
    bgImage_->addSubview(canvassBtn_);
  } else {
    // The popularity line of the two lists.
    fansLabel_ = label(10, gfx::Color::fromRGB255(215, 30, 51));
    fansLabel_->setAdjustsFontSizeToFitWidth(true);
    fansLabel_->setMinimumFontSize(6);
    bgImage_->addSubview(fansLabel_);
  }
}

gfx::Color SingerItemRankCell::placeColor(int place) {
  switch (place) {
    // Deep enough for the white place written on them (4.5:1), each in its hue.
    case 1: return gfx::Color::fromRGB255(0x2B, 0x7E, 0x9A);
    case 2: return gfx::Color::fromRGB255(0x92, 0x70, 0x00);
    case 3: return gfx::Color::fromRGB255(0xCB, 0x48, 0x4A);
    default: return gfx::Color::fromRGB255(0x75, 0x75, 0x75);
  }
}

void SingerItemRankCell::setValue(int count, const std::string& title, ui::Label& label) {
  // Counts are exact up to 9999; from 10000 on the text is "9999+", which keeps it short enough
  // for the fixed counter widths.
  const std::string rest = count >= 10000 ? std::string("9999+") : base::format("%d", count);
  // A label that is not a CounterLabel still gets the same text, just in one colour.
  if (auto* titled = dynamic_cast<CounterLabel*>(&label)) {
    titled->setTitled(title, rest);
  } else {
    label.setText(title + rest);
  }
}

void SingerItemRankCell::updateSingerRank(const std::shared_ptr<DMTelecomUser>& user,
                                          const std::shared_ptr<DMTelecomActivity>& activity) {
  // Both objects are needed, since the round mark and the place depend on the activity; if either
  // is null the row stays as it was.
  if (!user || !activity) return;
  dmUser_ = user;
  const UserInfo* entity = user->entity.get();
  const std::string avatar = entity ? entity->avatar : std::string();
  ButtonImageLoader::setImageWithURL(*avatarImage_, avatar.empty() ? std::string() : CampusSingleton::convertNeedPath(avatar),
                                     gfx::Image::named("default_image"));
  // Sets the default picture directly for a user without an avatar, so the result does not depend
  // on what the loader does with an empty address.
  if (avatar.empty()) avatarImage_->setImage(gfx::Image::named("default_image"));

  // The mark is hidden first because a row can be filled again for another contestant. It returns
  // from activity round 2 on, highlighted when the contestant's round has reached the activity's:
  // 3 against 3 is highlighted, 2 against 3 is not.
  if (shouldShowState_) {
    stateImage_->setHidden(true);
    if (activity->activity_round >= 2) {
      stateImage_->setHidden(false);
      stateImage_->setHighlighted(user->round >= activity->activity_round);
    }
  }
  watchedImage_->setHidden(!user->follow_flag);
  const std::string name = entity ? entity->name : std::string();
  nameLabel_->setText(name.empty() ? std::string(kUnnamed) : name);
  if (user->gender == 1) sexImage_->setImage(gfx::Image::named("common_male_clear"));
  if (user->gender == 2) sexImage_->setImage(gfx::Image::named("common_female_clear"));

  // The stored name is a file name, so "song.mp3" is shown as "song".
  const std::string song = base::stringByDeletingPathExtension(user->music_name);
  if (songNameL_) songNameL_->setText(song);
  std::string place;
  bool hasPlace = true;
  // Level 1 names the department and levels 2 to 4 the school; other levels supply no place.
  switch (activity->level) {
    case 1: place = user->depart_name; break;
    case 2:
    case 3:
    case 4: place = user->school_name; break;
    default: hasPlace = false; break;
  }
  // Activities of other types have no song label, so a song, if there is one, takes the college
  // label and the place is not shown. A singer activity has both labels and uses this one for the
  // place alone.
  if (activityType_ != kSingerActivityType && !song.empty()) {
    collegeL_->setText(song);
  } else if (hasPlace) {
    collegeL_->setText(place);
  }

  rankLabel_->setText(base::format("%d", user->rank));
  declarationLabel_->setText(user->declaration);
  votesLabel_->setText(base::format("%d票", user->vote_count));

  if (itemType_ == 0) {
    // Type 0 has its own vote label under the avatar, so the strip over the picture would show the
    // number twice.
    alphaImage_->setHidden(true);
    votesLabel_->setHidden(true);
    voteCountLabel_->setText(base::format("%d票", user->vote_count));
    setValue(user->leave_count, "评论 ", *commentLabel_);
    setValue(user->gift_count, "礼物 ", *giftLabel_);
    setValue(user->follow_count, "粉丝 ", *fansLabel_);
    // A 24-hour clock: a sign-up at 15:05 must not read as 03:05.
    timeLabel_->setText(DateExtends::parseDateWithFormat("MM-dd HH:mm", user->enroll_time));
  } else if (itemType_ == 2 || itemType_ == 3) {
    fansLabel_->setText(base::format("人气 %d", user->follow_count));
    if (itemType_ == 3) {
      rankLabel_->setHidden(true);
      rankImage_->setHidden(true);
    } else {
      rankLabel_->setBackgroundColor(placeColor(user->rank));
    }
  }
  rankImage_->setImage(gfx::Image::named("telecom_activity_rank_first_image"));
  rankLabel_->setText(base::format("%d", user->rank));
  // The name's width moves the gender mark and whatever stands to its right, so new text needs a
  // new layout.
  setNeedsLayout();
}

// Works from the top down, each frame placed from the ones before it, so the order of the blocks
// matters. textBottom carries the lower edge of the last text line into the part that differs by
// type.
void SingerItemRankCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::EdgeInsets insets = roundRectEdgeInsets();
  const gfx::Rect content = contentView().bounds();
  const gfx::Rect cardFrame(content.minX() + insets.left, content.minY() + insets.top,
                            content.width() - insets.left - insets.right, content.height() - insets.top - insets.bottom);
  bgImage_->setFrame(cardFrame);
  const double cardWidth = cardFrame.width();

  avatarImage_->setFrame(gfx::Rect(7, 7, 54, 54));
  alphaImage_->setFrame(gfx::Rect(0, 42, 54, 12));
  votesLabel_->setFrame(gfx::Rect(0, 42, 54, 12));
  const gfx::Rect avatar = avatarImage_->frame();
  // Centred on a point inside the avatar's top right corner, (56, 15) with the avatar at 7 to 61.
  stateImage_->setFrame(gfx::Rect(avatar.maxX() - 5 - 12.5, avatar.minY() + 8 - 12.5, 25, 25));
  watchedImage_->setFrame(gfx::Rect(cardWidth - 25, 0, 25, 25));

  const gfx::Size nameSize = nameLabel_->sizeThatFits(gfx::Size(85, 20));
  // The name gets at most 85 points. A short one takes only its own width, so the gender mark
  // stays next to it.
  nameLabel_->setFrame(gfx::Rect(avatar.maxX() + 9, 5, std::min(nameSize.width, 85.0), 20));
  sexImage_->setFrame(gfx::Rect(nameLabel_->frame().maxX() + 4, 10, 10, 10));

  const double lineX = nameLabel_->frame().minX();
  // The line starts 9 points after the avatar and so ends 72 before the card's right edge. That
  // leaves room for the popularity label, which is 65 wide and starts there in types 2 and 3 when
  // there is a song label.
  const double lineWidth = cardWidth - avatar.maxX() - 81;
  double textBottom = nameLabel_->frame().maxY();
  if (songNameL_) {
    const double placeX = sexImage_->frame().maxX() + 4;
    // The college shares the name's line here and stops 68 points before the right edge. After a
    // long name in a narrow card no room may be left, and max turns the negative width into 0.
    collegeL_->setFrame(gfx::Rect(placeX, 5, std::max(0.0, cardWidth - 68 - placeX), 20));
    songNameL_->setFrame(gfx::Rect(lineX, textBottom + 2, lineWidth, 18));
    textBottom = songNameL_->frame().maxY();
  } else {
    // With no song label the college takes the song's place, so textBottom is 45 in both cases and
    // the rows below do not move.
    collegeL_->setFrame(gfx::Rect(lineX, textBottom + 2, lineWidth, 18));
    textBottom = collegeL_->frame().maxY();
  }

  if (itemType_ == 0) {
    timeLabel_->setFrame(gfx::Rect(cardWidth - 75, 5, 70, 20));
    // For textBottom = 45 the counters start at 47, the thin line is at 63 and the declaration
    // runs from 68 to 82.
    const double y = textBottom + 2;
    commentLabel_->setFrame(gfx::Rect(lineX, y, 50, 12));
    sep1_->setFrame(gfx::Rect(commentLabel_->frame().maxX(), y + 1, 1, 10));
    giftLabel_->setFrame(gfx::Rect(sep1_->frame().maxX() + 3, y, 60, 12));
    sep2_->setFrame(gfx::Rect(giftLabel_->frame().maxX(), y + 1, 1, 10));
    fansLabel_->setFrame(gfx::Rect(sep2_->frame().maxX() + 3, y, 60, 12));
    lineImage_->setFrame(gfx::Rect(lineX, commentLabel_->frame().maxY() + 4, cardWidth - lineX - 5, 1));
    declarationLabel_->setFrame(gfx::Rect(lineX, lineImage_->frame().maxY() + 4, cardWidth - lineX - 5, 14));
    voteCountLabel_->setFrame(gfx::Rect(avatar.minX(), avatar.maxY() + 5, avatar.width(), 25));
  } else if (itemType_ == 1) {
    declarationLabel_->setFrame(gfx::Rect(lineX, textBottom + 2, cardWidth - lineX - 5, 14));
    // Hidden in this type, yet its frame is still needed because the buttons hang from its lower
    // edge. Declaration and avatar both end at 61 here, so the line is at 65 to 69 and the buttons
    // start at 69.
    lineImage_->setFrame(gfx::Rect(0, std::max(declarationLabel_->frame().maxY(), avatar.maxY()) + 4, cardWidth, 4));
    lineImage_->setHidden(true);
    // Each button is slightly wider than half, so they overlap by 2 points and reach 1 point past
    // the card on both sides. In a card 300 wide they span -1 to 151 and 149 to 301, and the card
    // clips the overhang.
    const double half = cardWidth / 2 + 2;
    voteBtn_->setFrame(gfx::Rect(-1, lineImage_->frame().maxY(), half, 31));
    canvassBtn_->setFrame(gfx::Rect(voteBtn_->frame().maxX() - 2, lineImage_->frame().maxY(), half, 31));
    // A short row (the viewer's own) shows no sliver of the buttons it cuts off.
    const bool cut = voteBtn_->frame().minY() + 4 > cardFrame.height();
    // Set on each layout, so the buttons come back when the row grows. With their top at 69 they
    // are hidden in a card lower than 73, where fewer than 4 points of them would show.
    voteBtn_->setHidden(cut);
    canvassBtn_->setHidden(cut);
  } else {
    declarationLabel_->setFrame(gfx::Rect(lineX, textBottom + 2, cardWidth - lineX - 5, 14));
    lineImage_->setHidden(true);
    // With a song label the popularity follows it on the second line; without one it goes to the
    // name's line, right after the gender mark.
    const double x = songNameL_ ? songNameL_->frame().maxX() : sexImage_->frame().maxX() + 4;
    const double y = songNameL_ ? songNameL_->frame().minY() + 3 : sexImage_->frame().minY();
    fansLabel_->setFrame(gfx::Rect(x, y, 65, 12));
  }
  rankImage_->setFrame(gfx::Rect(cardWidth - 44, 0, 20, 20));
  // Two points wider than the picture on each side, so the number stays centred over it and has
  // room for more digits.
  rankLabel_->setFrame(gfx::Rect(rankImage_->frame().minX() - 2, 0, 24, 20));
}
