/*
 * Builds two panels and turns taps on their buttons into delegate calls. One overload of
 * createRelationViewWithType fills the main panel and the other the list panel; both create their
 * container once, keep it, and refill it from empty when they build. unlockListCount_ is shared:
 * buildHidden and the list overload write it, and backToUnlockView hands it to the delegate.
 * Button handlers hold this object weakly, so it must already be owned by a shared_ptr when a
 * panel with buttons is built.
 */
#include "UI/Relation/RelationUnlockView.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/TTStyledTextParser.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"

BASE_REGISTER_CLASS(RelationUnlockView, ui::View)

namespace {

constexpr const char* kUnlockListPicture = "relation_unlock_list_btn";
constexpr const char* kUnlockLinePicture = "relation_unlock_view_line";
constexpr const char* kUnlockPersonPicture = "relation_unlock_person";
constexpr const char* kUnlockLockPicture = "relation_lock_image";
constexpr const char* kUnlockBarPicture = "my_group_head_view_title_alpha_bg";
constexpr const char* kUnlockWishPicture = "relation_search_wish";

// The count lines: a number in the shared "relationText" run, without line breaks or links.
void setRelationCountLine(TTTabrinStyledTextLabel& label, const std::string& markup) {
  auto parser = base::make<TTStyledTextParser>();
  parser->parseLineBreaks = false;
  parser->parseURLs = false;
  label.setContentStr(markup);
  // Markup that fails to parse clears the styled text with null, while the raw markup stays behind
  // as the content string set just before.
  label.setText(parser->parseXHTML(markup) ? gfx::StyledText::make(parser->rootNodes()) : nullptr);
}

// The frame is used as given and not fitted to the text. Callers stack further views from
// frame().maxY(), so either the height passed in is the real one or they call sizeToFit() before
// placing anything below.
std::shared_ptr<ui::Label> relationPlainLabel(const gfx::Rect& frame, const std::string& text,
                                              const gfx::Font& font, const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Left);
  return label;
}

std::shared_ptr<ui::ImageView> relationDivider(double y, double width) {
  auto line = ui::ImageView::create(gfx::Image::named(kUnlockLinePicture));
  line->setFrame(gfx::Rect(0, y, width, 1));
  return line;
}

// The long message of a panel (seven spaces open it, as a first-line indent).
std::shared_ptr<ui::Label> relationMessage(double y, double width, const std::string& text) {
  // Starting at x 5 with 15 taken off the width leaves 10 points free on the right. The height
  // stays 40 whatever the text, and the button under the message is placed from it.
  auto label = relationPlainLabel(gfx::Rect(5, y, width - 15, 40), text, gfx::Font::systemFont(16),
                                  gfx::Color::fromRGB255(200, 200, 200));
  label->setNumberOfLines(0);
  return label;
}

void clearRelationPanel(ui::View& panel) {
  // Iterates over a copy, because removeFromSuperview() changes the panel's own child list while
  // the loop runs.
  const auto views = panel.subviews();
  for (const auto& v : views) v->removeFromSuperview();
}

// A key that is missing or holds an empty text counts as absent.
std::string relationRowText(const base::Value& row, const char* key) {
  const base::Value v = row[key];
  // An explicit null is turned into the empty string as well, so callers need only test empty().
  return v.isPresent() && !v.isNull() ? v.stringValue() : std::string();
}

}  // namespace

RelationUnlockView::RelationUnlockView() = default;

RelationUnlockView::RelationUnlockView(const gfx::Rect& frame) : ui::View(frame) { setClipsToBounds(false); }

RelationUnlockView::~RelationUnlockView() = default;

// Negative totals are treated like zero: -1 and 0 give "?", 7 gives "07" and 10 gives "10".
std::string RelationUnlockView::mainCountText(int total) {
  if (total <= 0) return "?";
  return total < 10 ? base::format("0%d", total) : std::to_string(total);
}

// Zero is caught before the padding, so it reads "0" and not "00"; 3 gives "03".
std::string RelationUnlockView::listCountText(int count) {
  if (count <= 0) return "0";
  return count < 10 ? base::format("0%d", count) : std::to_string(count);
}

// Spreads the tiles with equal gaps, cut to whole points. Three tiles leave 286 - 276 = 10 for
// four gaps, so the gap is 2 and the tiles start at 2, 96 and 190; two tiles get a gap of 34 and
// start at 34 and 160. Four would make the gap negative and the tiles overlap, which is why
// buildHidden stops at three.
double RelationUnlockView::tileX(int count, int index) {
  const int gap = static_cast<int>((kTileRowWidth - kTileWidth * count) / (count + 1));
  return gap * (index + 1) + kTileWidth * index;
}

std::shared_ptr<ui::Button> RelationUnlockView::actionButton(const gfx::Rect& frame, const std::string& title,
                                                             const char* picture,
                                                             void (RelationUnlockView::*action)()) {
  auto button = ui::Button::create(ui::ButtonType::Custom);
  button->setFrame(frame);
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  button->setBackgroundImage(gfx::Image::named(picture), ui::kControlStateNormal);
  button->setBackgroundColor(gfx::Color::clear());
  // The handler must not own this object: the object owns the panel, the panel owns the button and
  // the button owns the handler, so a strong pointer would close a cycle and none of them would be
  // freed.
  std::weak_ptr<RelationUnlockView> weak = std::static_pointer_cast<RelationUnlockView>(shared_from_this());
  button->addTarget(
      weak,
      [weak, action](ui::Control&) {
        // The locked pointer lives until the action returns, so this object survives the call even
        // if the delegate drops its last other reference meanwhile.
        if (auto self = weak.lock()) ((*self).*action)();
      },
      ui::kControlEventTouchUpInside);
  return button;
}

// Types other than 0 and 3 still create or resize the container but leave its contents as they
// were. The container has to exist before either builder runs, since both dereference unlockMain_.
void RelationUnlockView::createRelationViewWithType(int type, int hidden, int total) {
  if (!unlockMain_) {
    unlockMain_ = base::make<ui::View>(bounds());
    unlockMain_->setBackgroundColor(gfx::Color::clear());
  }
  // Set on every call, not just at creation, so that the panel follows a holder resized since the
  // last build.
  unlockMain_->setFrame(bounds());
  if (type == kMainHidden) buildHidden(hidden, total);
  if (type == kMainAllRevealed) buildAllRevealed(total);
}

void RelationUnlockView::buildHidden(int hidden, int total) {
  ui::View& panel = *unlockMain_;
  clearRelationPanel(panel);
  // The count label is reused: clearing the panel only detaches it, and this member keeps it
  // alive. Its frame is set again because the last sizeToFit() changed it.
  if (!relationCount_) relationCount_ = TTTabrinStyledTextLabel::create(gfx::Rect());
  relationCount_->setFrame(gfx::Rect(0, 0, 140, 30));
  setRelationCountLine(*relationCount_,
                       "有 <span class=\"relationText\">" + mainCountText(total) + "</span> 人暗恋我");
  relationCount_->setBackgroundColor(gfx::Color::clear());
  relationCount_->setTextColor(gfx::Color::darkGray());
  relationCount_->setFont(gfx::Font::boldSystemFont(16));
  // Must come before the tip is placed: tip, divider and tiles are stacked from this label's
  // fitted bottom edge.
  relationCount_->sizeToFit();
  panel.addSubview(relationCount_);
  // Holds the total as given until a list build replaces it with the number of rows. A negative
  // total is kept too, and makes backToUnlockView do nothing.
  unlockListCount_ = total;

  auto tip = relationPlainLabel(gfx::Rect(0, relationCount_->frame().maxY(), 100, 20), "点击解开暗恋",
                                gfx::Font::boldSystemFont(12), gfx::Color::gray());
  panel.addSubview(tip);

  // Unlike the count label, this button is made anew on each build, so a pointer taken from
  // unlockBtn() earlier refers to a detached one.
  unlockBtn_ = actionButton(gfx::Rect(230, 0, 53, 45), "已解开", kUnlockListPicture, &RelationUnlockView::enterUnlockList);
  unlockBtn_->setClipsToBounds(true);
  unlockBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, 0, 8, 0));
  if (auto* title = unlockBtn_->titleLabel()) title->setFont(gfx::Font::systemFont(13));
  panel.addSubview(unlockBtn_);

  auto line = relationDivider(tip->frame().maxY() + 10, 284);
  panel.addSubview(line);

  // With no admirers the header stands alone, whatever `hidden` says.
  if (total == 0) return;
  // The capped number is also the count given to tileX, so fewer tiles spread out: hidden 5 gives
  // three tiles, hidden 2 gives two at 34 and 160, and hidden 0 gives none.
  const int n = std::min(hidden, 3);
  if (n < 0) return;
  for (int i = 0; i < n; ++i) addLockTile(tileX(n, i), line->frame().maxY() + 12);
}

// The bar covers the tile's lowest 28 points, from y 72 to 100, and is a button itself, so tile
// and bar both get the handler. No tile index is passed on: the delegate learns only that one more
// admirer is wanted, not which tile was tapped.
void RelationUnlockView::addLockTile(double x, double y) {
  std::weak_ptr<RelationUnlockView> weak = std::static_pointer_cast<RelationUnlockView>(shared_from_this());
  auto unlock = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->unlockNewRelation();
  };
  auto tile = ui::Button::create(ui::ButtonType::Custom);
  tile->setFrame(gfx::Rect(x, y, kTileWidth, kTileHeight));
  tile->setBackgroundImage(gfx::Image::named(kUnlockPersonPicture), ui::kControlStateNormal);
  tile->setBackgroundColor(gfx::Color::fromWhite(0.5));
  tile->addTarget(weak, unlock, ui::kControlEventTouchUpInside);

  auto bar = ui::Button::create(ui::ButtonType::Custom);
  bar->setFrame(gfx::Rect(0, kTileHeight - 28, kTileWidth, 28));
  bar->setTitle("解开", ui::kControlStateNormal);
  bar->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  if (auto* title = bar->titleLabel()) title->setFont(gfx::Font::systemFont(16));
  // The left inset pushes the title to the right, away from the lock picture that spans x 16 to
  // 31.
  bar->setTitleEdgeInsets(gfx::EdgeInsets(0, 20, 0, 0));
  bar->setBackgroundImage(gfx::Image::named(kUnlockBarPicture), ui::kControlStateNormal);
  bar->setBackgroundColor(gfx::Color::clear());
  bar->addTarget(weak, unlock, ui::kControlEventTouchUpInside);
  auto lock = ui::ImageView::create(gfx::Image::named(kUnlockLockPicture));
  lock->setFrame(gfx::Rect(16, 5, 15, 18));
  lock->setUserInteractionEnabled(true);
  bar->addSubview(lock);
  tile->addSubview(bar);
  unlockMain_->addSubview(tile);
}

// The total only chooses between two sets of words; the layout is the same, and the button leads
// to the list in both cases. unlockListCount_ is not touched, and relationCount_ and unlockBtn_
// from an earlier buildHidden stay set but detached.
void RelationUnlockView::buildAllRevealed(int total) {
  ui::View& panel = *unlockMain_;
  clearRelationPanel(panel);
  const bool some = total != 0;
  auto title = relationPlainLabel(gfx::Rect(0, 0, 280, 30), some ? "亲,已经解开所有暗恋了" : "亲,还没有人暗恋你,赶紧去活跃下吧~",
                                  gfx::Font::boldSystemFont(16), gfx::Color::darkGray());
  title->sizeToFit();
  panel.addSubview(title);
  auto second = relationPlainLabel(gfx::Rect(0, title->frame().maxY(), 260, 20), some ? "看看都是谁吧~" : "看看有喜欢的就暗恋吧~",
                                   gfx::Font::boldSystemFont(12), gfx::Color::gray());
  panel.addSubview(second);
  auto line = relationDivider(second->frame().maxY() + 10, panel.frame().width() - 14);
  panel.addSubview(line);
  auto message = relationMessage(line->frame().maxY() + 10, frame().width(),
                                 some ? "       亲,已经解开所有的暗恋了,点击下面按钮,去看看吧~" : "       亲,赶紧去活跃下增加人气吧~");
  panel.addSubview(message);
  auto go = actionButton(gfx::Rect(40, message->frame().maxY() + 15, frame().width() - 90, 35), "去看看啦",
                         kUnlockWishPicture, &RelationUnlockView::enterUnlockList);
  if (auto* label = go->titleLabel()) label->setFont(gfx::Font::systemFont(16));
  panel.addSubview(go);
}

void RelationUnlockView::createRelationViewWithType(int type, const base::Value& list) {
  if (type != kListEntries && type != kListEmpty) return;
  if (!unlockListView_) {
    unlockListView_ = base::make<ui::View>(bounds());
    unlockListView_->setBackgroundColor(gfx::Color::clear());
  }
  unlockListView_->setFrame(bounds());
  // Anything that is not an array counts as zero rows. The number is stored here because the list
  // panel's buttons report it through backToUnlockView.
  unlockListCount_ = list.isArray() ? static_cast<int>(list.count()) : 0;
  createListViewWithType(type, list);
}

// The header follows the number of rows, but the body follows `type`: kListEntries with no rows
// shows neither avatars nor message, and kListEmpty shows the message even when rows are given.
// The caller has to pick the type that fits the list.
void RelationUnlockView::createListViewWithType(int type, const base::Value& list) {
  const std::size_t count = list.isArray() ? list.count() : 0;
  if (count == 0) TLOG_DEBUG("<TRACE>(%d): array is Error or Empty", __LINE__);
  ui::View& panel = *unlockListView_;
  clearRelationPanel(panel);
  if (!unlockedCount_) unlockedCount_ = TTTabrinStyledTextLabel::create(gfx::Rect());
  unlockedCount_->setFrame(gfx::Rect(0, 0, 140, 30));
  setRelationCountLine(*unlockedCount_, "已经解开 <span class=\"relationText\">" +
                                            listCountText(static_cast<int>(count)) + "</span> 个暗恋");
  unlockedCount_->setBackgroundColor(gfx::Color::clear());
  unlockedCount_->setTextColor(gfx::Color::darkGray());
  unlockedCount_->setFont(gfx::Font::boldSystemFont(16));
  unlockedCount_->sizeToFit();
  panel.addSubview(unlockedCount_);
  auto tip = relationPlainLabel(gfx::Rect(0, unlockedCount_->frame().maxY(), 100, 20), "看看都是谁吧~",
                                gfx::Font::boldSystemFont(12), gfx::Color::gray());
  panel.addSubview(tip);
  auto back = actionButton(gfx::Rect(230, 0, 53, 45), "返回", kUnlockListPicture, &RelationUnlockView::backToUnlockView);
  back->setTitleEdgeInsets(gfx::EdgeInsets(0, 0, 8, 0));
  if (auto* title = back->titleLabel()) title->setFont(gfx::Font::systemFont(13));
  panel.addSubview(back);
  // The divider takes its width from the main panel when that has been built, and from the holder
  // otherwise.
  const double mainWidth = unlockMain_ ? unlockMain_->frame().width() : frame().width();
  auto line = relationDivider(tip->frame().maxY() + 10, mainWidth - 2);
  panel.addSubview(line);

  if (type == kListEntries) {
    std::weak_ptr<RelationUnlockView> weak = std::static_pointer_cast<RelationUnlockView>(shared_from_this());
    for (std::size_t i = 0; i < count; ++i) {
      const base::Value row = list[i];
      const int index = static_cast<int>(i);
      // Columns are 71 points apart and rows 92. Index 5 falls in column 1 of row 1, so x is 76
      // and y is 92 below the first row. The fourth column ends at 3 * 71 + 5 + 64 = 282. A row
      // holds the avatar and its name, which ends 64 - 5 + 30 = 89 points down, leaving 3 spare.
      auto avatar = TabrinAvatarButton::create(gfx::Rect((index % kAvatarsPerRow) * 71 + 5,
                                                         line->frame().maxY() + 10 + (index / kAvatarsPerRow) * 92,
                                                         kAvatarSide, kAvatarSide));
      const std::string picture = relationRowText(row, "_relation_avatar");
      if (!picture.empty()) {
        ButtonImageLoader::setImageWithURL(*avatar, CampusSingleton::convertNeedPath(picture),
                                           gfx::Image::named(kUnlockPersonPicture));
      } else {
        avatar->setImage(gfx::Image::named(kUnlockPersonPicture), ui::kControlStateNormal);
      }
      avatar->layer().setBorderWidth(0.8);
      avatar->layer().setBorderColor(gfx::Color::fromRGB255(210, 210, 210));
      avatar->layer().setCornerRadius(1);
      avatar->setBackgroundColor(gfx::Color::fromWhite(0.5));
      // The tag is the only link from a tapped avatar back to its row: it goes to the delegate as
      // the index, and tag 0 marks the avatar that may carry the new mark.
      avatar->setTag(index);
      avatar->addTarget(
          weak,
          [weak](ui::Control& control) {
            auto self = weak.lock();
            // The button is taken from the argument instead of being captured, as a handler owning
            // its own button would keep it alive for good.
            if (auto* button = dynamic_cast<ui::Button*>(&control); self && button) self->enterPersonInfoView(*button);
          },
          ui::kControlEventTouchUpInside);
      // Only the first avatar gets the mark, and only if setNewsUnlock(true) came before this
      // build. The dot has to stay the last subview added to the avatar, because
      // enterPersonInfoView looks for it at the end of the list. A radius of 5 turns the 10-point
      // square into a circle.
      if (index == 0 && newsUnlock_) {
        auto dot = ui::Label::create(gfx::Rect(kAvatarSide - 15, 5, 10, 10));
        dot->setBackgroundColor(gfx::Color::fromRGB255(219, 37, 86));
        dot->layer().setCornerRadius(5);
        avatar->addSubview(dot);
      }
      panel.addSubview(avatar);
      const std::string name = relationRowText(row, "_relation_name");
      auto label = ui::Label::create(gfx::Rect(avatar->frame().minX() - 5, avatar->frame().maxY() - 5,
                                               kAvatarSide + 10, 30));
      label->setText(name.empty() ? "女神" : name);
      label->setTextAlignment(gfx::TextAlignment::Center);
      label->setTextColor(gfx::Color::gray());
      label->setBackgroundColor(gfx::Color::clear());
      label->setFont(gfx::Font::systemFont(16));
      panel.addSubview(label);
    }
    return;
  }
  auto message = relationMessage(line->frame().maxY() + 10, frame().width(),
                                 "       亲,你还没有解开暗恋的人哦,点击下面按钮,去解开吧~");
  panel.addSubview(message);
  auto go = actionButton(gfx::Rect(40, message->frame().maxY() + 20, frame().width() - 90, 35), "立即解开",
                         kUnlockWishPicture, &RelationUnlockView::backToUnlockView);
  if (auto* title = go->titleLabel()) title->setFont(gfx::Font::systemFont(16));
  panel.addSubview(go);
}

void RelationUnlockView::enterUnlockList() {
  // The list panel is filled on its first build, which the owner makes on this call.
  if (!unlockListView_) {
    unlockListView_ = base::make<ui::View>(bounds());
    unlockListView_->setBackgroundColor(gfx::Color::clear());
  }
  // The delegate receives a reference, hence the creation above. On later calls the panel goes out
  // with the contents of its last build until the owner fills it again.
  if (auto d = delegate_.lock()) d->turnToRelationController(*unlockListView_);
}

void RelationUnlockView::unlockNewRelation() {
  if (auto d = delegate_.lock()) d->unlockNewRelation(*this);
}

void RelationUnlockView::backToUnlockView() {
  // List builds store zero or more, so a negative value can only be a total passed to buildHidden.
  if (unlockListCount_ < 0) return;
  if (auto d = delegate_.lock()) d->backToMainRelationView(unlockListCount_);
}

void RelationUnlockView::enterPersonInfoView(ui::Button& sender) {
  if (sender.tag() == 0 && !sender.subviews().empty()) {
    // The new mark is the avatar's topmost label.
    const auto top = sender.subviews().back();
    // A button's own title is a label too; without the second test an avatar with no mark could
    // lose its title label.
    if (dynamic_cast<ui::Label*>(top.get()) && top.get() != sender.titleLabel()) {
      top->removeFromSuperview();
      // Cleared before the delegate is called, so a list rebuilt during that call no longer shows
      // the dot.
      newsUnlock_ = false;
    }
  }
  if (auto d = delegate_.lock()) d->enterPersonViewWithTag(sender.tag());
}
