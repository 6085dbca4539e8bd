// A contestant's fan as the fans list shows it: the organisation member row (round avatar, the
// name, the school under it) in black on white, with thin side lines and a dashed separator
// that starts under the name. `DMSingerFan` is one fan as the server sends it, and
// `SingerFansPage` one page of the fans list reply ({"followUsers": {...}}).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "UI/Group/Views/GroupMemberCell.h"

namespace ui {
class ImageView;
class View;
}  // namespace ui
class UserInfo;

class DMSingerFan : public base::Object {
 public:
  std::string school_name;
  std::shared_ptr<UserInfo> entity;  // never null once converted

  // "school_name" and "entity" ({"id", "name", "avatar"}); anything else leaves an empty fan.
  void convertFromServerDictionary(const base::Value& dic);
  const std::string& userId() const;
};

struct SingerFansPage {
  // False when the reply holds no "followUsers" object: such a reply changes nothing.
  bool listed = false;
  std::optional<std::string> after;
  std::optional<std::string> before;
  bool all = false;
  std::vector<std::shared_ptr<DMSingerFan>> members;

  static SingerFansPage parse(const base::Value& reply);
};

class SingerFansCell : public GroupMemberCell {
  BASE_DECLARE_CLASS(SingerFansCell)

 public:
  static constexpr const char* kIdentifier = "SingerFansCell";

  SingerFansCell();
  SingerFansCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~SingerFansCell() override;
  void didInit() override;

  void updateWithData(const std::shared_ptr<DMSingerFan>& fan);
  void userClearStyle(bool clear);
  void layoutSubviews() override;

  ui::View& leftLine() const { return *leftLine_; }
  ui::View& rightLine() const { return *rightLine_; }
  ui::ImageView& bottomLine() const { return *bottomLine_; }

 private:
  std::shared_ptr<ui::View> leftLine_;
  std::shared_ptr<ui::View> rightLine_;
  std::shared_ptr<ui::ImageView> bottomLine_;
};
