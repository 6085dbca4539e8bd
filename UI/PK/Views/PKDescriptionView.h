// The panel of a duel page with what each side wrote: per side the name, the side's mark
// picture, a colon and the text, as styled text (names and texts escaped, so "<" and "&" show
// as they are), with a thin line under each group. A side never filled has neither.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

class TTTabrinStyledTextLabel;

class PKDescriptionView : public ui::View {
  BASE_DECLARE_CLASS(PKDescriptionView)

 public:
  static constexpr double kInset = 10;

  PKDescriptionView();
  explicit PKDescriptionView(const gfx::Rect& frame);
  ~PKDescriptionView() override;
  static std::shared_ptr<PKDescriptionView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  void updateWithOwner(const std::string& name, const std::string& description);
  void updateWithChallenger(const std::string& name, const std::string& description);
  // Lays the groups out for the width and answers (width, height).
  gfx::Size sizeThatFits(const gfx::Size& size) const override;

  // The markup a side's label is given (escaped name and text in the side's format).
  static std::string ownerMarkup(const std::string& name, const std::string& description);
  static std::string challengerMarkup(const std::string& name, const std::string& description);

  TTTabrinStyledTextLabel* ownerLabel() const { return ownerLabel_.get(); }
  TTTabrinStyledTextLabel* challengerLabel() const { return challengerLabel_.get(); }
  ui::View* seperator1() const { return seperator1_.get(); }
  ui::View* seperator2() const { return seperator2_.get(); }

 private:
  std::shared_ptr<TTTabrinStyledTextLabel> ownerLabel_;
  std::shared_ptr<ui::View> seperator1_;
  std::shared_ptr<TTTabrinStyledTextLabel> challengerLabel_;
  std::shared_ptr<ui::View> seperator2_;
};
