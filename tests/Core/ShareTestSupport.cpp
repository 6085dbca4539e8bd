/*
 * Registers ShareRecordingHandle with MessageHandle as its parent, matching the header's
 * BASE_DECLARE_CLASS.
 */
#include "tests/Core/ShareTestSupport.h"

namespace sharetest {

BASE_REGISTER_CLASS(ShareRecordingHandle, MessageHandle)

}  // namespace sharetest
