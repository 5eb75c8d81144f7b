/*
 * Draws and runs the popup card of one guild. The card keeps no guild data: each draw asks the
 * registered source for a fresh view, and a guild id of 0 or below leaves only the close button.
 * Update and draw both lay out the dialog button themselves, and a click on it or Enter closes the
 * top menu.
 */
#include "app/social/GuildInfoCard.h"

#include "core/InputLatches.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/WinTypes.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/GuildMarks.h"

namespace {

constexpr int kCardFrame = 62;  // of the guild window's sheet
constexpr int kCardX = 208, kCardY = 68;
constexpr int kCloseX = 359, kCloseY = 492;
constexpr int kFieldX = 380, kNameY = 113, kFirstLineY = 144, kLineStep = 31;
constexpr int kTextX = 294, kNoticeY = 328, kMessageY = 392, kMessageWidth = 255;
constexpr int kMarkX = 239, kMarkY = 116, kMarkScale = 2;

GuildCardView (*g_source)() = nullptr;

// With no source set this gives a default view, whose guild id of 0 the draw takes as no guild.
GuildCardView Shown() { return g_source ? g_source() : GuildCardView{}; }

void LayOutClose() { DialogOkButton().Init(kCloseX, kCloseY, 0, 1, 2, 0, 0); }

void ProcessGuildInfoMenu(int slot) {
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    LayOutClose();
    bool close = DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite);
    if (g_KeyPressed[VK_RETURN]) {
        // Clearing the latch keeps a later reader from acting on the same Enter press.
        g_KeyPressed[VK_RETURN] = 0;
        close = true;
    }
    if (close) CloseTopMenu();
}

void DrawGuildInfoMenu(int slot) {
    const GuildCardView g = Shown();
    if (g.guildId > 0) {
        g_SingleModeSprite.Draw(kCardX, kCardY, kCardFrame, 1);
        GuildMarkList& marks = TheGuildMarkList();
        DrawTextColor16F(kFieldX, kNameY, marks.GetNameColor(g.guildId), marks.GetNameOutlineColor(g.guildId), false,
                         "%1%", g.name);
        int y = kFirstLineY;
        DrawTextF(kFieldX, y, "%1%", g.masterName);
        // The step is added before the line is drawn: master at y 144, id at 175, then 206, 237
        // and 268.
        DrawTextF(kFieldX, y += kLineStep, "%1%", g.guildId);
        DrawTextF(kFieldX, y += kLineStep, "%1%", g.firstValue);
        DrawTextF(kFieldX, y += kLineStep, "%1% / %2%", g.memberCount, g.memberLimit);
        DrawTextF(kFieldX, y += kLineStep, "%1%", g.secondValue);
        DrawTextF(kTextX, kNoticeY, "%1%", g.notice);
        DrawTextWrapped(kTextX, kMessageY, kMessageWidth, g.message.c_str(), 0);
        DrawGuildMarkScaled(kMarkX, kMarkY, g.guildId, kMarkScale);
    }
    // Under another menu or a message box the button is not drawn, matching the update, which
    // ignores input then.
    if (MenuOnTop(slot) && !g_MessageBox.open) {
        LayOutClose();
        DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    }
}

}  // namespace

void SetGuildCardSource(GuildCardView (*source)()) { g_source = source; }

void RegisterGuildInfoMenu() { RegisterMenu(kMenuGuildInfo, &ProcessGuildInfoMenu, &DrawGuildInfoMenu); }
