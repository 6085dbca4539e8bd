#include "UI/Storage/Views/UINewFolderAlertView.h"

#include <algorithm>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextEncoding.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Button.h"

BASE_REGISTER_CLASS(UINewFolderAlertView, TSAlertView)

namespace {

const gfx::Rect kAlertFrame(10, 100, 300, 200);
constexpr double kFieldX = 13;
constexpr double kFieldY = 38;
constexpr double kFieldHeight = 22;
// The field leaves this much of the alert's width to the margins.
constexpr double kFieldMargins = 42;
constexpr double kFieldFontSize = 18;

}  // namespace

UINewFolderAlertView::UINewFolderAlertView() = default;
UINewFolderAlertView::UINewFolderAlertView(const gfx::Rect& frame) : TSAlertView(frame) {}
UINewFolderAlertView::~UINewFolderAlertView() = default;

std::shared_ptr<UINewFolderAlertView> UINewFolderAlertView::create(const std::string& title,
                                                                   const std::string& message,
                                                                   std::weak_ptr<TSAlertViewDelegate> delegate,
                                                                   const std::string& cancelButtonTitle,
                                                                   const std::string& otherButtonTitle) {
  auto alert = base::make<UINewFolderAlertView>(kAlertFrame);
  std::vector<std::string> others;
  if (!otherButtonTitle.empty()) others.push_back(otherButtonTitle);
  alert->initWithTitle(title, message, std::move(delegate), cancelButtonTitle, others);
  alert->setFrame(kAlertFrame);
  alert->build();
  return alert;
}

void UINewFolderAlertView::build() {
  // One empty line where the message goes, for the field to sit on.
  setMessage("\n");
  textField_ = ui::TextField::create(
      gfx::Rect(kFieldX, kFieldY, kAlertFrame.width() - kFieldMargins, kFieldHeight));
  textField_->setBackgroundColor(gfx::Color::white());
  textField_->setFont(gfx::Font::systemFont(kFieldFontSize));
  textField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(
      std::static_pointer_cast<UINewFolderAlertView>(shared_from_this())));
  std::weak_ptr<UINewFolderAlertView> weak = std::static_pointer_cast<UINewFolderAlertView>(shared_from_this());
  textChanged_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kTextFieldTextDidChangeNotification, textField_, [weak](const base::Notification&) {
        if (auto self = weak.lock()) self->textFieldDidChange();
      });
  addSubview(textField_);

  const std::string ok = base::Bundle::localizedString("Ok");
  for (const auto& button : buttons()) {
    if (button->titleForState(ui::kControlStateNormal) == ok) {
      okButton_ = button;
      button->setEnabled(false);
      break;
    }
  }
}

void UINewFolderAlertView::show() {
  TSAlertView::show();
  // The base alert's pulse owns the transform while it runs, so the raise moves the centre.
  setCenter(gfx::Point(center().x, center().y - kRaise));
  textField_->becomeFirstResponder();
}

std::string UINewFolderAlertView::text() const { return textField_ ? textField_->text() : std::string(); }

bool UINewFolderAlertView::hasSameFolder(const std::string& name) const {
  return std::find(folderNames_.begin(), folderNames_.end(), name) != folderNames_.end();
}

bool UINewFolderAlertView::isAcceptableName(const std::string& name, const std::vector<std::string>& folderNames) {
  if (base::isBlank(name)) return false;
  if (std::find(folderNames.begin(), folderNames.end(), name) != folderNames.end()) return false;
  const std::size_t bytes = base::gb18030ByteCount(name);
  return bytes != base::kNotFound && bytes <= kMaxNameBytes;
}

void UINewFolderAlertView::textFieldDidChange() {
  if (auto* ok = okButton()) ok->setEnabled(isAcceptableName(text(), folderNames_));
}
