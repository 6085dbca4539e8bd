// A user's name line: the real-name badge ("realname_verified") before the name when the user
// passed real-name verification, the row bottom-aligned in the view.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/TabrinImagedLabel.h"

class UserInfo;

class TabrinNameLabel : public TabrinImagedLabel {
  BASE_DECLARE_CLASS(TabrinNameLabel)

 public:
  TabrinNameLabel();
  explicit TabrinNameLabel(const gfx::Rect& frame);
  ~TabrinNameLabel() override;
  static std::shared_ptr<TabrinNameLabel> create(const gfx::Rect& frame = gfx::Rect());

  const std::shared_ptr<UserInfo>& user() const { return user_; }
  // A different record is kept and shown; the same record again changes nothing.
  void setUser(std::shared_ptr<UserInfo> user);
  void updateWithUser();
  // Hides the badge and shows the title; the user stays as it was.
  void setTitle(const std::string& title);
  void updateWithTitle(const std::string& title);
  std::string title() const;

  // YES after creation; takes effect at the next updateWithUser().
  bool isShowDisplayName() const { return isShowDisplayName_; }
  void setIsShowDisplayName(bool show) { isShowDisplayName_ = show; }

  void layoutSubviews() override;

 private:
  void commonInit();

  std::shared_ptr<UserInfo> user_;
  bool isShowDisplayName_ = true;
};
