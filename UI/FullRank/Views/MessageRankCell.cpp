/*
 * Builds the two right-hand panels in code, registers them under their layout names, and fills and
 * arranges the ranking rows that carry them. updateWithData picks the panel for the index, sets
 * picture, badge and labels, and stores the letter paper item; layoutSubviews later turns that
 * item into a view and places everything. The rank number kept in the panel is the shared state:
 * drawing, highlighting, sizing and the choice to keep or replace a reused panel all read it. Row
 * heights are measured from the same layouts.
 */
#include "UI/FullRank/Views/MessageRankCell.h"

#include <algorithm>
#include <cstdint>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/FullRank/Views/RankPanelStyle.h"
#include "UI/FullRank/Views/TopRankView.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(BriefMessageView, ui::View)
BASE_REGISTER_CLASS(MessageRankCell, DashFrameCell)

namespace {

// The panels of a 320-point row: the panel takes the right 180 points of the content area and
// the picture the rest. The first layout leaves the top right corner to the big number;
// the second keeps y 60 and below for the score (or the rank tab).
constexpr double kPanelWidth = 180;
constexpr double kTopPanelHeight = 110;
// Leaves 44 points under the separator, room for the 28-point score line that starts at y 68.
constexpr double kPanelHeight = 104;
constexpr double kSeparatorY = 60;
constexpr double kBadgeSide = 24;
constexpr double kBadgeInset = 5;
constexpr int kPaperTextMax = 20;

using rank_panel::hasRankTab;
using rank_panel::isTopRank;

std::shared_ptr<ui::Label> panelLabel(ui::View& panel, const gfx::Rect& frame, double size, const gfx::Color& colour) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(colour);
  label->setBackgroundColor(gfx::Color::clear());
  panel.addSubview(label);
  return label;
}

// Both builders fill this by position, so the field order matters: two rectangles swapped would
// still compile and land in the wrong place.
struct PanelPlaces {
  gfx::Rect avatar, name, text, score;
  gfx::Color textColour, scoreColour;
  double scoreSize;
};

ui::Interface buildPanel(double height, const PanelPlaces& at) {
  ui::Interface layout;
  auto panel = base::make<BriefMessageView>();
  panel->setFrame(gfx::Rect(0, 0, kPanelWidth, height));
  auto avatar = TabrinAvatarButton::create(at.avatar);
  panel->addSubview(avatar);
  avatar->custominit();
  auto name = panelLabel(*panel, at.name, 13, at.textColour);
  auto text = panelLabel(*panel, at.text, 12, at.textColour);
  text->setNumberOfLines(2);
  auto score = panelLabel(*panel, at.score, at.scoreSize, at.scoreColour);
  score->setFont(gfx::Font::boldSystemFont(at.scoreSize));
  // The panel keeps bare pointers, so these controls must stay its children for as long as it uses
  // them.
  panel->setOutlets(text.get(), avatar.get(), name.get(), score.get());
  layout.topLevel.push_back(panel);
  layout.outlets = {{"textLabel", text}, {"avatarBtn", avatar}, {"nameLabel", name}, {"rankInfoLabel", score}};
  return layout;
}

// Ranks 1 to 3: the score at the top left beside the big number, publisher and text below.
ui::Interface buildTopPanel() {
  // The name runs from x 44 to 172 (180 - 52 = 128 wide), which keeps 8 points free at the right
  // edge; the text ends at y 108 of 110.
  return buildPanel(kTopPanelHeight, {gfx::Rect(8, 46, 30, 30), gfx::Rect(44, 50, kPanelWidth - 52, 20),
                                      gfx::Rect(8, 78, kPanelWidth - 16, 30), gfx::Rect(8, 10, 100, 28),
                                      gfx::Color::white(), gfx::Color::white(), 22});
}

// From rank 4: publisher and text above the separator, the score under it.
ui::Interface buildPlainPanel() {
  // The text ends at y 56 and the score starts at y 68, so neither touches the separator at y 60.
  return buildPanel(kPanelHeight, {gfx::Rect(8, 8, 30, 30), gfx::Rect(44, 8, kPanelWidth - 52, 18),
                                   gfx::Rect(44, 26, kPanelWidth - 52, 30), gfx::Rect(8, 68, 110, 28),
                                   gfx::Color::fromRGB255(80, 80, 80), rank_panel::scoreColour(), 20});
}

// Runs during static initialisation, so both names are known before a row asks for them; the
// second is registered only if the first call returns true.
const bool kPanelsRegistered = ui::InterfaceRegistry::registerInterface(BriefMessageView::kTopLayout, buildTopPanel) &&
                               ui::InterfaceRegistry::registerInterface(BriefMessageView::kLayout, buildPlainPanel);

// Gives null when the layout's last top-level object is not a BriefMessageView, so callers check
// the result.
std::shared_ptr<BriefMessageView> loadPanel(const char* name) {
  (void)kPanelsRegistered;
  return std::dynamic_pointer_cast<BriefMessageView>(ui::InterfaceRegistry::load(name).lastTopLevel());
}

// A layout that fails to load counts as an empty size, which leaves a row only its bottom margin
// as height.
gfx::Size layoutSize(const char* name) {
  auto panel = loadPanel(name);
  return panel ? panel->bounds().size : gfx::Size();
}

// Entries that are not ContentInfo objects are dropped, so callers may use each item without a
// null check.
ContentInfo::List contentItems(const base::Value& items) {
  ContentInfo::List list;
  items.forEachItem([&](const base::Value& value) {
    if (auto item = value.objectAs<ContentInfo>()) list.push_back(item);
  });
  return list;
}

// A null result tells the caller to hide the badge.
const char* badgeImageName(int mediaKind) {
  switch (mediaKind) {
    case ContentInfo::kVoice: return "common_personSpace_voice_image";
    case ContentInfo::kVideo: return "common_personSpace_video_image";
    case ContentInfo::kMusic: return "common_personSpace_music_image";
    default: return nullptr;
  }
}

}  // namespace

// ---- BriefMessageView -------------------------------------------------------------------------

BriefMessageView::BriefMessageView() = default;
BriefMessageView::~BriefMessageView() = default;

ui::Label* BriefMessageView::textLabel() const { return textLabel_; }
TabrinAvatarButton* BriefMessageView::avatarBtn() const { return avatarBtn_; }
ui::Label* BriefMessageView::nameLabel() const { return nameLabel_; }
ui::Label* BriefMessageView::rankInfoLabel() const { return rankInfoLabel_; }

void BriefMessageView::setOutlets(ui::Label* text, TabrinAvatarButton* avatar, ui::Label* name, ui::Label* rankInfo) {
  textLabel_ = text;
  avatarBtn_ = avatar;
  nameLabel_ = name;
  rankInfoLabel_ = rankInfo;
}

// The rank is painted here rather than held in a label, so a changed number shows only after
// setNeedsDisplay. A rank of 0, before any data, is neither a top rank nor a tab rank and gets
// just the separator.
void BriefMessageView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  auto& measurer = gfx::TextMeasurer::current();
  const double w = bounds().width();
  const double h = bounds().height();
  const std::string number = base::format("%u", rankNumber_);
  if (isTopRank(rankNumber_)) {
    const gfx::Font big = gfx::Font::systemFont(40);
    const gfx::Size numberSize = measurer.sizeOfText(number, big);
    const double x = w - numberSize.width - 10;
    context.drawTextLine(number, gfx::Point(x, 0), big, gfx::Color::white());
    if (rankNumber_ == 1) {
      const gfx::Font small = gfx::Font::systemFont(16);
      const gfx::Size no = measurer.sizeOfText("No.", small);
      // "No." ends where the big number begins, and its bottom sits 5 points above the number's:
      // with line heights of 48 and 19 it is drawn at y 48 - 19 - 5 = 24.
      context.drawTextLine("No.", gfx::Point(x - no.width, numberSize.height - no.height - 5), small,
                           gfx::Color::white());
    }
    return;
  }
  // From here x is the right-hand limit of the separator; the tab moves it left.
  double x = w;
  if (hasRankTab(rankNumber_)) {
    const gfx::Font numberFont = gfx::Font::systemFont(30);
    const gfx::Font thFont = gfx::Font::systemFont(10);
    const double numberWidth = measurer.sizeOfText(number, numberFont).width;
    const double thWidth = measurer.sizeOfText("th", thFont).width;
    // With a number 34 wide and "th" 11 wide on a 180-point panel, x is 180 - 50 = 130. The tab
    // then fills 125 to 180 and the separator stops at 117.
    x = w - (numberWidth + thWidth + 5);
    context.setFillColor(rank_panel::tabColour());
    context.fillRect(gfx::Rect(x - 5, kSeparatorY, w - (x - 5), h - kSeparatorY));
    context.drawTextLine(number, gfx::Point(x, 65), numberFont, gfx::Color::white());
    // One suffix is enough, because the tab appears only on multiples of ten from 10 to 100.
    context.drawTextLine("th", gfx::Point(x + numberWidth, 83), thFont, gfx::Color::white());
    x -= 5;
  }
  context.setStrokeColor(rank_panel::separatorColour());
  context.setLineWidth(1);
  context.strokeLine(gfx::Point(8, kSeparatorY), gfx::Point(x - 8, kSeparatorY));
}

// ---- MessageRankCell --------------------------------------------------------------------------

MessageRankCell::MessageRankCell() = default;
MessageRankCell::MessageRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
MessageRankCell::~MessageRankCell() = default;

gfx::Size MessageRankCell::topPanelSize() {
  // Loaded on the first call and kept for the life of the process, so asking for row heights does
  // not build a panel each time.
  static const gfx::Size size = layoutSize(BriefMessageView::kTopLayout);
  return size;
}

gfx::Size MessageRankCell::panelSize() {
  static const gfx::Size size = layoutSize(BriefMessageView::kLayout);
  return size;
}

void MessageRankCell::didInit() {
  DashFrameCell::didInit();
  photoView_ = ui::ImageView::create();
  photoView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  photoView_->setClipsToBounds(true);
  dashContentView()->addSubview(photoView_);
  typeView_ = ui::ImageView::create();
  // The badge is a child of the picture, so its frame is in the picture's coordinates and is
  // clipped with it.
  photoView_->addSubview(typeView_);
  dashContentView()->layer().setBorderWidth(1);
  dashContentView()->layer().setBorderColor(gfx::Color::fromRGB255(208, 208, 208));
}

// Lengths are in UTF-16 units, so a common Chinese character counts as one, not as its three UTF-8
// bytes. With a limit of 20, a rest of 20 units stays whole and one of 25 becomes its first 18 and
// "...".
std::string MessageRankCell::clipString(const std::string& text, int maxLength) {
  const base::Value split =
      CampusSingleton::getSplitBeginAtStr(text, static_cast<int>(base::utf16Length(text)));
  std::string rest = split["netConstantStr"].stringValue();
  const std::string mentions = split["atConstantStr"].stringValue();
  if (static_cast<int>(base::utf16Length(rest)) > maxLength) {
    // The lower bound of 0 keeps a limit below 2 from turning into a huge unsigned length.
    rest = base::utf16Substring(rest, 0, static_cast<std::size_t>(std::max(0, maxLength - 2))) + "...";
  }
  return mentions + rest;
}

// Must run before the new rank number is set, since the panel's old number tells which layout it
// came from. A row that showed rank 3 and now gets index 3 swaps its panel; one going from rank 5
// to index 7 keeps it.
void MessageRankCell::loadBriefViewWithIndex(unsigned index) {
  const bool top = index < 3;
  if (briefView_ && top != isTopRank(briefView_->rankNumber())) {
    briefView_->removeFromSuperview();
    briefView_.reset();
  }
  if (!briefView_) {
    briefView_ = loadPanel(top ? BriefMessageView::kTopLayout : BriefMessageView::kLayout);
    if (!briefView_) return;
    dashContentView()->addSubview(briefView_);
  }
  // Set on every fill: the first three places differ in colour, and a reused grey panel may still
  // have its held colour.
  briefView_->setBackgroundColor(top ? TopRankView::placeColour(index) : rank_panel::plainColour());
}

void MessageRankCell::updateWithData(const DMMessageRank& rank, unsigned index) {
  const std::shared_ptr<DMPersonalSpace> post = rank.spaceMessage;
  loadBriefViewWithIndex(index);
  const ContentInfo::List items = post ? contentItems(post->contentArray) : ContentInfo::List();

  int mediaKind = 0;
  const auto thumb = ContentInfo::thumbContentInfoForAttachments(items, &mediaKind);
  if (thumb) {
    ButtonImageLoader::setImageWithURL(*photoView_, CampusSingleton::convertNeedPath(thumb->itemSubURL), nullptr);
  } else {
    // A reused row still has the last post's picture, which must go when this post has none.
    ButtonImageLoader::setImageWithURL(*photoView_, std::string(), nullptr);
    photoView_->setImage(nullptr);
  }

  // Only the first letter paper item counts. It is just remembered here, because its view needs
  // the picture's size, known in layoutSubviews.
  paperContent_.reset();
  for (const auto& item : items) {
    if (item->contentKind() == ContentInfo::kLetterPaper) {
      paperContent_ = item;
      break;
    }
  }

  if (const char* badge = badgeImageName(mediaKind)) {
    typeView_->setImage(gfx::Image::named(badge));
    typeView_->setHidden(false);
  } else {
    typeView_->setHidden(true);
  }

  if (briefView_) {
    const std::uint32_t rankNumber = index + 1;
    // Text shown on letter paper at the left is not repeated in the panel.
    if (auto* text = briefView_->textLabel()) text->setText(paperContent_ || !post ? std::string() : post->content());
    if (auto* avatar = briefView_->avatarBtn()) avatar->setUser(post ? post->publisherInfo() : nullptr);
    if (auto* name = briefView_->nameLabel()) name->setText(post ? post->displayName() : std::string());
    briefView_->setRankNumber(rankNumber);
    if (auto* score = briefView_->rankInfoLabel()) {
      score->setText(base::format("%d", rank.score));
      // The score and the tab share the strip under the separator, so ranks 10, 20 and so on to
      // 100 show no score. Set both ways because the panel is reused.
      score->setHidden(hasRankTab(rankNumber));
    }
    briefView_->setNeedsDisplay();
  }
  setNeedsLayout();
}

// Index 0 gives 110 + 6 = 116 and index 3 gives 104 + 6 = 110.
double MessageRankCell::cellHeightWithIndex(unsigned index) {
  return cellBottomMargin() + (index < 3 ? topPanelSize() : panelSize()).height;
}

void MessageRankCell::setHighlighted(bool highlighted, bool animated) {
  // The coloured panels of the first three keep their colour; the grey ones light up.
  if (briefView_) rank_panel::highlight(briefView_, briefView_->rankNumber(), highlighted, animated);
}

void MessageRankCell::layoutSubviews() {
  DashFrameCell::layoutSubviews();
  if (!briefView_) return;
  const double width = dashContentView()->bounds().width();
  const gfx::Size panel = briefView_->rankNumber() < 4 ? topPanelSize() : panelSize();
  // The picture takes what the panel leaves: a content area 308 wide gives it 128 by 110 in the
  // first three rows.
  photoView_->setFrame(gfx::Rect(0, 0, width - panel.width, panel.height));

  // The paper is made afresh on each pass, at the picture's size.
  if (auto old = paperView_.lock()) old->removeFromSuperview();
  paperView_.reset();
  if (paperContent_) {
    auto paper = DMLetterPager::convertJson(paperContent_->object_data);
    // An item whose paper cannot be converted still shows its text, on a default paper.
    if (!paper) paper = base::make<DMLetterPager>();
    paper->fontsize = "14";
    auto textView = TextView::create(photoView_->frame(), paper);
    // Goes in at the bottom so that the badge, also a child of the picture, stays on top. The
    // picture's own frame serves as the child's frame only because the picture starts at (0, 0).
    photoView_->insertSubview(textView, 0);
    textView->setMinH(static_cast<std::int32_t>(photoView_->bounds().height()));
    textView->setText(clipString(paperContent_->contentMessage, kPaperTextMax));
    paperView_ = textView;
  }

  briefView_->setFrame(gfx::Rect(width - panel.width, 0, panel.width, panel.height));
  // The lower right corner of the picture: at 128 by 110 the badge starts at (99, 81).
  typeView_->setFrame(gfx::Rect(width - panel.width - kBadgeSide - kBadgeInset, panel.height - kBadgeSide - kBadgeInset,
                                kBadgeSide, kBadgeSide));
}
