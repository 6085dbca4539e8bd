#include "Platform/Graphics/PassThroughFilter.h"

namespace gfx {

// The base already passes frames through; the class names the choice.
PassThroughFilter::PassThroughFilter() = default;
PassThroughFilter::~PassThroughFilter() = default;

}  // namespace gfx
