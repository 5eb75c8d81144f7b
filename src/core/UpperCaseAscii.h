// The shared upper-casing of data-file names and typed coupon codes.
#pragma once
#include <string>

// Turns a..z into A..Z in place; every other byte stays.
void UpperCaseAscii(std::string& text);
