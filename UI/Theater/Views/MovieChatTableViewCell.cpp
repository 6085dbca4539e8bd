/*
 * Shows one chat row as a name line with the message below, and can work out the row's height
 * without a cell. getCellHeight gives that height, updateWithPM fills the labels and asks for
 * layout, and layoutSubviews measures the message again to place it. Both measurements go through
 * messageHeight with the width less 10, so the row fits its contents only while the content view
 * is as wide as the width given to getCellHeight.
 */
#include "UI/Theater/Views/MovieChatTableViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Views/ChannelNameLine.h"

BASE_REGISTER_CLASS(MovieChatTableViewCell, ui::TableViewCell)

namespace {

// Measures with the same font size constant that didInit gives the message label; with different
// sizes the text would not fit the height worked out for it.
double messageHeight(const std::string& markup, double width) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      markup, width, MovieChatTableViewCell::kMessageFontSize, MovieChatTableViewCell::kMessageMaxLines);
}

}  // namespace

MovieChatTableViewCell::MovieChatTableViewCell()
    : MovieChatTableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
MovieChatTableViewCell::MovieChatTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
MovieChatTableViewCell::~MovieChatTableViewCell() = default;

std::shared_ptr<MovieChatTableViewCell> MovieChatTableViewCell::create(const std::string& reuseIdentifier) {
  return base::make<MovieChatTableViewCell>(ui::TableViewCellStyle::Default, reuseIdentifier);
}

void MovieChatTableViewCell::didInit() {
  ui::TableViewCell::didInit();
  const double w = contentView().frame().width();

  nameLabel_ = TTTabrinStyledTextLabel::create(gfx::Rect(5, 5, w, 20));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setTextColor(gfx::Color::white());
  nameLabel_->setFont(gfx::Font::boldSystemFont(14));
  contentView().addSubview(nameLabel_);

  // This frame and the separator's are provisional: layoutSubviews replaces both once there is a
  // message to measure. The name label keeps the frame set here.
  messageLabel_ = TTTabrinStyledTextLabel::create(gfx::Rect(5, 25, w, 0));
  messageLabel_->setBackgroundColor(gfx::Color::clear());
  // A grey light enough to read on the dark chat pane over the video.
  messageLabel_->setTextColor(gfx::Color::fromWhite(117.0 / 255));
  messageLabel_->setFont(gfx::Font::boldSystemFont(kMessageFontSize));
  contentView().addSubview(messageLabel_);

  const gfx::Rect cell = frame();
  seperateLine_ = ui::ImageView::create(gfx::Rect(0, cell.height() - 1, cell.width(), 1));
  seperateLine_->setImage(gfx::Image::named("moviePlayLanscapeCellSeperate"));
  contentView().addSubview(seperateLine_);
}

std::string MovieChatTableViewCell::displayName(const std::string& name) { return ChannelNameLine::displayName(name); }

std::string MovieChatTableViewCell::nameMarkup(const base::Value& row, const std::string& hostId) {
  auto user = UserInfo::userInfoWithUserID(row["_groups_chat_publisher"].stringValue(),
                                           row["_groups_chat_name"].stringValue(),
                                           row["_groups_chat_avatar"].stringValue());
  return ChannelNameLine::markup(*user, hostId);
}

void MovieChatTableViewCell::updateWithPM(const base::Value& row, const std::string& hostId) {
  nameLabel_->setText(ChannelNameLine::styledText(nameMarkup(row, hostId)));

  const std::string text = row["_groups_chat_text"].stringValue();
  // layoutSubviews measures this stored string and not the styled text, so the two have to be set
  // together.
  messageLabel_->setContentStr(text);
  messageLabel_->setText(TTTabrinStyledText::textFromTabrinText(
      text, true, false, false, DMEmo::generateDMemoArray(row["_groups_chat_special_emo"].stringValue())));
  // A reused cell can get a longer or shorter message while its own size stays the same, so layout
  // has to be asked for.
  setNeedsLayout();
}

double MovieChatTableViewCell::getCellHeight(const base::Value& row, double width) {
  // The 35 is the 30 points above the message and 5 below it: at a width of 320, a message that
  // measures 40 high at 310 makes a row of 75.
  return messageHeight(row["_groups_chat_text"].stringValue(), width - 10) + 35;
}

void MovieChatTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView().frame().width();
  const double h = messageHeight(messageLabel_->contentStr(), w - 10);
  messageLabel_->setFrame(gfx::Rect(5, 30, w - 10, h));
  // One point high at h + 34, the line ends exactly at the row's height of h + 35; under a message
  // 40 high it covers 74 to 75.
  seperateLine_->setFrame(gfx::Rect(0, h + 34, w, 1));
}
