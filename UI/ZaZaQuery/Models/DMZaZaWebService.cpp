#include "UI/ZaZaQuery/Models/DMZaZaWebService.h"

#include <charconv>

BASE_REGISTER_CLASS(DMZaZaWebService, base::Object)

int DMZaZaWebService::resultCode() const {
  const char* first = result.data();
  const char* last = first + result.size();
  while (first < last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')) ++first;
  if (first < last && *first == '+') ++first;
  int code = 0;
  const auto [end, error] = std::from_chars(first, last, code);
  return error == std::errc() && end != first ? code : 0;
}
