// Writers of text data files, for the sample-content maker and the tests.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "media/DataFile.h"

// A file object holding the given text, as if loaded: its Save operations
// write it in any of their forms.
std::unique_ptr<AnsiDataFile> MakeAnsiDataFile(std::string_view cp949, int32_t contentStamp = 0);
std::unique_ptr<UnicodeDataFile> MakeUnicodeDataFile(std::u16string_view text, int32_t contentStamp = 0);

// An enciphered text data file with the given stamp (ANSI from CP949 text, or
// UTF-16), its folders made first. False when it cannot be written.
bool WriteEncipheredAnsiFile(const char* path, std::string_view cp949, int32_t stamp = kGameDataStamp);
bool WriteEncipheredUnicodeFile(const char* path, std::u16string_view text, int32_t stamp = 0);
