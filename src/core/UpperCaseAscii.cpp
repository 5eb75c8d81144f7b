/*
 * Upper-cases in place by a plain range check, independent of the locale.
 */
#include "core/UpperCaseAscii.h"

void UpperCaseAscii(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}
