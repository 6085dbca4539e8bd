// The pop-up that congratulates the user on a finished conquest task: the partner's name over
// the picture, how many tasks the user has finished in all, and how many reward pieces this one
// brought. Made from the pushed notice (type 109) by the master-and-disciple plug-in at the
// root: loadData() with the notice, show(), and the pop-up keeps itself on screen until "确   定"
// or a tap on the shade closes it.
//
// The partner's name is escaped before it goes into the markup, so a name like "<b>x" shows as
// written; a long name is cut to 10 UTF-16 units on a character boundary and gets "...".
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Views/BaseAlertView.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class TTTabrinStyledTextLabel;

class TaskFinishAlert : public BaseAlertView {
  BASE_DECLARE_CLASS(TaskFinishAlert)

 public:
  static constexpr double kPanelWidth = 286;
  static constexpr double kPanelHeight = 400;
  static constexpr double kPictureHeight = 260;
  static constexpr const char* kPictureName = "masterdisciple_task_finish";
  static constexpr const char* kTitleFormat = "你与 <span class=\"grabTaskFinishName\">%@</span> 的任务完成了~";
  static constexpr const char* kCountFormat = "共完成 %d 次";
  static constexpr const char* kPiecesFormat = "四方校园您获得<span class=\"grabTaskFinishCredit\">%d</span>碎片";
  static constexpr const char* kEncouragement = "少年乃百年一遇的奇才，接着去结交云友吧~";
  static constexpr const char* kConfirmTitle = "确   定";
  // Names of this many UTF-16 units or more are cut to kNameKeep units and "...".
  static constexpr std::size_t kNameCutFrom = 11;
  static constexpr std::size_t kNameKeep = 10;

  TaskFinishAlert();
  explicit TaskFinishAlert(const gfx::Rect& frame);
  ~TaskFinishAlert() override;
  void didInit() override;

  // {"user_id", "user_name", "object_data": JSON text with "message" (pieces) and "total"}.
  void loadData(const base::Value& data);
  static std::string processName(const std::string& name);
  // Each styled line as wide as its first laid-out line, centred in the panel.
  void relayout();
  void actionConfirm();

  void layoutSubviews() override;

  ui::View* contentPanel() const { return alert_.get(); }
  TTTabrinStyledTextLabel* titleLabel() const { return titleLabel_.get(); }
  ui::Label* countLabel() const { return countLabel_.get(); }
  TTTabrinStyledTextLabel* piecesLabel() const { return piecesLabel_.get(); }
  ui::Button* confirmButton() const { return confirmButton_.get(); }

 private:
  std::shared_ptr<TTTabrinStyledTextLabel> titleLabel_;
  std::shared_ptr<ui::Label> countLabel_;
  std::shared_ptr<TTTabrinStyledTextLabel> piecesLabel_;
  std::shared_ptr<ui::Button> confirmButton_;
};
