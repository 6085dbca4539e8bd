#include "ESurfingSDK/DialLauncher.h"

DialLauncher::~DialLauncher() = default;
