// The greetings that the arenas' and the tournament's hosts say in the field's
// chat, as the sample's text table words them: the chat cuts a line where the
// next character would pass the log's width, whatever it is, so the texts are
// worded to break between words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kFieldChatWidth = 356 - 16 - 12;  // the field log's width less its scroll bar

TEST(SampleGreetings, BreakBetweenWordsInTheFieldsChat) {
    const char* dir = std::getenv("TB_GAME_DIR");
    ASSERT_NE(dir, nullptr);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    TextTable table;
    const int loaded = table.Load(kTextTableFile);
    std::filesystem::current_path(here);
    ASSERT_EQ(loaded, 1);
    for (const char* key : {"_TEXT_SKYZONE_NOTICE_00__", "_TEXT_SKYZONE_NOTICE_01__", "_TEXT_COLOSSEUMZONE_NOTICE_00__",
                            "_TEXT_COLOSSEUMZONE_NOTICE_01__", "_TEXT_MSG_SAY_MIDAS_WELCOME_TOURNAMENT__"}) {
        SCOPED_TRACE(key);
        const std::vector<std::string> lines = WrapChatText(table.GetText(key, "?"), kFieldChatWidth);
        for (size_t i = 1; i < lines.size(); ++i) {
            const char before = lines[i - 1].back(), after = lines[i].front();
            EXPECT_TRUE(before == ' ' || after == ' ' || after == '.')
                << plat::Cp949ToUtf8(lines[i - 1]) << " / " << plat::Cp949ToUtf8(lines[i]);
        }
    }
}

}  // namespace
