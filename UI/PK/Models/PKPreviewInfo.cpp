/*
 * Registers the preview record's class; the constructor and destructor are defaulted.
 */
#include "UI/PK/Models/PKPreviewInfo.h"

BASE_REGISTER_CLASS(PKPreviewInfo, base::Object)

PKPreviewInfo::PKPreviewInfo() = default;
PKPreviewInfo::~PKPreviewInfo() = default;
