// UINewFolderAlertView: the alert that asks for the name of a new folder. A one-line field sits
// where the message would be; the confirm button (the one titled with the localised "Ok") is
// enabled only while the typed name
//   - holds something besides white space and line breaks,
//   - equals none of `folderNames` (exact and case-sensitive, on the text as typed), and
//   - takes at most 16 bytes in GB 18030 (16 ASCII characters, 8 common Chinese characters).
// The owner sets `dstId` (the folder that will hold the new one), `locateSide` ("cloud" or
// "local") and `folderNames` (the folders the tapped strip shows) before show(), and reads the
// field's text in its clickedButtonAtIndex.
//
//   auto alert = UINewFolderAlertView::create(L("New Folder"), "", weak_from_this(), L("Cancel"), L("Ok"));
//   alert->setDstId(folder);
//   alert->setLocateSide("cloud");
//   alert->setFolderNames(names);
//   alert->show();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TextField.h"
#include "UI/Common/Views/TSAlertView.h"

namespace ui {
class Button;
}

class UINewFolderAlertView : public TSAlertView, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(UINewFolderAlertView)

 public:
  static constexpr std::size_t kMaxNameBytes = 16;
  // Moved up this far once shown, to leave room for the keyboard.
  static constexpr double kRaise = 40;
  static constexpr const char* kSideCloud = "cloud";
  static constexpr const char* kSideLocal = "local";

  UINewFolderAlertView();
  explicit UINewFolderAlertView(const gfx::Rect& frame);
  ~UINewFolderAlertView() override;

  // initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitles: with one other title.
  // Frame (10, 100, 300, 200); the message becomes one line break (room for the field); the
  // field (13, 38, 258 × 22, white, system font 18) is added; the button titled with the
  // localised "Ok" becomes okButton and starts disabled.
  static std::shared_ptr<UINewFolderAlertView> create(const std::string& title, const std::string& message,
                                                      std::weak_ptr<TSAlertViewDelegate> delegate,
                                                      const std::string& cancelButtonTitle,
                                                      const std::string& otherButtonTitle);

  // The base alert's show, then raised by kRaise (its centre moves: the base alert's pulse
  // animates the transform) with the field focused.
  void show();
  // The field's text changed: enables okButton by the rules above.
  void textFieldDidChange();
  // True when `name` equals one of folderNames (exact, case-sensitive).
  bool hasSameFolder(const std::string& name) const;
  // The rules above, for a name and the folder names of its strip.
  static bool isAcceptableName(const std::string& name, const std::vector<std::string>& folderNames);

  ui::TextField& textField() const { return *textField_; }
  // The text as typed (untrimmed).
  std::string text() const;
  const std::string& dstId() const { return dstId_; }
  void setDstId(std::string dstId) { dstId_ = std::move(dstId); }
  const std::string& locateSide() const { return locateSide_; }
  void setLocateSide(std::string side) { locateSide_ = std::move(side); }
  const std::vector<std::string>& folderNames() const { return folderNames_; }
  void setFolderNames(std::vector<std::string> names) { folderNames_ = std::move(names); }
  // Null when no button carries the localised "Ok".
  ui::Button* okButton() const { return okButton_.lock().get(); }

 private:
  void build();

  std::shared_ptr<ui::TextField> textField_;
  std::string dstId_;
  std::string locateSide_;
  std::vector<std::string> folderNames_;
  std::weak_ptr<ui::Button> okButton_;
  base::NotificationCenter::ObserverToken textChanged_;
};
