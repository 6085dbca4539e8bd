// The twelve star signs and the look-ups by sign number, by month-and-day code and by
// birthday text. Every look-up answers a pointer into the static table (or null).
#pragma once

#include <array>
#include <string>

struct Constellation {
  int type;               // 0..11, the row in the table
  const char* name;       // the sign's name
  const char* dateRange;  // the sign's date range, for pickers
  int startCode;          // the first day, month * 100 + day
};

// Ordered by startCode, strictly ascending.
extern const std::array<Constellation, 12> kConstellationList;

// The row of a sign number 0..11; null otherwise.
const Constellation* constellationWithType(int type);
// The sign whose range holds month * 100 + day; codes below 120 (and 0, negatives) give 11.
const Constellation* constellationFromCode(int code);
// The sign a user shows: the sign number when its text is not blank (null outside 0..11),
// else the sign of a non-blank "yyyy-MM-dd" birthday, else null.
const Constellation* constellationFromDateStringAndType(const std::string& birthday,
                                                        const std::string& type);
