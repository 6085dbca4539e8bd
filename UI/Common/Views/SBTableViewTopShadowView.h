// SBTableViewTopShadowView: an 8-point shade over the top of a table alert's list, so rows
// seem to slide in under the message.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class SBTableViewTopShadowView : public ui::View {
  BASE_DECLARE_CLASS(SBTableViewTopShadowView)

 public:
  static constexpr double kShadeHeight = 8;

  SBTableViewTopShadowView();
  explicit SBTableViewTopShadowView(const gfx::Rect& frame);
  ~SBTableViewTopShadowView() override;

  static std::shared_ptr<SBTableViewTopShadowView> create(const gfx::Rect& frame = gfx::Rect());

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
};
