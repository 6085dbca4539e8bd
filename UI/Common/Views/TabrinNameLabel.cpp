/*
 * Switches an imaged label between a user's name, with a badge if verified, and a plain title.
 * updateWithUser() and updateWithTitle() decide whether the badge is hidden, set the text and ask
 * for layout. layoutSubviews() then places both from the base class's measure(), in which a hidden
 * badge has no width, so the text moves left.
 */
#include "UI/Common/Views/TabrinNameLabel.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(TabrinNameLabel, TabrinImagedLabel)

TabrinNameLabel::TabrinNameLabel() { commonInit(); }
TabrinNameLabel::TabrinNameLabel(const gfx::Rect& frame) : TabrinImagedLabel(frame) { commonInit(); }
TabrinNameLabel::~TabrinNameLabel() = default;

std::shared_ptr<TabrinNameLabel> TabrinNameLabel::create(const gfx::Rect& frame) {
  return base::make<TabrinNameLabel>(frame);
}

void TabrinNameLabel::commonInit() {
  imageView()->setImage(gfx::Image::named("realname_verified"));
  setImageEdgeInsets(gfx::EdgeInsets(2, 0, 2, 2));
  setIsShowDisplayName(true);
}

void TabrinNameLabel::setUser(std::shared_ptr<UserInfo> user) {
  // Compares pointers, not contents. After a change inside the same record, or to bring the name
  // back after setTitle(), updateWithUser() has to be called directly.
  if (user == user_) return;
  user_ = std::move(user);
  updateWithUser();
}

void TabrinNameLabel::updateWithUser() {
  const std::string id = user_ ? user_->user_id : std::string();
  // With no user the lookup gets an empty id, and the text below stays empty.
  imageView()->setHidden(!CampusSingleton::sharedInstance()->isVerifiedAvata(id));
  std::string text;
  if (user_) text = isShowDisplayName_ ? user_->displayName() : user_->name;
  textLabel()->setText(text);
  setNeedsLayout();
}

void TabrinNameLabel::setTitle(const std::string& title) { updateWithTitle(title); }

void TabrinNameLabel::updateWithTitle(const std::string& title) {
  imageView()->setHidden(true);
  textLabel()->setText(title);
  setNeedsLayout();
}

std::string TabrinNameLabel::title() const { return textLabel()->text(); }

void TabrinNameLabel::layoutSubviews() {
  const double h = bounds().size.height;
  const Measures m = measure(bounds().size.width);
  const gfx::EdgeInsets& im = imageEdgeInsets();
  const gfx::EdgeInsets& tm = textEdgeInsets();
  // With h 30 and a line height of 16 the row starts at 14. The badge comes first here whatever
  // labelFirst says, and the text gets its measured width, not the rest of the row.
  const double y0 = h - m.lineHeight;
  imageView()->setFrame(gfx::Rect(im.left, y0 + im.top, m.image.width, m.image.height));
  textLabel()->setFrame(gfx::Rect(im.left + m.image.width + im.right + tm.left, y0 + tm.top,
                                  m.text.width, m.text.height));
}
