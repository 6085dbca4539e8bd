// The pinyin tables: per character of U+4E00..U+9FA5 (and U+3007) a reading list, and per
// reading number its toneless syllable, loaded once from "pinyin_index.txt" and "pinyin.txt".
//
// A reading list is a 16-bit count followed by that many 16-bit reading numbers, main reading
// first; it may lie at any byte offset, so use pinyin_count() and pinyin_at() to read it.
//
// The tables are written only by init_pinyin() and read afterwards from any thread.
#pragma once

#include <cstddef>

using pinyin_list = const unsigned char*;

// Builds the tables from the two files (nullptr stands for "pinyin_index.txt" or "pinyin.txt"
// in the working folder). 1 on success; -1 when the index file cannot be opened, -2 when the
// syllable file cannot be opened, -3 when the first record is not that of U+3007, -4 when the
// pool runs out. After a failure no tables are kept.
int init_pinyin(const char* index_path, const char* pinyin_path);
// The reading list of a UTF-16 unit; nullptr outside the table or without readings.
pinyin_list hanzi2handle(char16_t c);
// The syllable of the character's main reading; nullptr when it has none.
const char* hanzi2pinyin(char16_t c);
// The syllable of reading i of a list; nullptr without a list, past its count, or for a reading
// number without a syllable.
const char* pinyin_at(std::size_t i, pinyin_list list);
// The number of readings of a list (0 for nullptr).
std::size_t pinyin_count(pinyin_list list);
