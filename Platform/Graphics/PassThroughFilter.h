// gfx::PassThroughFilter: hands every frame on unchanged (the same pixels, no copy).
#pragma once

#include "Platform/Graphics/ImageFilter.h"

namespace gfx {

class PassThroughFilter : public ImageFilter {
 public:
  PassThroughFilter();
  ~PassThroughFilter() override;
};

}  // namespace gfx
