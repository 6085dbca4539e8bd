// One reply of the campus-card service: its key/value list read into the service's message,
// its result code and its records (the JSON text under "data" and that text parsed).
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMZaZaWebService : public base::Object {
  BASE_DECLARE_CLASS(DMZaZaWebService)

 public:
  std::string message;
  std::string result;
  std::string data;
  base::Value dataArr;  // `data` parsed as JSON; nil when missing or not JSON

  // The integer value of `result`; 0 when missing or not a number.
  int resultCode() const;
};
