// What the fuzz targets share: a check that fails traps, so that the fuzzer
// keeps the input; and message boxes (the missing text table and sheets open
// them) answered unseen, with their default button or with OK.
#pragma once
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

inline void Check(bool ok) {
    if (!ok) __builtin_trap();
}

namespace fuzzsupport {

inline void AnswerBoxesUnseen() {
    plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) { return plat::DefaultAnswer(c.buttons); });
}

inline void AnswerBoxesOk() {
    plat::SetMessageBoxHook([](const plat::MessageBoxCall&) { return IDOK; });
}

}  // namespace fuzzsupport
