// The two header panels of the secret-crush screen, built on demand by one holder object that
// is never shown itself: the main panel (how many users secretly like the user, the way to the
// list and up to three lock tiles that each reveal the next hidden admirer for credits, or a
// message once nothing is hidden) and the list panel (the revealed admirers as a grid of
// avatars, or a message when none is revealed). Each panel takes the holder's bounds as its
// frame when built, so the owner sizes the holder first. Every action goes to the delegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"

namespace ui {
class Button;
}
class TTTabrinStyledTextLabel;
class RelationUnlockView;

class RelationUnlockViewDelegate {
 public:
  virtual ~RelationUnlockViewDelegate() = default;
  // "已解开" or "去看看啦": the list panel is wanted.
  virtual void turnToRelationController(ui::View& listPanel) = 0;
  // "返回" or "立即解开" on the list panel.
  virtual void backToMainRelationView(int unlockListCount) = 0;
  // A lock tile or its bar.
  virtual void unlockNewRelation(RelationUnlockView& panel) = 0;
  // An avatar of the list, by its index in the list given.
  virtual void enterPersonViewWithTag(int index) = 0;
};

class RelationUnlockView : public ui::View {
  BASE_DECLARE_CLASS(RelationUnlockView)

 public:
  // Panel types: the main panel with hidden admirers (or no count yet), the main panel with
  // nothing hidden, the list with entries, the list without.
  static constexpr int kMainHidden = 0;
  static constexpr int kListEntries = 1;
  static constexpr int kListEmpty = 2;
  static constexpr int kMainAllRevealed = 3;

  static constexpr double kTileWidth = 92;
  static constexpr double kTileHeight = 100;
  static constexpr double kTileRowWidth = 286;
  static constexpr double kAvatarSide = 64;
  static constexpr int kAvatarsPerRow = 4;

  RelationUnlockView();
  explicit RelationUnlockView(const gfx::Rect& frame);
  ~RelationUnlockView() override;

  // The main panel: `hidden` tiles (at most three) under the count line of `total`.
  void createRelationViewWithType(int type, int hidden, int total);
  // The list panel from "_relation" rows; types other than 1 and 2 are ignored.
  void createRelationViewWithType(int type, const base::Value& list);

  // The count texts: the main panel shows "?" for no admirer, the list panel "0"; one digit
  // gets a leading zero.
  static std::string mainCountText(int total);
  static std::string listCountText(int count);
  // The x of tile `index` of `count` tiles across the row.
  static double tileX(int count, int index);

  const std::shared_ptr<ui::View>& unlockMain() const { return unlockMain_; }
  const std::shared_ptr<ui::View>& unlockListView() const { return unlockListView_; }
  const std::shared_ptr<TTTabrinStyledTextLabel>& relationCount() const { return relationCount_; }
  const std::shared_ptr<TTTabrinStyledTextLabel>& unlockedCount() const { return unlockedCount_; }
  const std::shared_ptr<ui::Button>& unlockBtn() const { return unlockBtn_; }
  int unlockListCount() const { return unlockListCount_; }
  bool newsUnlock() const { return newsUnlock_; }
  void setNewsUnlock(bool fresh) { newsUnlock_ = fresh; }
  void setDelegate(std::weak_ptr<RelationUnlockViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The button actions.
  void enterUnlockList();
  void unlockNewRelation();
  void backToUnlockView();
  void enterPersonInfoView(ui::Button& sender);

 private:
  void buildHidden(int hidden, int total);
  void buildAllRevealed(int total);
  void createListViewWithType(int type, const base::Value& list);
  void addLockTile(double x, double y);
  std::shared_ptr<ui::Button> actionButton(const gfx::Rect& frame, const std::string& title,
                                           const char* picture, void (RelationUnlockView::*action)());

  std::shared_ptr<ui::View> unlockMain_;
  std::shared_ptr<ui::View> unlockListView_;
  std::shared_ptr<TTTabrinStyledTextLabel> relationCount_;
  std::shared_ptr<TTTabrinStyledTextLabel> unlockedCount_;
  std::shared_ptr<ui::Button> unlockBtn_;
  std::weak_ptr<RelationUnlockViewDelegate> delegate_;
  int unlockListCount_ = 0;
  bool newsUnlock_ = false;
};
