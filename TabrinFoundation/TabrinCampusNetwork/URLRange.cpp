#include "TabrinFoundation/TabrinCampusNetwork/URLRange.h"

#include "Platform/Base/Format.h"

std::string URLRange::description() const {
  return base::format("<URLRange after=%lld before=%lld all=%d limit=%lld index=%lld>",
                      static_cast<long long>(after), static_cast<long long>(before), all ? 1 : 0,
                      static_cast<long long>(limit), static_cast<long long>(index));
}
