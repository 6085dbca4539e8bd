/*
 * Registers the class under PKPreviewInfo and adds no behaviour of its own.
 */
#include "UI/Xiuqiu/Models/BreakPreviewInfo.h"

BASE_REGISTER_CLASS(BreakPreviewInfo, PKPreviewInfo)

BreakPreviewInfo::BreakPreviewInfo() = default;
BreakPreviewInfo::~BreakPreviewInfo() = default;
