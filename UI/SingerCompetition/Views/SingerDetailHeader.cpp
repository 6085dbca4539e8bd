/*
 * Lays out a contestant page's header from top to bottom in a single pass and relays its taps to
 * the page through a weak delegate. Two independent switches shape it: the delegate's isMyself()
 * picks the strip over the photo and rules the canvassing chip in or out, while editMode picks the
 * operation row or the player block. Views that a given combination does not need stay null, and
 * the update methods test for that. Building must come first, since the updates write straight
 * into the photo and the declaration. Afterwards actionSwitch alone moves the selected tab, the
 * state behind currentTabIndex.
 */
#include "UI/SingerCompetition/Views/SingerDetailHeader.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "UI/Common/Views/AnimatedImageView.h"
#include "UI/Common/Views/PointerView.h"
#include "UI/Common/Views/RollingLabel.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerInfoView.h"

BASE_REGISTER_CLASS(SingerDetailHeader, ui::View)

namespace singer_detail_header {
namespace {
constexpr double kShadowHeight = 98;
constexpr double kSignatureHeight = 20;
constexpr double kEditButton = 20;
constexpr double kEditTouchMargin = 10;
constexpr double kOperationWidth = 66;
constexpr double kOperationHeight = 42;
constexpr double kHelpVoteWidth = 75;
constexpr double kHelpVoteHeight = 22;

gfx::Color headerGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }
gfx::Color tabSelected() { return gfx::Color::fromRGB255(141, 102, 60); }

// The declaration's edit button is small; its touch area reaches 10 points past every side.
class EnlargedButton : public ui::Button {
 public:
  // A negative inset grows the rectangle: for the 20 by 20 button the area runs from -10 to 30 on
  // both axes, so a touch at (-5, 25) still counts.
  bool pointInside(const gfx::Point& point) const override {
    return bounds().insetBy(-kEditTouchMargin, -kEditTouchMargin).contains(point);
  }
};

// Starts with an icon and no words; updateWithTelecomUser sets the icon again together with the
// count.
std::shared_ptr<TabrinImagedLabel> gainsCount(const char* icon, double x) {
  auto l = TabrinImagedLabel::create(gfx::Rect(x, 5, 70, 10));
  l->setBackgroundColor(gfx::Color::clear());
  l->textLabel()->setFont(gfx::Font::systemFont(10));
  // A deeper grey than the page's: the strip under it lets the photo show through.
  l->textLabel()->setTextColor(headerGrey(80));
  l->setImage(gfx::Image::named(icon), "", false);
  return l;
}

std::shared_ptr<TabrinLabel> strip(const gfx::Rect& frame, double alpha) {
  auto l = TabrinLabel::create(frame);
  l->setBackgroundColor(gfx::Color::fromRGB255(255, 255, 255, alpha));
  l->setFont(gfx::Font::systemFont(12));
  l->setTextColor(headerGrey(80));
  return l;
}

// A title's position is its button's tag and the index the page receives: a tap on the third
// reports 2. The tab loop counts to four, so the two must change together.
const char* const kTabTitles[] = {"歌曲列表", "粉丝留言", "礼物列表", "粉丝"};
}  // namespace
}  // namespace singer_detail_header

using namespace singer_detail_header;

SingerDetailHeader::SingerDetailHeader() = default;
SingerDetailHeader::~SingerDetailHeader() = default;

// Call it once: it adds subviews and appends to the button lists, so a second call would stack
// another set on the first. If the delegate is already gone, both questions count as no, which
// gives a visitor's header without the zone strip.
void SingerDetailHeader::initWithTableView(ui::TableView& tableView, double photoOutMargin, bool editMode,
                                           std::weak_ptr<SingerDetailHeaderDelegate> delegate) {
  delegate_ = std::move(delegate);
  auto owner = delegate_.lock();
  isMyself_ = owner && owner->isMyself();
  const bool showRegion = owner && owner->shouldShowRegion();
  const double w = tableView.bounds().width();
  const double m = photoOutMargin;
  // The photo is wider than the header by the margin on both sides, and its height follows from
  // that width. For a table 320 wide and a margin of 10, p is 340 and h is 340 / 1.2, about 283.3.
  const double p = w + 2 * m;
  const double h = p / kPhotoRatio;
  setClipsToBounds(false);
  setBackgroundColor(gfx::Color::clear());
  // The tap handlers hold this weak copy, so the header does not keep its page alive, and a tap
  // after the page has gone does nothing.
  std::weak_ptr<SingerDetailHeaderDelegate> weakDelegate = delegate_;

  // 1. The photo area, with the shade over its lower part.
  photoView_ = AnimatedImageView::create(gfx::Rect(-m, 0, p, h));
  photoView_->setBackgroundColor(headerGrey(244));
  photoView_->setUserInteractionEnabled(true);
  photoView_->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weakDelegate](ui::GestureRecognizer&) {
        if (auto d = weakDelegate.lock()) d->browsePhotos();
      },
      weak_from_this()));
  addSubview(photoView_);
  auto shade = gfx::Image::named("singer_detailheader_shadow");
  shadowView_ = ui::ImageView::create(gfx::Rect(-m, h - kShadowHeight, p, kShadowHeight));
  shadowView_->setImage(shade ? shade->resizable(gfx::EdgeInsets(49, 1, 49, 1)) : nullptr);
  // The shade lies over the photo as a sibling; with interaction off, touches on it fall through
  // to the photo's own tap.
  shadowView_->setUserInteractionEnabled(false);
  // The shade darkens the photo under the declaration without hiding it.
  shadowView_->setAlpha(0.35);
  addSubview(shadowView_);

  // 2. The strip over the photo's top.
  if (isMyself_) {
    // The strip begins at -m, so positions inside it are shifted by the margin: with a margin of
    // 10, the watch count at 140 appears at 130 in the header.
    myRealTimeLabel_ = strip(gfx::Rect(-m, 0, p, kStripHeight), 0.85);
    myRealTimeLabel_->setText("当前获得");
    myRealTimeLabel_->setTextEdgeInsets(gfx::EdgeInsets(0, 80, 0, 0));
    myRealTimeLabel_->setUserInteractionEnabled(false);
    watchCountLabel_ = gainsCount("singer_detailheader_watch_label", 140);
    voteCountLabel_ = gainsCount("singer_detailheader_vote_label", 214);
    myRealTimeLabel_->addSubview(watchCountLabel_);
    myRealTimeLabel_->addSubview(voteCountLabel_);
    addSubview(myRealTimeLabel_);
  } else if (showRegion) {
    areaLabel_ = strip(gfx::Rect(-m, 0, p, kStripHeight), 0.8);
    // The left inset cancels the strip's start at -m, so the name begins at the header's left
    // edge. The right inset keeps it clear of the button's title.
    areaLabel_->setTextEdgeInsets(gfx::EdgeInsets(0, m, 0, m + 48));
    // The button below is a child of this label and gets touches only if the label takes them. It
    // covers the whole strip, so a tap on the zone's name opens the zone too.
    areaLabel_->setUserInteractionEnabled(true);
    auto look = ui::Button::create(ui::ButtonType::Custom, areaLabel_->bounds());
    look->setBackgroundColor(gfx::Color::clear());
    look->setTitle("查看>>", ui::kControlStateNormal);
    look->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    look->titleLabel()->setFont(gfx::Font::systemFont(12));
    look->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    // The strip ends at w + m, so this inset puts the end of the title 4 points inside the
    // header's right edge.
    look->setTitleEdgeInsets(gfx::EdgeInsets(0, 0, 0, m + 4));
    look->addTarget(
        weak_from_this(), [weakDelegate](ui::Control&) {
          if (auto d = weakDelegate.lock()) d->gotoRegion();
        },
        ui::kControlEventTouchUpInside);
    areaLabel_->addSubview(look);
    // Stays hidden until updateWithTelecomUser brings a user with a zone name.
    areaLabel_->setHidden(true);
    addSubview(areaLabel_);
  }

  // 3. The declaration over the photo's bottom; the player edits it from its right end.
  signatureLabel_ = RollingLabel::create(gfx::Rect(0, h - kSignatureHeight, editMode ? w - 22 : w, kSignatureHeight));
  signatureLabel_->setClipsToBounds(true);
  // A dim band under the white words: they read on any photo, a white one too (4.5:1).
  signatureLabel_->setBackgroundColor(gfx::Color::fromRGB255(0, 0, 0, 0.55));
  signatureLabel_->setFont(gfx::Font::systemFont(14));
  signatureLabel_->configureLabelWithBlock([](ui::Label& label) { label.setTextColor(gfx::Color::white()); });
  addSubview(signatureLabel_);
  if (editMode) {
    editSignatureBtn_ = base::make<EnlargedButton>();
    editSignatureBtn_->setFrame(gfx::Rect(w - kEditButton, h - kEditButton, kEditButton, kEditButton));
    editSignatureBtn_->setImage(gfx::Image::named("space_edit_alias"), ui::kControlStateNormal);
    editSignatureBtn_->addTarget(
        weak_from_this(), [weakDelegate](ui::Control&) {
          if (auto d = weakDelegate.lock()) d->editSignature();
        },
        ui::kControlEventTouchUpInside);
    addSubview(editSignatureBtn_);
  }

  // From here y is the running top of the next row. Each block adds its own height, so a new row
  // must advance y as well or the tabs will overlap it.
  double y = h + 5;
  if (!editMode) {
    // A player viewing their own page outside edit mode gets the player block but no canvassing
    // chip. The chip's top at 27 leaves 6 points under the 21 point strip.
    if (!isMyself_) {
      helpVoteBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                        gfx::Rect(w - kHelpVoteWidth, 27, kHelpVoteWidth, kHelpVoteHeight));
      // A chip dim enough for its white title on any photo (4.5:1 on white).
      helpVoteBtn_->setBackgroundColor(gfx::Color::fromRGB255(0, 0, 0, 0.55));
      helpVoteBtn_->setImage(gfx::Image::named("singer_detailheader_helpcanvassvote_btn"), ui::kControlStateNormal);
      helpVoteBtn_->setTitle("帮他拉票", ui::kControlStateNormal);
      helpVoteBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
      helpVoteBtn_->setTitleColor(gfx::Color::lightGray(), ui::kControlStateHighlighted);
      helpVoteBtn_->titleLabel()->setFont(gfx::Font::systemFont(12));
      helpVoteBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, 5, 0, 0));
      helpVoteBtn_->layer().setCornerRadius(5);
      helpVoteBtn_->addTarget(
          weak_from_this(), [weakDelegate](ui::Control&) {
            if (auto d = weakDelegate.lock()) d->helpCanvassVote();
          },
          ui::kControlEventTouchUpInside);
      addSubview(helpVoteBtn_);
    }
    singerInfoView_ = base::make<SingerInfoView>();
    singerInfoView_->initWithFrame(gfx::Rect(0, y, w, SingerInfoView::viewHeight()), delegate_);
    addSubview(singerInfoView_);
    y += SingerInfoView::viewHeight() + 5;
  } else {
    // Four operations spread evenly, the first at the left edge and the last at the right.
    const double step = (w - kOperationWidth) / 3;
    // Member pointers let one loop wire every button to its own delegate call. The order here is
    // the order on screen and in operationButtons().
    const struct {
      const char* title;
      const char* image;
      void (SingerDetailHeaderDelegate::*action)();
    } operations[] = {
        {"一键拉票", "singer_detailheader_canvassvote_btn", &SingerDetailHeaderDelegate::canvassVotes},
        {"邀请粉丝", "singer_detailheader_invite_btn", &SingerDetailHeaderDelegate::inviteFans},
        {"上传新歌", "singer_detailheader_uploadsong_new", &SingerDetailHeaderDelegate::uploadNewSong},
        {"人气攻略", "singer_detailheader_guide_btn", &SingerDetailHeaderDelegate::popularityGuide},
    };
    int k = 0;
    for (const auto& op : operations) {
      auto button = makeButtonWithTitle(op.title, op.image, op.action);
      // The row is 47 high and the button 42, which leaves 2.5 points above and below.
      button->setFrame(gfx::Rect(k * step, y + (kOperationRowHeight - kOperationHeight) / 2, kOperationWidth,
                                 kOperationHeight));
      addSubview(button);
      operationButtons_.push_back(button);
      ++k;
    }
    y += kOperationRowHeight;
  }

  // The tab row and the pointer under the selected tab.
  y += 5;
  const double tabWidth = w / 4;
  for (int tag = 0; tag < 4; ++tag) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(tag * tabWidth, y, tabWidth, kTabRowHeight));
    button->setBackgroundColor(gfx::Color::clear());
    button->setTag(tag);
    button->setTitle(kTabTitles[tag], ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    button->setTitleColor(headerGrey(102), ui::kControlStateNormal);
    button->setTitleColor(tabSelected(), ui::kControlStateSelected);
    // The base class yields a weak pointer to base::Object, hence the cast back in the handler.
    // Casting an empty pointer gives an empty one, so the test after it covers a header that has
    // gone.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    button->addTarget(
        weakSelf, [weakSelf](ui::Control& control) {
          auto self = std::static_pointer_cast<SingerDetailHeader>(weakSelf.lock());
          if (self) self->actionSwitch(static_cast<ui::Button&>(control));
        },
        ui::kControlEventTouchUpInside);
    addSubview(button);
    tabButtons_.push_back(button);
  }
  y += kTabRowHeight;
  pointerView_ = PointerView::create(gfx::Rect(0, y, w, 10));
  pointerView_->setBackgroundColor(gfx::Color::clear());
  pointerView_->setBottomHeight(2);
  pointerView_->setClipColor(tabSelected());
  pointerView_->setUserInteractionEnabled(false);
  addSubview(pointerView_);
  // The first tab is selected by hand rather than through actionSwitch, so the page gets no
  // didSelectTabAtIndex call while the header is still being built.
  selectedButton_ = tabButtons_[0].get();
  selectedButton_->setSelected(true);
  pointerView_->pointToPositionX(selectedButton_->frame().midX());
  // The height is known only now. In edit mode at width 320 and margin 10 it is 283.3 + 5 + 47 + 5
  // + 20 + 10, about 370.3.
  setFrame(gfx::Rect(0, 0, w, y + 10));
}

// Reads delegate_ when called, so the delegate must be set before. The frame given here only
// supplies a size; the caller places the button.
std::shared_ptr<ui::Button> SingerDetailHeader::makeButtonWithTitle(const std::string& title,
                                                                    const std::string& imageName,
                                                                    void (SingerDetailHeaderDelegate::*action)()) {
  auto button = TabrinVerticalButton::create(gfx::Rect(0, 0, kOperationWidth, kOperationHeight));
  button->setTitle(title, ui::kControlStateNormal);
  button->setImage(gfx::Image::named(imageName), ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::fromRGB255(104, 105, 116), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(10));
  button->setTextAreaHeight(18);
  button->setBackgroundColor(headerGrey(250));
  button->layer().setCornerRadius(4);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(headerGrey(212));
  std::weak_ptr<SingerDetailHeaderDelegate> weakDelegate = delegate_;
  button->addTarget(
      weak_from_this(), [weakDelegate, action](ui::Control&) {
        if (auto d = weakDelegate.lock()) ((*d).*action)();
      },
      ui::kControlEventTouchUpInside);
  return button;
}

// A tap on the tab already selected stops here, and the page hears nothing. The selection changes
// before the page is told, so currentTabIndex() already gives the new tab if the page asks during
// the call.
void SingerDetailHeader::actionSwitch(ui::Button& button) {
  if (&button == selectedButton_) return;
  if (selectedButton_) selectedButton_->setSelected(false);
  selectedButton_ = &button;
  button.setSelected(true);
  if (auto d = delegate()) d->didSelectTabAtIndex(button.tag());
  pointerView_->pointToPositionX(button.frame().midX());
}

// Before the header is built there is no selected button, and the answer is the first tab.
int SingerDetailHeader::currentTabIndex() const { return selectedButton_ ? selectedButton_->tag() : 0; }

ui::Button* SingerDetailHeader::tabButton(int index) const {
  return index >= 0 && index < static_cast<int>(tabButtons_.size()) ? tabButtons_[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
}

void SingerDetailHeader::updateWithTelecomUser(const DMTelecomUser& user) {
  if (areaLabel_) {
    // The strip exists only for a visitor whose page asked for the zone; an empty name hides it
    // again, its button included.
    areaLabel_->setText(user.area_name);
    areaLabel_->setHidden(user.area_name.empty());
  }
  if (isMyself_ && myRealTimeLabel_) {
    // Icon and words go in through one call, so the icon is passed again with each count: 12
    // followers read "12关注".
    watchCountLabel_->setImage(gfx::Image::named("singer_detailheader_watch_label"),
                               base::format("%d关注", user.follow_count), false);
    voteCountLabel_->setImage(gfx::Image::named("singer_detailheader_vote_label"),
                              base::format("%d票", user.vote_count), false);
  }
  // Null in edit mode, where the operation row takes its place.
  if (singerInfoView_) singerInfoView_->updateWithTelecomUser(user);
  signatureLabel_->setText(user.declaration);
  // The chip follows the user's activity flag on each update; until the first one it shows as
  // built.
  if (helpVoteBtn_) helpVoteBtn_->setHidden(!user.activity_vote_flag);
}

// photoView_ is not tested, so this too may run only after initWithTableView.
void SingerDetailHeader::updateWithImage(const std::shared_ptr<gfx::Image>& image, bool isVideo) {
  photoView_->setImage(image, isVideo);
}
