/*
 * Draws one fighter row in layers from back to front, on foot through UserDraw::Draw or riding
 * through DrawOnMobile, and offers some layers separately for panels. The row's sheets and colour
 * rows choose the pictures and its own animations supply the frame. Callers pass a screen point,
 * while attached objects are turned from map positions with the map view. Drawing also moves state
 * on: balloon time, grade-mark steps and the shared blink counters count calls, so a second draw
 * in the same frame speeds them up.
 */
#include "hud/UserDraw.h"

#include <cstring>
#include <string>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "effects/AfterimageTrail.h"
#include "effects/Dust.h"
#include "fight/ActionStates.h"
#include "fight/AfterEffects.h"
#include "fight/FightSeams.h"
#include "fight/PetCompanion.h"
#include "fight/Projectiles.h"
#include "hud/CastleMarker.h"
#include "hud/HudSeams.h"
#include "hud/HudSprites.h"
#include "hud/StatusBar.h"
#include "hud/UserPanels.h"
#include "items/ItemAniTables.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "platform/Clock.h"
#include "player/MobileSheets.h"
#include "player/PetSheets.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "world/GuildMarks.h"
#include "world/MapClass.h"
#include "world/GuildWar.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return COLORREF(r | g << 8 | b << 16); }

constexpr int kGaugeWidthFull = 59;
constexpr int kRoomKindFixedHp = 8;
constexpr int kFixedRoomHp = 3119;
constexpr int kGradeMarkDelay = 150;
constexpr int kAction27ItemFrame = 15;

// Blink toggles shared by every user: two calls on, two off.
struct Blink {
    int counter = 0;
    bool on = false;
    // Starts off, so the calls return false, true, true, false, false, true and so on. A caller
    // should ask only while its effect is active, since the call moves the shared phase.
    bool Next() {
        if (++counter >= 2) {
            counter = 0;
            on = !on;
        }
        return on;
    }
};
Blink g_formBlink, g_reappearBlink, g_mobileBlink;
int g_lowHpCalls = 0;
bool g_lowHpOn = true;
int g_levelUpFrame = 0, g_levelUpCalls = 0;
int g_throwCycle = 0;

bool InNamePlaces() { return GAME_SUN == kStateZone || GAME_SUN == kStateMatch || GAME_SUN == kStateTraining; }
bool InRoomScreens() { return GAME_SUN == kStateWaitingRoom || GAME_SUN == kStateMatchLoading; }

int TextWidth(const std::string& s) { return 6 * static_cast<int>(s.size()); }

// The grade-mark sequences of sheet A (grades 5..8): 0,1,2,3,4,3,2,1 shifted by 5 a grade.
int GradeAFrame(int grade, int step) {
    // Grade 7 at step 6 gives 2 * 5 + 2 = 12; the frames run up to the fifth picture and back
    // without showing either end twice.
    static constexpr int kShape[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    return (grade - 5) * 5 + kShape[step];
}

// Advances the step once every seven calls; true after the sequence's last step.
bool AdvanceGradeStep(User& u, int length) {
    // The test sees the old value, so ticks 0 to 5 only count and the seventh call moves the step.
    // On true the step equals length, and the caller must set it back to 0.
    if (u.gradeMarkTick++ > 5) {
        u.gradeMarkTick = 0;
        if (++u.gradeMarkStep >= length) return true;
    }
    return false;
}

// Grades 9 to 11 have two runs of 11 frames that take turns: grade 10 plays 33 to 43, then with
// the alternate flag 66 to 76.
void DrawHighGradeMark(User& u, int x, int y) {
    const int first = (u.gradeMarkAlternate ? 55 : 22) + 11 * (u.cardGrade - 9);
    Hud().gradeB.DrawLighten(x - 95, y - u.bodyHeight / 2 - 116, first + u.gradeMarkStep);
    if (AdvanceGradeStep(u, 11)) {
        u.gradeMarkAlternate = !u.gradeMarkAlternate;
        u.gradeMarkStep = 0;
        // Setting the delay to the threshold makes DrawGradeMark skip just one call before the
        // other run begins, whereas its restart waits through 151 calls.
        u.gradeMarkDelay = kGradeMarkDelay;
    }
}

void DrawGradeMark(User& u, int x, int y, int typeOverride) {
    if (GAME_SUN != kStateZone || g_ShowEffects != 1 || u.cardGrade < 1) return;
    if (u.gradeMarkDelay++ <= kGradeMarkDelay) return;
    const int type = u.characterType, grade = u.cardGrade;
    // An override in the base range gives even an upgraded fighter the base marks; upgraded marks
    // need the row's own type and no override. A type in neither group draws no mark.
    const bool base = type < kFighterCroUp01 || (typeOverride >= 0 && typeOverride <= kFighterRaizin) || type == kFighterRyusae;
    const bool upgraded = !base && typeOverride < 0 && type >= kFighterCroUp01 && type <= kFighterRaizinUp01;
    auto restart = [&u] {
        u.gradeMarkStep = 0;
        u.gradeMarkDelay = 0;
    };
    if (grade >= 9 && grade <= 11 && (base || upgraded)) {
        DrawHighGradeMark(u, x, y);
    } else if (base && grade >= 5 && grade <= 8) {
        const bool goliat = type == kFighterGoliat || typeOverride == kFighterGoliat;
        const int dx = goliat && grade == 7 ? 70 : 62, dy = goliat ? 110 : 100;
        Hud().gradeA.DrawLighten(x - dx, y - dy, GradeAFrame(grade, u.gradeMarkStep));
        if (AdvanceGradeStep(u, 8)) restart();
    } else if (upgraded && grade >= 4 && grade <= 8) {
        Hud().gradeB.DrawLighten(x - 95, y - u.bodyHeight / 2 - 116, 11 * (grade - 4) + u.gradeMarkStep);
        if (AdvanceGradeStep(u, 11)) restart();
    }
}

void DrawLevelUp(User& u, int x, int y) {
    if (!u.levelUpEffect) return;
    Hud().levelUp.DrawLighten(x - 65, y - 162, g_levelUpFrame);
    // Four calls show one frame. After the last frame the row's flag is cleared, which ends the
    // burst and leaves frame 0 for the next one.
    if (++g_levelUpCalls >= 4) {
        g_levelUpCalls = 0;
        if (++g_levelUpFrame > kLevelUpFrames - 1) {
            g_levelUpFrame = 0;
            u.levelUpEffect = 0;
        }
    }
}

// The fill is drawn second, one pixel in from the frame picture, and shows only the left width
// pixels of its bar. The silhouette form paints the frame in the team colour.
void DrawGaugeBar(int x, int y, int width, int bar, bool silhouette, uint16_t colour) {
    const Sprite& sheet = BarSheet();
    if (silhouette)
        sheet.DrawSilhouette(x - 30, y + 5, kGaugeFrame, kFacingRight, colour);
    else
        sheet.Draw(x - 30, y + 5, kGaugeFrame, kFacingRight);
    sheet.DrawLeftPart(x - 29, y + 6, bar, width);
}

// team 0 red, team 1 blue, others nothing; -1 the plain gauge.
void DrawGaugeByTeam(int team, int x, int y, int width) {
    if (team == 0)
        DrawGaugeBar(x, y, width, 1, true, MakeColor16(117, 0, 0));
    else if (team == 1)
        DrawGaugeBar(x, y, width, 2, true, MakeColor16(0, 0, 189));
    else if (team == -1)
        DrawGaugeBar(x, y, width, 0, false, 0);
}

bool TeamZone(int zone) {
    return zone == kSkyArenaZone || zone == kTeamBattleZone || (zone >= kFirstCastleZone && zone <= kLastCastleZone);
}

void DrawRowGauge(const User& u, int x, int y, int width) {
    // Teams other than 0 and 1 become 2, which draws nothing; passed through unchanged, a team of
    // -1 would pick the plain gauge.
    if (TeamZone(u.zone))
        DrawGaugeByTeam(u.team == 0 || u.team == 1 ? u.team : 2, x, y, width);
    else
        DrawGaugeByTeam(-1, x, y, width);
}

// x is the middle of the name: a 10-byte name starts 30 pixels left of it and the guild mark 50.
// The heal sparkle takes the view because it is placed from a map position.
void DrawNameTag(int row, const User& u, int x, int y) {
    const int w = TextWidth(u.nickname);
    UserDraw::DrawName(row, x - w / 2, y);
    UserDraw::DrawBesideName(row, x - w / 2 - 40, y);
    if (u.guildId >= 1) DrawGuildMarkIfAny(x - w / 2 - 20, y, u.guildId);
    DrawHealEffect(row, GetMapViewX(), GetMapViewY());
}

void DrawDust(User& u) {
    for (DustEffect& dust : u.dustEffects) DrawDust(dust);
}

const Ani& BodyAni(const User& u, int alternate) { return alternate ? u.alternateAni : u.bodyAni; }

void DrawThrow(const ThrowSlot& slot, int frame, int viewX, int viewY) {
    if (slot.active) Hud().throws.Draw(slot.x - viewX, slot.y - viewY, frame, kFacingRight);
}

}  // namespace

// Looks the sheets up by file name, so the interface sheets must be loaded first. A null name
// leaves that pointer as it was, and fighter types not in the table are not touched.
void BindFighterSheets() {
    struct Names {
        int type;
        const char* body;
        const char* effect;
        const char* costume;
    };
    static constexpr Names kNames[] = {
        {0, ".\\Data\\0\\Cro.spr", ".\\Data\\0\\CroEffect.spr", ".\\Data\\0\\CroJang.spr"},
        {1, ".\\Data\\1\\Marshall.spr", ".\\Data\\1\\MarshallEffect.spr", ".\\Data\\1\\Marshalljang.spr"},
        {2, ".\\Data\\2\\Caribbean.spr", ".\\Data\\2\\CaribbeanEffect.spr", ".\\Data\\2\\Caribbeanjang.spr"},
        {3, ".\\Data\\3\\KangHyuk.spr", ".\\Data\\3\\KangHyukEffect.spr", ".\\Data\\3\\KangHyukJang.spr"},
        {4, ".\\Data\\4\\Chris.spr", ".\\Data\\4\\ChrisEffect.spr", nullptr},
        {5, ".\\Data\\5\\Hikaru.spr", "Data\\5\\HikaruEffect.spr", ".\\Data\\5\\HikaruJang.spr"},
        {11, nullptr, nullptr, ".\\Data\\11\\RaizinJang.spr"},
        {25, ".\\Data\\Robot.spr", nullptr, nullptr},
    };
    for (const Names& n : kNames) {
        FighterSheets& s = g_FighterSheets[n.type];
        if (n.body) s.body = FindInterfaceSheet(n.body);
        if (n.effect) s.effect = FindInterfaceSheet(n.effect);
        if (n.costume) s.costumeBody = FindInterfaceSheet(n.costume);
    }
}

namespace UserDraw {

// Turns HP into fill pixels: 50 of 200 gives 14.75, cut to 14. Dividing in double matters, as
// whole numbers would give 0 below the maximum. In a fixed-HP match the row's maximum is ignored
// and 1560 HP gives 29.
int GaugeWidth(const User& u) {
    if (u.hp < 0) return -1;
    if (GAME_SUN == kStateMatch && g_pGame && g_pGame->roomKind == kRoomKindFixedHp)
        return static_cast<int>(static_cast<double>(u.hp) / kFixedRoomHp * kGaugeWidthFull);
    const int maxHp = u.GetMaxHp();
    // a record HP of 0 gives no gauge rather than a division by zero
    if (maxHp <= 0) return -1;
    return static_cast<int>(static_cast<double>(u.hp) / maxHp * kGaugeWidthFull);
}

void Draw(int row, int x, int y, int side, int typeOverride, int alternate) {
    User* up = UserRow(row);
    if (!up) return;
    User& u = *up;
    const int trap = g_FightSeams.BoobyTrapTypeOn(row);
    // Booby traps 2 and 3 hide the whole row, name and gauge included; leaving here also keeps its
    // balloon and mark counters still.
    if (trap == 2 || trap == 3) return;
    const int type = typeOverride >= 0 ? typeOverride : u.characterType;
    if (IsCharacterTypeDisabled(type)) return;
    const ChosenSheets sheets = u.SelectSheets(type);
    const Sprite* body = sheets.body;
    const Sprite* effect = sheets.effect;

    if (body) DrawAfterimages(u.afterimages, *body, u.bodyAni);
    DrawBirdCompanion(row);
    DrawBackEffect(row);
    DrawChatBalloon(row, x, y, kStateZone);
    DrawGradeMark(u, x, y, typeOverride);
    DrawLevelUp(u, x, y);

    const int colourRow = u.GetBodyColourRow(type);
    DrawBody(row, x, y, u.facing, body, colourRow, type, alternate);
    const Ani& ani = BodyAni(u, alternate);
    if (u.visible == 1) {
        if (!alternate) DrawEffectLayer(row, x, y, effect, typeOverride);
        // The order of the test matters: the shared blink advances only for rows whose form timer
        // runs.
        if (u.IsFormTimerRunning() && g_formBlink.Next()) ani.DrawTinted(x, y, u.facing, body, 50, 0);
    } else if (u.visible == 0 && g_reappearBlink.Next()) {
        ani.DrawTinted(x, y, u.facing, body, 50, 0);
    }
    DrawStatusEffect(row);
    DrawAilmentsAndThrows(row, x, y, body, alternate);

    const int width = GaugeWidth(u);
    if (InNamePlaces()) DrawNameTag(row, u, x, y + 20);
    DrawPet(row);
    if (InNamePlaces() && type != kFighterRobot && width >= 0) {
        if (TeamZone(u.zone))
            DrawRowGauge(u, x, y, width);
        else
            DrawGaugeByTeam(side == 'A' ? 0 : side == 'B' ? 1 : -1, x, y, width);
        DrawDust(u);
    }
}

void DrawBody(int row, int x, int y, int facing, const Sprite* sheet, int colourRow, int type, int alternate) {
    const User* u = UserRow(row);
    if (!u || !sheet) return;
    if (type < 0) type = u->characterType;
    const Ani& ani = BodyAni(*u, alternate);
    if (colourRow >= 0) {
        ani.DrawPalette14(x, y, facing, sheet, type, colourRow);
        return;
    }
    ani.Draw(x, y, facing, sheet);
    const int base = ToBaseCharacterType(type);
    const int rowA = u->GetColourRowA(type), rowB = u->GetColourRowB(type);
    // Rows A and B are painted over the plain body, so they must come after it. Their palettes are
    // chosen by base type, so an upgraded fighter shares those of its base.
    if (rowA >= 0) ani.DrawPalette5(x, y, facing, sheet, base, rowA);
    if (rowB >= 0) ani.DrawPalette8(x, y, facing, sheet, base, rowB);
}

void DrawEffectLayer(int row, int x, int y, const Sprite* sheet, int typeOverride) {
    User* u = UserRow(row);
    if (!u || !sheet || g_ShowEffects != 1) return;
    const int type = typeOverride >= 0 ? typeOverride : u->characterType;
    const int animation = u->bodyAni.CurrentAnimation(), frame = u->bodyAni.GetFrame();
    // The effect animation copies the body's animation and frame instead of running by itself.
    // Play is called only on a change, and the frame is then forced so the layers cannot drift
    // apart.
    if (u->effectAni.CurrentAnimation() != animation) u->effectAni.Play(animation, false);
    u->effectAni.SetFrame(frame);
    const bool inAction = u->actionState == kActAction;
    if ((type == kFighterGoliat || type == kFighterGoliatUp01) && inAction && u->actionId == kActionSpecial &&
        u->skillVariant < 1)
        return;
    // Up to body frame 44 the effect follows the fighter and its point is stored; from frame 45 it
    // stays at the last stored point. mobileInertiaX and mobileInertiaY serve as that store.
    if (type == kFighterKyleUp01 && inAction && u->actionId == kActionSuperSpecial) {
        if (frame < 45) {
            u->mobileInertiaX = static_cast<int16_t>(x);
            u->mobileInertiaY = static_cast<int16_t>(y);
        }
        u->effectAni.Draw(u->mobileInertiaX, u->mobileInertiaY, u->facing, sheet);
        return;
    }
    if ((type == kFighterTien || type == kFighterTienUp01) && (frame == 0 || frame == 1)) {
        u->mobileInertiaX = static_cast<int16_t>(x);
        u->mobileInertiaY = static_cast<int16_t>(y);
    }
    u->effectAni.Draw(x, y, u->facing, sheet);
}

void DrawAilmentsAndThrows(int row, int x, int y, const Sprite* sheet, int alternate) {
    User* u = UserRow(row);
    if (!u) return;
    const Ani& ani = BodyAni(*u, alternate);
    // The tint level fills the colour channels: yellow for timed item 1, cyan for timed item 2 or
    // cold. Item 1 wins over cold, while poison adds a grey tint on top of either.
    const int v = u->ailmentTint;
    if (u->timedItemActive == 1)
        ani.DrawTinted(x, y, u->facing, sheet, 120, MakeColor16(v, v, 0));
    else if (u->timedItemActive == 2 || u->cold)
        ani.DrawTinted(x, y, u->facing, sheet, 120, MakeColor16(0, v, v));
    if (u->poisoned) ani.DrawTinted(x, y, u->facing, sheet, 120, MakeColor16(v, v, v));

    const int vx = GetMapViewX(), vy = GetMapViewY();
    const ThrowSlots& t = u->throwSlots;
    // One picture lasts five calls. At counter 35 the cycle is 7: action 23 shows frame 15, or 18
    // for kind 2, and action 26 shows 13, or 10 when run backwards.
    const int cycle = g_throwCycle++ / 5;
    DrawThrow(t.action22, 5, vx, vy);
    DrawThrow(t.action21, 7, vx, vy);
    // the action-27 object is an item picture, not a thrown-objects frame
    if (const Sprite* items = LoadedItemPictureSheet(); items && t.action27.active)
        items->Draw(t.action27.x - vx, t.action27.y - vy, kAction27ItemFrame, kFacingRight);
    DrawThrow(t.action20, 4, vx, vy);
    DrawThrow(t.action23, (u->throwKind23 == 2 ? 17 : 14) + cycle % 3, vx, vy);
    DrawThrow(t.action25, 8, vx, vy);
    DrawThrow(t.action26, t.action26Extra1 >= 1 ? 10 + cycle % 4 : 13 - cycle % 4, vx, vy);
    for (const ThrowSlot& s : t.action19) DrawThrow(s, 6, vx, vy);
    if (u->actionState == kActStunned) Hud().throws.DrawAlpha(x - 62, y - u->bodyHeight / 2 - 62, 9, kFacingRight, 120);
}

void DrawBackEffect(int row) {
    User* u = UserRow(row);
    if (!u || InRoomScreens()) return;
    const int kx = u->bodyWidth, ky = u->bodyHeight, type = u->characterType;
    const int vx = GetMapViewX(), vy = GetMapViewY();
    DrawCastleMarker(*u, u->x - vx, u->y - vy);
    // the side's mark over a fighter of no warring guild, with or without an effect
    if (u->zone >= kFirstCastleZone && u->zone <= kLastCastleZone && g_GuildWarPhase >= 2)
        GetGuildWar().DrawTeamMark(row, u->x - vx, u->y - ky / 2 - vy, &Hud().backEffect);
    if (u->backEffectIndex < 0) return;
    // By default the picture is anchored at the top of the body and faces right. With a body
    // height of 90, index 13 sits 45 pixels above the feet, index 16 sits 30 and index 35 sits
    // 100.
    int dx = 0, dy = -ky, facing = kFacingRight;
    switch (u->backEffectIndex) {
    case 13: case 14: dy = -ky / 2; break;
    case 16: case 17: case 18: dy = -ky / 3; break;
    case 19: dx = type == kFighterGoliat || type == kFighterGoliatUp01 ? -40 : -20; dy = 0; break;
    case 23: dx = -kx; dy = -20; break;
    case 24: case 25: dy = 0; break;
    case 26: case 27: dy = -ky / 2; facing = u->facing; break;
    case 28: case 29: case 30: dy = 0; facing = u->facing; break;
    case 31: case 32: case 33: case 34: dy = -30; facing = u->facing; break;
    case 35: dy = -ky - ky / 9; break;
    default: break;
    }
    u->backEffectAni.Draw(u->x + dx - vx, u->y + dy - vy, facing, &Hud().backEffect);
}

void DrawStatusEffect(int row) {
    const User* u = UserRow(row);
    // Index 25 is drawn twice: DrawBackEffect puts it behind the body, and this call, made after
    // the body, puts it in front.
    if (!u || u->backEffectIndex != 25 || InRoomScreens()) return;
    u->backEffectAni.Draw(u->x - GetMapViewX(), u->y - GetMapViewY(), kFacingRight, &Hud().backEffect);
}

void DrawBirdCompanion(int row) {
    const User* u = UserRow(row);
    if (!u || u->characterType != kFighterSarb || u->beastForm || InRoomScreens()) return;
    if (GetProjectileManager().HasProjectile(row, 18)) return;
    u->birdAni.Draw(u->birdX - GetMapViewX(), u->birdY - GetMapViewY(), u->birdFacing, &Hud().companion);
}

void DrawChatBalloon(int row, int x, int y, int gameState) {
    User* u = UserRow(row);
    if (!u || u->balloonTime < 1 || GAME_SUN != gameState) return;
    // The time is a number of draws, not milliseconds; a call for a state that is not the current
    // one leaves it as it is.
    --u->balloonTime;
    const bool waiting = gameState == kStateWaitingRoom;
    const int top = waiting ? y - 110 : u->bigBalloon ? y - 200 : y - 180;
    if (u->bigBalloon) {
        Hud().bigBalloon.DrawAlpha(waiting ? x - 89 : x - 103, top, u->GetBaseType() + (waiting ? 12 : 0), kFacingRight,
                                   30);
        const int first = waiting ? 7 : 17;
        for (int i = 0; i < 3; ++i) DrawTextCenteredColorF(x, top + first + 12 * i, kWhite, "%1%", u->balloonLines[i]);
        return;
    }
    const Sprite& sheet = Hud().balloon;
    // Half the text width at 6 pixels a byte, measured on the first line alone; strnlen stops at
    // the array's end.
    const int h = static_cast<int>(strnlen(u->balloonLines[0], sizeof u->balloonLines[0])) * 3;
    // Scale of the middle piece: 10 bytes make h 30 and stretch 3800 / 16 + 101 = 338. As a
    // percentage of 16 pixels that is 54, the distance from x - h + 6 to the right piece at x + h.
    const int stretch = (h * 200 - 2200) / 16 + 101;
    for (int i = 0; i < 3; ++i) {
        const int rowTop = top + 16 * i;
        sheet.DrawAlpha(x - h - 10, rowTop, 3 * i, kFacingRight, 20);
        sheet.DrawScaledAlpha(x - h + 6, rowTop, 3 * i + 1, stretch, 100, kFacingRight, 20);
        sheet.DrawAlpha(x + h, rowTop, 3 * i + 2, kFacingRight, 20);
    }
    for (int i = 0; i < 3; ++i) {
        const char* line = u->balloonLines[i];
        DrawTextPlain(CenteredTextX(x, line), top + 7 + 12 * i, line, kBlack);
    }
}

void DrawName(int row, int x, int y) {
    const User* u = UserRow(row);
    if (!u) return;
    if (IsOperatorCharacter(u->accountId.c_str())) {
        // the operators' own face: the bold one that no other text takes
        DrawTextRun(x, y, g_FontBold16C, u->nickname, Rgb(0, 255, 0), false);
        return;
    }
    COLORREF colour = kWhite;
    if (u->guildId > 0 && u->guildRank == 3)
        colour = Rgb(255, 255, 0);
    else if (u->guildId > 0 && u->guildRank == 2)
        colour = Rgb(0, 248, 250);
    DrawTextOutlined(x, y, u->nickname.c_str(), colour, kBlack);
}

// The mount's kind decides where the rider comes in the order: drawn before the mount it is partly
// covered, drawn after it lies on top. Kinds in none of the sets below get no separate rider.
void DrawOnMobile(int x, int y, int row) {
    User* up = UserRow(row);
    if (!up) return;
    User& u = *up;
    const int kind = GetMobileAniIndex(u.mobileId);
    const bool growth0 = IsGrowthPetMobileAni(kind, 0), growth1 = IsGrowthPetMobileAni(kind, 1);
    const bool growth = growth0 || growth1;
    const int type = u.characterType;
    const Sprite* body = u.SelectSheets(type).body;
    const int colourRow = u.GetBodyColourRow(type);
    // The mount's animation leads and the rider copies its frame. This happens before the sheet
    // test, so riderAni stays in step even without a body sheet.
    auto drawRider = [&] {
        if (u.riderAni.CurrentAnimation() != u.mobileAni.CurrentAnimation())
            u.riderAni.Play(u.mobileAni.CurrentAnimation(), false);
        u.riderAni.SetFrame(u.mobileAni.GetFrame());
        if (!body) return;
        if (colourRow >= 0) {
            u.riderAni.DrawPalette14(x, y, u.facing, body, type, colourRow);
            return;
        }
        u.riderAni.Draw(x, y, u.facing, body);
    };
    DrawChatBalloon(row, x, y, kStateZone);
    DrawBackEffect(row);
    const bool seated = kind == 4 || kind == 5 || kind == 6 || (kind >= 11 && kind <= 14);
    const bool riderThrough = kind == 15 || kind == 16 || kind == 19 || kind == 20 || (kind >= 24 && kind <= 27) || growth0;
    if (seated) {
        // These mounts carry the ordinary body in animation 7. bodyAni is the row's own, so it
        // stays on 7 after this draw.
        u.bodyAni.Play(7, true);
        DrawBody(row, x, y, u.facing, body, colourRow, type, 0);
    }
    if (riderThrough) drawRider();
    // In this group animation 10 puts the rider behind the mount; with another animation the
    // matching call after the mount puts the rider in front.
    if (growth1 && u.mobileAni.CurrentAnimation() == 10) drawRider();
    const ItemInfoTable* items = GameItemTable();
    // The mount needs an item table entry as well as a sheet; if one is missing, only the rider
    // and the overlays show.
    const bool defined = items && items->Find(u.mobileId);
    // the growth-pet mounts draw from their pet's sheet
    const Sprite* mobileSheet = growth ? PetSheet(GetPetAniIndex(u.mobileId)) : MobileSheet(kind);
    if (GAME_SUN == kStateZone && defined && mobileSheet) {
        if (growth)
            u.mobileAni.DrawPalette52(x, y, u.facing, mobileSheet, 3);
        else
            u.mobileAni.Draw(x, y, u.facing, mobileSheet);
    }
    if (growth1 && u.mobileAni.CurrentAnimation() != 10) drawRider();
    const bool tall = kind == 17 || kind == 18 || kind == 21;
    if (tall) {
        u.bodyAni.Play(0, true);
        DrawBody(row, x, y, u.facing, body, colourRow, type, 0);
    }
    const bool blinks = kind == 15 || kind == 16 || (kind >= 18 && kind <= 21) || (kind >= 24 && kind <= 27) || growth;
    if (u.visible == 0 && blinks && mobileSheet && g_mobileBlink.Next())
        u.mobileAni.DrawTinted(x, y, u.facing, mobileSheet, 50, 0);
    DrawStatusEffect(row);
    if (InNamePlaces()) DrawNameTag(row, u, x, y + (tall ? 40 : 20));
    if (!growth) DrawPet(row);
    DrawAilmentsAndThrows(row, x, y, body, 0);
    if (InNamePlaces()) {
        const int maxHp = u.GetMaxHp();
        if (maxHp > 0 && u.hp >= 0) {
            // Whole percent first, then pixels: 50 of 200 gives 25, and 25 * 59 / 100 gives 14.
            // The steps are coarser than in GaugeWidth: 1 HP of 300 already gives width 0.
            const int width = u.hp * 100 / maxHp * kGaugeWidthFull / 100;
            if (++g_lowHpCalls >= 5) {
                g_lowHpCalls = 0;
                g_lowHpOn = !g_lowHpOn;
            }
            const int gy = y + (tall ? 20 : 0);
            // The limit is 20 HP points, not percent; above it the blink is ignored.
            if (u.hp > 20 || g_lowHpOn) {
                if (u.zone == kSkyArenaZone)
                    DrawRowGauge(u, x, gy, width);
                else
                    DrawGaugeByTeam(-1, x, gy, width);
            }
        }
        DrawDust(u);
        DrawAfterEffects(row);
    }
    // 255 means that no arena item effect is running, and the number is shown over the local
    // player only.
    if (row == g_localUserIndex && u.arenaItemEffect != 255) {
        const int effect = u.arenaItemEffect;
        int value = -1;
        // Seconds left: a duration of 30000 with 4500 passed gives 30 - 4 = 26. Once more seconds
        // have passed than the duration holds, the int is negative and nothing is drawn.
        if ((effect >= 11 && effect <= 15) || (effect >= 17 && effect <= 19))
            value = static_cast<int>(u.arenaItemEffectDuration / 1000 - (timeGetTime() - u.arenaItemEffectStart) / 1000);
        else if (effect == 21)
            value = static_cast<int>(u.arenaItemEffectDuration);
        if (value >= 0) DrawDigits(x + 43, y - u.bodyHeight - 70, 26, 12, value, InterfaceNumberSheet(), 0);
    }
}

void DrawSilhouette(int row, int x, int y, uint16_t colour) {
    const User* u = UserRow(row);
    if (!u) return;
    const Sprite* body = u->SelectSheets(u->characterType).body;
    if (body) u->bodyAni.DrawSilhouette(x, y, u->facing, body, colour);
}

void DrawEquipPreview(int row, int x, int y, int facing) {
    User* u = UserRow(row);
    if (!u) return;
    const Sprite* body = u->SelectSheets(u->characterType).body;
    // The preview runs on alternateAni, so the row's bodyAni keeps its own animation and frame.
    u->alternateAni.Play(0, true);
    DrawBody(row, x, y, facing, body, u->GetBodyColourRow(u->characterType), u->characterType, 1);
}

void DrawResultEntry(int row, int x, int y) {
    const User* u = UserRow(row);
    if (!u) return;
    TextTable* texts = TextTable::GetInstance();
    DrawTextF(x + 9, y + 5, "%1%", u->nickname);
    DrawTextF(x + 9, y + 29, "%1%%2% / %3%%4%", u->wins, texts->GetText("_TEXT_WIN__", ""), u->losses,
              texts->GetText("_TEXT_LOSE__", ""));
    DrawTextF(x + 9, y + 53, "Lv.%1%", static_cast<int>(u->level));
    if (u->ranking != -1) DrawTextF(x + 9, y + 75, "%1%", u->ranking);
    if (u->guildId > 0) {
        DrawGuildMarkIfAny(x + 9, y + 99, u->guildId);
        DrawTextF(x + 28, y + 99, "%1%", std::string(u->guildName, strnlen(u->guildName, sizeof u->guildName)));
    } else {
        DrawTextF(x + 9, y + 99, "%1%", texts->GetText("_TEXT_NO_GUILD_JOIN__", "길드소속없음"));
    }
}

}  // namespace UserDraw

// Puts back the starting values, with the low-HP gauge shown. Counters kept in the User rows, such
// as gradeMarkStep, are not reset.
void ResetUserDrawState() {
    g_formBlink = {};
    g_reappearBlink = {};
    g_mobileBlink = {};
    g_lowHpCalls = 0;
    g_lowHpOn = true;
    g_levelUpFrame = 0;
    g_levelUpCalls = 0;
    g_throwCycle = 0;
}
