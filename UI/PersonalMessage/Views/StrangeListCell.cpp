/*
 * Builds a request row in code, registers that builder under a layout name at start-up, and fills
 * rows from joined database columns. `loadFromInterface` asks the registry for the layout, which
 * runs the registered builder's view tree through to a finished cell. `setCell` then works on the
 * outlets the builder has set, and may run again on the same cell when the table reuses it. Label
 * and avatar outlets are weak, so `setCell` tests each one before use, while the arrow is held
 * strongly because it is taken out of the row and put back.
 */
#include "UI/PersonalMessage/Views/StrangeListCell.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/RowGround.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(StrangeListCell, ui::TableViewCell)

namespace {

constexpr double kRequestRowWidth = 320;

std::string requestRowText(const base::Value& row, const char* key) { return row[key].stringValue(); }

// The layout: avatar on the left, the name over the subtitle and the content line, the arrow
// (or, while an answer is on its way, the indicator) at the right end.
ui::Interface buildStrangeListCell() {
  ui::Interface layout;
  // The views below are placed for a row 320 points wide and use fixed frames, so the cell gets
  // its size before anything is computed from it.
  auto cell = base::make<StrangeListCell>(ui::TableViewCellStyle::Default,
                                          StrangeListCell::kReuseIdentifier);
  cell->setFrame(gfx::Rect(0, 0, kRequestRowWidth, StrangeListCell::kHeight));
  ui::View& content = cell->contentView();
  auto avatar = TabrinAvatarButton::create(gfx::Rect(10, 10, 43, 43));
  content.addSubview(avatar);
  avatar->custominit();
  auto title = ui::Label::create(gfx::Rect(63, 7, 200, 20));
  title->setFont(gfx::Font::boldSystemFont(15));
  title->setTextColor(gfx::Color::darkGray());
  title->setBackgroundColor(gfx::Color::clear());
  auto subtitle = ui::Label::create(gfx::Rect(63, 27, 215, 16));
  subtitle->setFont(gfx::Font::systemFont(13));
  subtitle->setTextColor(gfx::Color::fromRGBA(0.191, 0.264, 0.446, 1));
  subtitle->setBackgroundColor(gfx::Color::clear());
  auto line = ui::Label::create(gfx::Rect(63, 43, 215, 15));
  line->setFont(gfx::Font::systemFont(12));
  line->setTextColor(gfx::Color::gray());
  line->setBackgroundColor(gfx::Color::clear());
  auto indicator = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::Gray);
  // Spans x 285 to 305 and is centred vertically: (63 - 20) / 2 = 21.5. This overlaps the arrow's
  // place, so just one of the two may show at a time.
  indicator->setFrame(gfx::Rect(kRequestRowWidth - 35, (StrangeListCell::kHeight - 20) / 2, 20, 20));
  // Stopping the indicator is enough to hide it; `setCell` relies on this and never hides it
  // itself.
  indicator->setHidesWhenStopped(true);
  auto arrowPicture = gfx::Image::named("common_arrow");
  // Without the picture the arrow view still gets a sensible frame: with 10 by 13 it sits at x 320
  // - 20 - 10 = 290 and y (63 - 13) / 2 = 25.
  const gfx::Size arrowSize = arrowPicture ? arrowPicture->size() : gfx::Size(10, 13);
  auto arrow = ui::ImageView::create(gfx::Rect(kRequestRowWidth - 20 - arrowSize.width,
                                               (StrangeListCell::kHeight - arrowSize.height) / 2,
                                               arrowSize.width, arrowSize.height));
  arrow->setImage(arrowPicture);
  // The pointers are converted to the base view type explicitly because a braced list needs one
  // common element type.
  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(title), std::shared_ptr<ui::View>(subtitle),
        std::shared_ptr<ui::View>(line), std::shared_ptr<ui::View>(indicator),
        std::shared_ptr<ui::View>(arrow)}) {
    content.addSubview(view);
  }
  // The setters, apart from the arrow's, keep weak references. The views must therefore already be
  // in the content view, which keeps them alive once this function's locals and the layout are
  // gone.
  cell->setAvatarButton(avatar);
  cell->setTitle(title);
  cell->setSubtitile(subtitle);
  cell->setContent(line);
  cell->setIndicator(indicator);
  cell->setArrowImage(arrow);
  // Called by hand because the tree is built in code. It must follow `setFrame`, since the
  // backgrounds are made from the cell's current frame.
  cell->awakeFromNib();
  layout.topLevel.push_back(cell);
  layout.outlets = {{"avatarButton", avatar}, {"title", title},         {"subtitile", subtitle},
                    {"content", line},        {"indicator", indicator}, {"arrowImage", arrow}};
  return layout;
}

// The name must match the one `loadFromInterface` asks for.
BASE_REGISTER_AT_START(ui::InterfaceRegistry::registerInterface("StrangeListCell", buildStrangeListCell));

}  // namespace

StrangeListCell::StrangeListCell() = default;
StrangeListCell::StrangeListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
StrangeListCell::~StrangeListCell() = default;

std::shared_ptr<StrangeListCell> StrangeListCell::loadFromInterface() {
  ui::Interface layout = ui::InterfaceRegistry::load("StrangeListCell");
  if (layout.topLevel.empty()) return nullptr;
  // Gives null as well when the first top-level object is of another class, so callers have to
  // check the result.
  return std::dynamic_pointer_cast<StrangeListCell>(layout.topLevel.front());
}

void StrangeListCell::awakeFromNib() {
  setBackgroundView(allocBackGroundViewWithImageName("pm_cell_background"));
  setSelectedBackgroundView(allocBackGroundViewWithImageName("pm_cell_background_highlight"));
}

std::shared_ptr<ui::View> StrangeListCell::allocBackGroundViewWithImageName(const std::string& imageName) const {
  return RowGround::withPicture(imageName, frame());
}

void StrangeListCell::setCell(const base::Value& row) {
  // The first column that isn't blank wins: a blank name with alias "Bo" shows "Bo". If all three
  // are blank, the mobile column's text is still set, which clears the name a reused row had
  // before.
  std::string name = requestRowText(row, "_friends_name");
  if (base::isBlank(name)) name = requestRowText(row, "_friends_alias");
  if (base::isBlank(name)) name = requestRowText(row, "_friends_mobile");
  if (auto label = title()) label->setText(name);

  // The type is compared as text, so it has to read exactly "4" or "36" for either branch to run.
  const std::string kind = requestRowText(row, "_personal_messages_content_type");
  if (kind == "4") {
    if (auto label = subtitile()) {
      label->setText(base::Bundle::localizedString("want to add you as a friend", "想加你为好友"));
    }
    if (auto label = content()) label->setText(requestRowText(row, "_personal_messages_text"));
  } else if (kind == "36") {
    if (auto label = subtitile()) label->setText(requestRowText(row, "_personal_messages_text"));
    // Emptied explicitly, because a reused row may still hold the message of an earlier friend
    // request here.
    if (auto label = content()) label->setText(std::string());
  }

  if (auto avatar = avatarButton()) {
    avatar->setUser(UserInfo::userInfoWithUserID(requestRowText(row, "_friends_friend"),
                                                 requestRowText(row, "_friends_name"),
                                                 requestRowText(row, "_friends_avatar")));
  }

  auto spinner = indicator();
  // Both branches undo each other, so a reused row ends in the right state whichever one it showed
  // last.
  if (row["_friends_status"].intValue() != 0) {
    if (spinner) spinner->startAnimating();
    // Leaving the superview drops the tree's reference; `arrowImage_` keeps the view for the other
    // branch to add again.
    if (arrowImage_) arrowImage_->removeFromSuperview();
  } else {
    if (spinner) spinner->stopAnimating();
    // The superview test leaves an arrow that is already in place alone. Its frame was set when
    // the row was built and still holds after it returns.
    if (arrowImage_ && !arrowImage_->superview()) contentView().addSubview(arrowImage_);
  }
}
