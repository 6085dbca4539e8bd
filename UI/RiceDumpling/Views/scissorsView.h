// scissorsView: a bare festival card for a notice that leads to the item manager. It builds the
// card only and adds no controls; its owner wires checkProp() (close, then show the item
// manager on the tab of the notice's item type) and cancel() (close).
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "UI/RiceDumpling/Views/RiceActivityView.h"

class scissorsView : public RiceActivityView {
  BASE_DECLARE_CLASS(scissorsView)

 public:
  scissorsView();
  explicit scissorsView(const gfx::Rect& frame);
  ~scissorsView() override;
  // The notice is not kept: set `mdic` for checkProp().
  static std::shared_ptr<scissorsView> create(const gfx::Rect& frame, const base::Value& notice);

  void checkProp();
  void cancel() { dismissView(); }

  const base::Value& mdic() const { return mdic_; }
  void setMdic(base::Value notice) { mdic_ = std::move(notice); }

  // The item type of a notice: "type" of the JSON text under "object_data" (0 when none).
  static int itemType(const base::Value& notice);
  // Shows the item manager on the tab of `itemType`: the one on top switches its tab, else a
  // new one is pushed over the home page's visible screen.
  static void showItemManager(int itemType);

 private:
  base::Value mdic_;
};
