// Whether a result broadcast on the bus belongs to the detail page of one item. Every reply,
// direct POSTs included, carries its request's URL key under "VxUploadModule_url"; a page takes
// a result only when one whole segment of that URL's path names its item exactly. Finding the
// id as a substring would let the page of post "12" take the replies of post "123".
#pragma once

#include <string>

#include "Platform/Base/Value.h"

// True when a path segment of arg["VxUploadModule_url"] (a URL or a "/"-rooted path; each
// segment compared after its percent escapes are decoded, the query and fragment ignored)
// equals itemId. False for an empty id, a missing or non-text URL.
bool requestPathNamesItem(const base::Value& arg, const std::string& itemId);
