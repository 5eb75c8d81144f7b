// The sample maker's boxes: one labelled by a number alone is a stand-in for
// a picture, which the screen scan could not tell from a real one, so the
// maker refuses it; a digit of a drawn number and a worded box pass.
#include <gtest/gtest.h>

#include <stdexcept>

#include "writers/Painter.h"

TEST(StandInBox, ANumberAloneIsRefusedWordsAndDigitsPass) {
    for (const char* label : {"0", "7", "24", "0123"})
        EXPECT_THROW(paint::LabelledBox(28, 28, paint::Rgb(1, 2, 3), label), std::invalid_argument) << label;
    for (const char* label : {"", "B2", "1P", "CLOSE", ":"})
        EXPECT_NO_THROW(paint::LabelledBox(28, 28, paint::Rgb(1, 2, 3), label)) << label;
    EXPECT_EQ(paint::DigitBox(16, 20, paint::Rgb(1, 2, 3), 7).width, 16);
    EXPECT_THROW(paint::DigitBox(16, 20, paint::Rgb(1, 2, 3), 10), std::invalid_argument);
}
