// Named data files (sprite sheets, animations, collision sets) begin with an
// enciphered copy of their own file name. Readers take a member out of its
// archive when one is named, or else read the plain file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The bytes of the file the reader asked for: the member of folder + archive
// when the archive holds it and path names that member, else the file at path.
// False when neither can be read.
bool ReadNamedAsset(const char* path, const char* memberName, const char* folder, const char* archiveName,
                    std::vector<uint8_t>& out);

// True when the first 64 bytes decipher to the member name (letters a to z
// compared without regard to case).
bool NameHeaderMatches(const std::vector<uint8_t>& bytes, const char* memberName);
// The 64 enciphered bytes that start a file of that name.
std::vector<uint8_t> MakeNameHeader(const std::string& fileName);
