/*
 * Registers ResultScreen, with BaseViewController as its base, in one translation unit.
 */
#include "tests/Core/EngineTestSupport.h"

namespace enginetest {

BASE_REGISTER_CLASS(ResultScreen, BaseViewController)

}  // namespace enginetest
