/*
 * Fills and lays out one row of a players board from a user record, in one of two arrangements: a
 * leader row with a date header and a coloured strip, or a compact row with an optional rank mark.
 * The constructor makes the views that every row needs and didInit() wires the vote button. Each
 * loadData() then empties the content view, sets the texts, runs layoutLeader() or layoutRow(),
 * and adds the shared views on top. A tap on the vote button goes through voteToThePerson() to the
 * delegate, using the record kept by the last loadData().
 */
#include "UI/Activity/Views/MajorActivUserCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Activity/Models/MajorActivityUser.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(MajorActivUserCell, ui::TableViewCell)

namespace {

gfx::Color majorUserStripColor() { return gfx::Color::fromRGB255(36, 119, 146); }

// The label comes back without a frame or a parent, so the caller has to give it both.
std::shared_ptr<ui::Label> majorUserLabel(const gfx::Color& color, double fontSize) {
  auto label = ui::Label::create();
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(color);
  label->setFont(gfx::Font::systemFont(fontSize));
  return label;
}

}  // namespace

MajorActivUserCell::MajorActivUserCell() : MajorActivUserCell("topCell") {}

// Only the avatar joins the content view here. The other views wait for loadData(), which removes
// and adds them all again on each call, so a cell that was never loaded shows no name, votes or
// button.
MajorActivUserCell::MajorActivUserCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
  avatar_ = TabrinAvatarButton::create();
  contentView().addSubview(avatar_);
  avatar_->custominit();
  nameLable_ = majorUserLabel(gfx::Color::white(), 17);
  departmentLabel_ = majorUserLabel(gfx::Color::gray(), 12);
  departmentLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  voteLabel_ = majorUserLabel(gfx::Color::white(), 12);
  voteBtn_ = ui::Button::create(ui::ButtonType::Custom);
  voteBtn_->setImage(gfx::Image::named("activity_vote_nomal"), ui::kControlStateNormal);
  voteBtn_->setImage(gfx::Image::named("activity_vote_highlight"), ui::kControlStateHighlighted);
  voteBtn_->setBackgroundColor(gfx::Color::clear());
}

// The target needs weak_from_this(), which is still empty while the constructor runs, so the
// wiring waits until a shared_ptr owns the cell. The handler holds the cell weakly: a strong
// capture would let the cell's own button keep the cell alive.
void MajorActivUserCell::didInit() {
  ui::TableViewCell::didInit();
  std::weak_ptr<base::Object> weak = weak_from_this();
  voteBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto cell = std::static_pointer_cast<MajorActivUserCell>(weak.lock())) cell->voteToThePerson();
  }, ui::kControlEventTouchUpInside);
}

MajorActivUserCell::~MajorActivUserCell() = default;

// The kinds are not row numbers throughout: rows 0, 1 and 2 map to themselves, but row 3 and later
// all give 4.
int MajorActivUserCell::kindForRow(std::size_t row) {
  switch (row) {
    case 0: return kLeaderKind;
    case 1: return kSecondKind;
    case 2: return kThirdKind;
    default: return kPlainKind;
  }
}

// Testing against 0 instead of 1 also counts negative odd values, whose remainder in C++ is -1. A
// leader with 3 gets the mark, one with 2 does not, and a second-row player with 3 does not
// either.
bool MajorActivUserCell::showsPromotion(const MajorActivityUser& user, int kind) {
  return kind == kLeaderKind && user.promotionValue() % 2 != 0;
}

bool MajorActivUserCell::voteButtonShown(const MajorActivityUser& user, int kind, int maxPromotion,
                                         bool isActiveOver) {
  // Only players who entered after the last announcement can still be voted for.
  const auto announce = MajorActivityUser::millis(user.announce);
  // Both times must be present and the entry strictly later: with an announcement at 1000, an
  // entry at 1000 gives no button and one at 1001 does. A missing time also gives none.
  const auto entered = MajorActivityUser::millis(user.enter_time);
  bool shown = announce && entered && *announce < *entered;
  if (isActiveOver) shown = false;
  // The first day's promoted leader stays open to votes while the event runs.
  if (showsPromotion(user, kind) && user.promotionValue() == maxPromotion && !isActiveOver) shown = true;
  return shown;
}

// What is sent is the record's the_id, not the user_id that the avatar uses. Without a delegate or
// a loaded user the tap does nothing.
void MajorActivUserCell::voteToThePerson() {
  auto delegate = delegate_.lock();
  if (delegate && user_) delegate->voteUserWithSelectUserId(user_->the_id);
}

void MajorActivUserCell::loadData(std::shared_ptr<MajorActivityUser> user, int kind, int maxPromotion,
                                  bool isActiveOver) {
  user_ = std::move(user);
  ui::View& content = contentView();
  // This is a copy of the list, so removing views does not disturb the loop. The sweep also takes
  // out views that no member holds, such as the leader's board caption.
  const auto old = content.subviews();
  for (const auto& v : old) v->removeFromSuperview();
  // These views belong to some rows only. Clearing them keeps a reused cell from reporting, or
  // adding again, a strip or mark of its former row.
  promotionLabel_.reset();
  rankMark_.reset();
  monthLabel_.reset();
  dayLabel_.reset();
  strip_.reset();
  // A null user leaves an empty row, and voteToThePerson() then has nothing to send.
  if (!user_) return;

  const bool shown = voteButtonShown(*user_, kind, maxPromotion, isActiveOver);
  voteBtn_->setAlpha(shown ? 1 : 0);
  nameLable_->setText(user_->user_name);
  departmentLabel_->setText(user_->depart_name);
  voteLabel_->setText(base::format("得票 %d", user_->vote_count));
  // The label has to exist before the layout runs, because layoutLeader() tests it to decide how
  // the button and the mark share the strip.
  if (showsPromotion(*user_, kind)) {
    promotionLabel_ = majorUserLabel(gfx::Color::white(), 13);
    promotionLabel_->setTextAlignment(gfx::TextAlignment::Center);
    promotionLabel_->setText(kPromotedText);
  }
  if (kind == kLeaderKind) {
    layoutLeader(shown);
  } else {
    layoutRow(kind);
  }
  // The shared views are added after the layout has added its own, so they lie above the strip and
  // the rank mark.
  content.addSubview(avatar_);
  content.addSubview(nameLable_);
  content.addSubview(departmentLabel_);
  content.addSubview(voteLabel_);
  content.addSubview(voteBtn_);
  if (promotionLabel_) content.addSubview(promotionLabel_);
  if (strip_) content.sendSubviewToBack(strip_.get());
  avatar_->setUser(UserInfo::userInfoWithUserID(user_->user_id, user_->user_name, user_->avatar));
}

// The strip covers 60 to 113 of the 120 high row, with the date above it. The avatar, 48 to 102,
// overlaps the strip's top edge. The user's name starts at 18 + 54 + 10 = 82.
void MajorActivUserCell::layoutLeader(bool buttonShown) {
  ui::View& content = contentView();
  const gfx::Color color = majorUserStripColor();
  strip_ = ui::View::create(gfx::Rect(0, 60, std::max(286.0, content.bounds().width()), 53));
  strip_->setBackgroundColor(color);
  content.addSubview(strip_);

  monthLabel_ = majorUserLabel(color, 16);
  monthLabel_->setFrame(gfx::Rect(100, 5, 40, 30));
  monthLabel_->setTextAlignment(gfx::TextAlignment::Center);
  monthLabel_->setText(user_->enterMonth() + "月");
  content.addSubview(monthLabel_);
  dayLabel_ = majorUserLabel(color, 36);
  dayLabel_->setFrame(gfx::Rect(monthLabel_->frame().maxX() + 5, 0, 100, 60));
  dayLabel_->setText(user_->enterDayOfMonth() + "日");
  content.addSubview(dayLabel_);
  auto board = majorUserLabel(gfx::Color::darkGray(), 12);
  // The month ends at 35, so the caption starts at 21. The two boxes overlap by 14 to bring their
  // texts closer together.
  board->setFrame(gfx::Rect(monthLabel_->frame().x(), monthLabel_->frame().maxY() - 14, 40, 30));
  board->setTextAlignment(gfx::TextAlignment::Center);
  board->setText("投票榜");
  content.addSubview(board);

  avatar_->setFrame(gfx::Rect(18, 48, 54, 54));
  nameLable_->setTextColor(gfx::Color::white());
  nameLable_->setFrame(gfx::Rect(avatar_->frame().maxX() + 10, 63, 160, 30));
  voteLabel_->setTextColor(gfx::Color::white());
  voteLabel_->setFrame(gfx::Rect(nameLable_->frame().x(), nameLable_->frame().maxY() - 8, 160, 25));
  // layoutRow() shows this label again. Each layout sets the hidden flag and the text colours
  // itself, since a cell can change between the two arrangements.
  departmentLabel_->setHidden(true);
  voteBtn_->setFrame(gfx::Rect(233, 60, 45, 53));
  if (promotionLabel_) {
    // With both on show, the button shrinks to 62 to 87 and the mark sits under it from 83.
    // Without the button the mark moves up to 65. It is 10 wider than the button and centred on
    // it: x 228, width 55.
    if (buttonShown) voteBtn_->setFrame(gfx::Rect(233, 62, 45, 25));
    const gfx::Rect b = voteBtn_->frame();
    promotionLabel_->setFrame(gfx::Rect(b.x() - 5, buttonShown ? 83 : 65, b.width() + 10, 25));
  }
}

void MajorActivUserCell::layoutRow(int kind) {
  if (kind == kSecondKind || kind == kThirdKind) {
    auto mark = ui::ImageView::create(gfx::Image::named(kind == kSecondKind ? "rank_2" : "rank_3"));
    mark->setFrame(gfx::Rect(0, 8, 26, 36));
    contentView().addSubview(mark);
    rankMark_ = mark;
  }
  avatar_->setFrame(gfx::Rect(30, 10, 36, 36));
  nameLable_->setTextColor(gfx::Color::darkGray());
  nameLable_->setFrame(gfx::Rect(avatar_->frame().maxX() + 5, 4, 120, 35));
  departmentLabel_->setHidden(false);
  // The measurement depends on the text that loadData() set before calling here. The vote count
  // follows the department: a needed width of 64 puts it at 71 + 64 + 15 = 150, and the cap of 100
  // holds it at 186 at the furthest.
  const double needed = departmentLabel_->sizeThatFits(gfx::Size(100, 30)).width;
  departmentLabel_->setFrame(gfx::Rect(nameLable_->frame().x(), nameLable_->frame().maxY() - 12, std::min(100.0, needed), 30));
  voteLabel_->setTextColor(gfx::Color::gray());
  voteLabel_->setFrame(gfx::Rect(departmentLabel_->frame().maxX() + 15, departmentLabel_->frame().y(), 100, 30));
  voteBtn_->setFrame(gfx::Rect(233, 0, 45, 60));
}
