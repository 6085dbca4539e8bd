// SchoolListReader: reads the school list that comes with the app, a line at a time.
//
// The text is UTF-8: the first line is the version stamp; every further line is one school,
// "id,name,pinyin", where the pinyin names one toneless syllable per character of the name,
// separated by blanks ("bei jing da xue"); more pieces are ignored, and a line of fewer than
// two pieces is skipped. Every line ends with a line break (CRLF is read as one): a last line
// without one that has fewer pieces than the line before it means the file was cut short. A
// line longer than kMaxLineBytes, or not UTF-8, cannot be read.
//
// The reader only parses: it touches no database and keeps no more than one line.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

class SchoolListReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 1023;

  struct School {
    std::string id;
    std::string name;
    std::string pinyin;  // the name's searchable pinyin, as the school table stores it
  };
  enum class Result { School, End, Broken };

  explicit SchoolListReader(std::istream& in) : in_(in) {}

  // The first line, trimmed: nullopt when it cannot be read or is blank.
  std::optional<std::string> readStamp();
  // The next school into `out`. End after the last one; Broken for a line that cannot be read
  // or a file cut short (reading stops there).
  Result next(School& out);

 private:
  // One line into line_, without its line break; false at the end of the text or for a line
  // that cannot be read (`broken` tells which). `last` is set for a final line without a line
  // break.
  bool readLine(bool& broken, bool& last);

  std::istream& in_;
  std::string line_;  // the line being read, its room kept from line to line
  // Pieces of the line before (id, name and pinyin count; more are ignored).
  std::size_t fields_ = 2;
};
