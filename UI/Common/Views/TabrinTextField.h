// The app's one-line input: bold 14-point black text in a white rounded box whose border is a
// thin light blue while idle and a thicker amber while the field is being edited.
#pragma once

#include <memory>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TextField.h"

class TabrinTextField : public ui::TextField {
  BASE_DECLARE_CLASS(TabrinTextField)

 public:
  TabrinTextField();
  explicit TabrinTextField(const gfx::Rect& frame);
  ~TabrinTextField() override;
  static std::shared_ptr<TabrinTextField> create(const gfx::Rect& frame = gfx::Rect());

  // The fixed look and the editing observers; base::make runs it.
  void didInit() override;
  void commoneInit();

  // NO: a 1-point border in the normal colour; YES: a 2-point border in the editing colour.
  void setViewHighlighted(bool highlighted);

  const gfx::Color& normalBolderColor() const { return normalBolderColor_; }
  // A different colour is kept and, while the field is not being edited, shown at once.
  void setNormalBolderColor(const gfx::Color& color);
  const gfx::Color& highlightedBolderColor() const { return highlightedBolderColor_; }
  // A different colour is kept and, while the field is being edited, shown at once.
  void setHighlightedBolderColor(const gfx::Color& color);

  void tabrinTextFieldDidBeginEditing(const base::Notification& notification);
  void tabrinTextFieldDidEndEditing(const base::Notification& notification);

 private:
  gfx::Color normalBolderColor_;
  gfx::Color highlightedBolderColor_;
  base::NotificationCenter::ObserverToken beginToken_;
  base::NotificationCenter::ObserverToken endToken_;
};
