// The result rule of replies, shared by the plain-request and the outbox tests so that both
// roads are held to one table: only "0" is success, a whole number keeps its value, anything
// else (text, blanks, a fraction, no status, no JSON) is -1.
#pragma once

namespace statuscases {

struct StatusCase {
  const char* reply;
  int result;
};

inline constexpr StatusCase kStatusCases[] = {
    {R"({"status":"0"})", 0},    {R"({"status":"5"})", 5},   {R"({"status":"-3"})", -3},
    {R"({"status":"05"})", -1},  {R"({"status":" 0"})", -1}, {R"({"status":"0.0"})", -1},
    {R"({"status":""})", -1},    {R"({"id":"77"})", -1},     {"not json", -1},
};

}  // namespace statuscases
