/*
 * Plays sounds by effect number or by monster id and kind, loading each on its first play and
 * remembering the outcome. A play call finds or makes an Entry in one of two maps; state 0 sends
 * it through a load, which sets 1 or -1, and later plays use the entry as it stands.
 * MoveSoundIndex needs no bank: it only turns a fighter's move into an effect number. Those
 * numbers are positions in g_SoundFileNames, so the name table and the move table must change
 * together.
 */
#include "media/SoundBank.h"

#include <cstdio>

#include "core/FighterType.h"
#include "core/GameState.h"
#include "media/SoundFrontDoor.h"

// An effect's number is its position here, with four names to a line: the eleventh line starts at
// 10 * 4 = 40, Data\0\Z.wav. kMoveSounds holds these numbers, so a name put in the middle shifts
// the sounds of later moves. Too many names do not compile, while too few leave null pointers at
// the end, which LoadEffect then fails to load.
const char* const g_SoundFileNames[kSoundEffectCount] = {
    "Sound\\select.wav", "Sound\\click.wav", "Sound\\message.wav", "Sound\\baram.wav",
    "Sound\\damage1.wav", "Sound\\damage2.wav", "Sound\\damage3.wav", "Sound\\damage4.wav",
    "Sound\\badak.wav", "Sound\\koong.wav", "Sound\\pilsal.wav", "Sound\\guard.wav",
    "Sound\\jangcrash.wav", "Sound\\broke.wav", "Sound\\draw.wav", "Sound\\Ball.wav",
    "Sound\\Goal.wav", ".\\Sound\\eat.wav", ".\\Sound\\WordCrash.wav", ".\\Sound\\LvUP.wav",
    ".\\Sound\\O.wav", ".\\Sound\\X.wav", ".\\Sound\\QuizStart.wav", ".\\Sound\\QuizTime.wav",
    ".\\Sound\\QuizWelcome.wav", ".\\Sound\\QuizFirstStart.wav", ".\\Sound\\QuizMunjeView.wav", ".\\Sound\\Boss\\Hit01.wav",
    ".\\Sound\\Boss\\Hit02.wav", ".\\Sound\\Boss\\Hit03.wav", ".\\Sound\\Boss\\Hit04.wav", ".\\Sound\\Boss\\Laser.wav",
    ".\\Sound\\Boss\\Destroy01.wav", ".\\Sound\\Boss\\Destroy02.wav", ".\\Sound\\Boss\\Land01.wav", ".\\Sound\\QuestAdmin.wav",
    ".\\Sound\\QuestCancel.wav", ".\\Sound\\QuestEnd.wav", ".\\Sound\\Horuragi.wav", ".\\Sound\\Tag.wav",
    ".\\Data\\0\\Z.wav", ".\\Data\\0\\X.wav", ".\\Data\\0\\DASH.wav", ".\\Data\\0\\ZX.wav",
    ".\\Data\\0\\XC.wav", ".\\Data\\0\\CV.wav", ".\\Data\\0\\ZC.wav", ".\\Data\\0\\ZC2.wav",
    ".\\Data\\0\\XV.wav", ".\\Data\\0\\V.wav", ".\\Data\\0\\V2.wav", ".\\Data\\0\\AS_UP01.wav",
    ".\\Data\\0\\AD_UP01.wav", ".\\Data\\0\\SF_UP01.wav", ".\\Data\\1\\Z.wav", ".\\Data\\1\\X.wav",
    ".\\Data\\1\\DASH.wav", ".\\Data\\1\\Z2.wav", ".\\Data\\1\\ZX.wav", ".\\Data\\1\\XC.wav",
    ".\\Data\\1\\CV.wav", ".\\Data\\1\\ZC.wav", ".\\Data\\1\\XV.wav", ".\\Data\\1\\V.wav",
    ".\\Data\\1\\V2.wav", ".\\Data\\1\\AS.wav", ".\\Data\\1\\SD.wav", ".\\Data\\1\\DF.wav",
    ".\\Data\\1\\AD.wav", ".\\Data\\1\\AS_UP01.wav", ".\\Data\\1\\SD_UP01.wav", ".\\Data\\1\\DF_UP01.wav",
    ".\\Data\\1\\SF_UP01.wav", ".\\Data\\2\\Z.wav", ".\\Data\\2\\X.wav", ".\\Data\\2\\DASHZ.wav",
    ".\\Data\\2\\DASHX.wav", ".\\Data\\2\\ZX.wav", ".\\Data\\2\\XC.wav", ".\\Data\\2\\ZC.wav",
    ".\\Data\\2\\XV.wav", ".\\Data\\2\\V.wav", ".\\Data\\2\\V2.wav", ".\\Data\\2\\DF.wav",
    ".\\Data\\2\\SD_UP01.wav", ".\\Data\\2\\SF_UP01.wav", ".\\Data\\3\\Z.wav", ".\\Data\\3\\X.wav",
    ".\\Data\\3\\DASH.wav", ".\\Data\\3\\Z2.wav", ".\\Data\\3\\ZX.wav", ".\\Data\\3\\XC.wav",
    ".\\Data\\3\\CV.wav", ".\\Data\\3\\ZC.wav", ".\\Data\\3\\XV.wav", ".\\Data\\3\\V.wav",
    ".\\Data\\3\\V2.wav", ".\\Data\\3\\SD.wav", ".\\Data\\3\\DF.wav", ".\\Data\\3\\AS_UP01.wav",
    ".\\Data\\3\\SD_UP01.wav", ".\\Data\\3\\AD_UP01.wav", ".\\Data\\3\\SF_UP01.wav", ".\\Data\\4\\Z.wav",
    ".\\Data\\4\\X.wav", ".\\Data\\4\\DASH.wav", ".\\Data\\4\\ZX.wav", ".\\Data\\4\\XC.wav",
    ".\\Data\\4\\CV.wav", ".\\Data\\4\\ZC.wav", ".\\Data\\4\\XV.wav", ".\\Data\\4\\V.wav",
    ".\\Data\\4\\V2.wav", ".\\Data\\4\\AD.wav", ".\\Data\\4\\AS_UP01.wav", ".\\Data\\4\\SD_UP01.wav",
    ".\\Data\\4\\DF_UP01.wav", ".\\Data\\4\\AD_UP01.wav", ".\\Data\\4\\SF_UP01.wav", ".\\Data\\5\\Z.wav",
    ".\\Data\\5\\X.wav", ".\\Data\\5\\DASHZ.wav", ".\\Data\\5\\DASHX.wav", ".\\Data\\5\\ZX.wav",
    ".\\Data\\5\\XC.wav", ".\\Data\\5\\CV.wav", ".\\Data\\5\\ZC.wav", ".\\Data\\5\\XV.wav",
    ".\\Data\\5\\V.wav", ".\\Data\\5\\V2.wav", ".\\Data\\5\\DF_UP01.wav", ".\\Data\\5\\SF_UP01.wav",
    ".\\Data\\6\\Z.wav", ".\\Data\\6\\X.wav", ".\\Data\\6\\DASHZ.wav", ".\\Data\\6\\DASHX.wav",
    ".\\Data\\6\\ZX.wav", ".\\Data\\6\\XC.wav", ".\\Data\\6\\CV.wav", ".\\Data\\6\\ZC.wav",
    ".\\Data\\6\\XV.wav", ".\\Data\\6\\V.wav", ".\\Data\\6\\V2.wav", ".\\Data\\6\\AS_UP01.wav",
    ".\\Data\\6\\SD_UP01.wav", ".\\Data\\6\\SF_UP01.wav", ".\\Data\\7\\Z.wav", ".\\Data\\7\\X.wav",
    ".\\Data\\7\\DASH.wav", ".\\Data\\7\\ZX.wav", ".\\Data\\7\\XC.wav", ".\\Data\\7\\CV.wav",
    ".\\Data\\7\\ZC.wav", ".\\Data\\7\\V.wav", ".\\Data\\7\\XV.wav", ".\\Data\\7\\V2.wav",
    ".\\Data\\7\\AS.wav", ".\\Data\\7\\DF.wav", ".\\Data\\7\\AS_UP01.wav", ".\\Data\\7\\SD_UP01.wav",
    ".\\Data\\8\\Z.wav", ".\\Data\\8\\X.wav", ".\\Data\\8\\DASH.wav", ".\\Data\\8\\DASH2.wav",
    ".\\Data\\8\\ZX.wav", ".\\Data\\8\\XC.wav", ".\\Data\\8\\CV.wav", ".\\Data\\8\\ZC.wav",
    ".\\Data\\8\\V.wav", ".\\Data\\8\\XV.wav", ".\\Data\\8\\V2.wav", ".\\Data\\8\\UP01_V.wav",
    ".\\Data\\8\\UP01_CV.wav", ".\\Data\\9\\Z.wav", ".\\Data\\9\\X.wav", ".\\Data\\9\\DASH.wav",
    ".\\Data\\9\\ZX.wav", ".\\Data\\9\\XC.wav", ".\\Data\\9\\CV.wav", ".\\Data\\9\\ZC.wav",
    ".\\Data\\9\\V.wav", ".\\Data\\9\\XV.wav", ".\\Data\\9\\V2.wav", ".\\Data\\9\\AS.wav",
    ".\\Data\\9\\SD.wav", ".\\Data\\9\\DF.wav", ".\\Data\\9\\SD_UP01.wav", ".\\Data\\9\\AD_UP01.wav",
    ".\\Data\\9\\SF_UP01.wav", ".\\Data\\10\\Z.wav", ".\\Data\\10\\X.wav", ".\\Data\\10\\DASHZ.wav",
    ".\\Data\\10\\DASHX.wav", ".\\Data\\10\\ZX.wav", ".\\Data\\10\\XC.wav", ".\\Data\\10\\CV.wav",
    ".\\Data\\10\\ZC.wav", ".\\Data\\10\\V.wav", ".\\Data\\10\\B_Z.wav", ".\\Data\\10\\B_X.wav",
    ".\\Data\\10\\B_DASHZ.wav", ".\\Data\\10\\B_DASHX.wav", ".\\Data\\10\\B_ZX.wav", ".\\Data\\10\\B_XC.wav",
    ".\\Data\\10\\B_CV.wav", ".\\Data\\10\\B_ZC.wav", ".\\Data\\10\\B_V.wav", ".\\Data\\10\\ZX_UP01.wav",
    ".\\Data\\10\\XC_UP01.wav", ".\\Data\\10\\CV_UP01.wav", ".\\Data\\10\\ZC_UP01.wav", ".\\Data\\10\\XV_UP01.wav",
    ".\\Data\\10\\V_UP01.wav", ".\\Data\\10\\V2_UP01.wav", ".\\Data\\10\\ZX_UP01_B.wav", ".\\Data\\10\\XC_UP01_B.wav",
    ".\\Data\\10\\CV_UP01_B.wav", ".\\Data\\10\\ZC_UP01_B.wav", ".\\Data\\11\\Z.wav", ".\\Data\\11\\X.wav",
    ".\\Data\\11\\DASHZ.wav", ".\\Data\\11\\DASHX.wav", ".\\Data\\11\\ZX.wav", ".\\Data\\11\\XC.wav",
    ".\\Data\\11\\CV.wav", ".\\Data\\11\\ZC.wav", ".\\Data\\11\\XV.wav", ".\\Data\\11\\V.wav",
    ".\\Data\\11\\V2.wav", ".\\Data\\11\\AS.wav", ".\\Data\\11\\SD.wav", ".\\Data\\11\\DF.wav",
    ".\\Data\\11\\AD.wav", ".\\Data\\11\\SD_UP01.wav", ".\\Data\\11\\SF_UP01.wav", ".\\Data\\12\\Z.wav",
    ".\\Data\\12\\X.wav", ".\\Data\\12\\DASHZ.wav", ".\\Data\\12\\DASHX.wav", ".\\Data\\12\\ZX_A.wav",
    ".\\Data\\12\\ZX_B.wav", ".\\Data\\12\\XC.wav", ".\\Data\\12\\CV.wav", ".\\Data\\12\\ZC.wav",
    ".\\Data\\12\\V.wav", ".\\Data\\0\\UK_0.wav", ".\\Data\\0\\UK_1.wav", ".\\Data\\0\\UK_2.wav",
    ".\\Data\\1\\UK_0.wav", ".\\Data\\1\\UK_1.wav", ".\\Data\\1\\UK_2.wav", ".\\Data\\1\\UK_3.wav",
    ".\\Data\\2\\UK_0.wav", ".\\Data\\2\\UK_1.wav", ".\\Data\\2\\UK_2.wav", ".\\Data\\3\\UK_0.wav",
    ".\\Data\\3\\UK_1.wav", ".\\Data\\3\\UK_2.wav", ".\\Data\\4\\UK_0.wav", ".\\Data\\4\\UK_1.wav",
    ".\\Data\\5\\UK_0.wav", ".\\Data\\5\\UK_1.wav", ".\\Data\\5\\UK_2.wav", ".\\Data\\6\\UK_0.wav",
    ".\\Data\\6\\UK_1.wav", ".\\Data\\6\\UK_2.wav", ".\\Data\\6\\UK_3.wav", ".\\Data\\7\\UK_0.wav",
    ".\\Data\\7\\UK_1.wav", ".\\Data\\7\\UK_2.wav", ".\\Data\\8\\UK_0.wav", ".\\Data\\8\\UK_1.wav",
    ".\\Data\\8\\UK_2.wav", ".\\Data\\9\\UK_0.wav", ".\\Data\\9\\UK_1.wav", ".\\Data\\9\\UK_2.wav",
    ".\\Data\\10\\UK_0.wav", ".\\Data\\10\\UK_1.wav", ".\\Data\\10\\UK_2.wav", ".\\Data\\10\\UK_3.wav",
    ".\\Data\\10\\B_UK_0.wav", ".\\Data\\10\\B_UK_1.wav", ".\\Data\\10\\B_UK_2.wav", ".\\Data\\10\\B_UK_3.wav",
    ".\\Data\\11\\UK_0.wav", ".\\Data\\11\\UK_1.wav", ".\\Sound\\OpenShop.wav", ".\\Sound\\CloseShop.wav",
    ".\\Sound\\Gogo.wav", ".\\Sound\\WorldMapOver.wav", ".\\Sound\\WorldMapClick.wav", ".\\Sound\\Monster\\BossCry.wav",
    ".\\Sound\\ResultEffect.wav", ".\\Sound\\ItemUse.wav", ".\\Sound\\ItemDrop.wav", ".\\Sound\\Car.wav",
    ".\\Sound\\Heli.wav", ".\\Sound\\Heli_Boom.wav", ".\\Sound\\Heli_Shot.wav", ".\\Sound\\Ufo.wav",
    ".\\Sound\\Arc_Move.wav", ".\\Sound\\Arc_Dash.wav", ".\\Sound\\Arc_DashAttack.wav", ".\\Sound\\Arc_Missile.wav",
    ".\\Sound\\Arc_Land.wav", ".\\Sound\\Arc2_Missile.wav", ".\\Sound\\Pet13_Missile.wav", ".\\Sound\\Pet15_Missile.wav",
    ".\\Sound\\KeyBoard_Click.wav", ".\\Sound\\KeyBoard_Drop.wav", ".\\Sound\\HoverBoardWait.wav", ".\\Sound\\HoverBoardMove.wav",
    ".\\Sound\\HoverBoardAttack.wav", ".\\Sound\\HoverBoardDamage.wav", ".\\Sound\\Phoenix_Attack.wav", ".\\Sound\\BirdCrash.wav",
    ".\\Sound\\Score.wav", ".\\Sound\\MagicBoxOpen.wav", ".\\Sound\\SkyZone_Diffusion_Missile.wav", ".\\Sound\\SkyZone_HackBomb.wav",
    ".\\Sound\\SkyZone_MineUse.wav", ".\\Sound\\SkyZone_ShieldUse.wav", ".\\Sound\\SkyZone_ThrowBomb.wav", ".\\Sound\\SkyZone_UseItem.wav",
    ".\\Sound\\SkyZone_WaterBallUse.wav", ".\\Sound\\Mark_Dash.wav", ".\\Sound\\Mark_JumpAttack.wav", ".\\Sound\\Mark_Land.wav",
    ".\\Sound\\Mark_MissileAttack.wav", ".\\Sound\\Mark_Move.wav", ".\\Sound\\Turex_Missile.wav", ".\\Sound\\Turex_Bomb.wav",
    ".\\Sound\\GuildWarStart.wav", ".\\Sound\\GuildWarEnd.wav", ".\\Sound\\GuildFlagGet.wav", ".\\Sound\\ManittoAttack.wav",
    ".\\Sound\\TuboBearAttack.wav", ".\\Sound\\GradeTiger_3_Attack.wav", ".\\Sound\\GradeTiger_4_Attack.wav", ".\\Sound\\GradeTiger_4_Attack2.wav",
    ".\\Sound\\GradeTiger_4_DashAttack.wav", ".\\Sound\\GradeDragon_Lv3_Fire.wav", ".\\Sound\\GradeDragon_Lv4_Shot.wav", ".\\Sound\\GradeDragon_Lv4_Fire.wav",
};

namespace {

// Must equal the number of cells written in each row below: a shorter row is zero-filled by the
// language, and 0 means effect 0, not silence.
constexpr int kMoveColumns = 17;
// Types from 0 up to, but not including, this one have a row. Rows are listed for 0 to 24, so a
// larger value would add zero-filled rows that name effect 0 instead of -1.
constexpr int kMoveTypes = kFighterRobot;  // the robot makes no move sounds
enum MoveColumn { Z, X, DashZ, DashX, Z2, ZX, XC, CV, ZC, XV, V, V2, AS, SD, DF, AD, SF };

// Two effect numbers for one move, of which MoveSoundIndex returns one. They differ only in rows
// 10, 22 and 24, so for other types the choice does not matter. In row 24 only ZX differs: 239 or
// 240.
struct MoveCell {
    int16_t plain;
    // in beast form (types 10 and 22), or with an attack type other than 0 (type 24)
    int16_t alternative;
};
// One character type's sounds, by column. Rows 0 to 11 use the Data folder of their own number and
// rows 12 to 23 the folder twelve lower, so rows 1 and 13 both start at 54. Rows 10 and 22 borrow
// 164, from folder 8, for AS to AD, and row 24 borrows 43 to 46 from folder 0 there. Rows 12 to 23
// have a sound in each cell; the others have -1 at XV and SF.
struct MoveRow {
    MoveCell cells[kMoveColumns];
};
// -1: the move makes no sound
constexpr MoveRow kMoveSounds[kMoveTypes] = {
    {{{40, 40}, {41, 41}, {42, 42}, {42, 42}, {40, 40}, {43, 43}, {44, 44}, {45, 45}, {46, 46}, {-1, -1}, {49, 49}, {-1, -1}, {43, 43}, {44, 44}, {45, 45}, {46, 46}, {-1, -1}}},  // 0
    {{{54, 54}, {55, 55}, {56, 56}, {56, 56}, {57, 57}, {58, 58}, {59, 59}, {60, 60}, {61, 61}, {-1, -1}, {63, 63}, {-1, -1}, {65, 65}, {66, 66}, {67, 67}, {68, 68}, {-1, -1}}},  // 1
    {{{73, 73}, {74, 74}, {75, 75}, {76, 76}, {73, 73}, {77, 77}, {78, 78}, {73, 73}, {79, 79}, {-1, -1}, {81, 81}, {-1, -1}, {77, 77}, {78, 78}, {83, 83}, {79, 79}, {-1, -1}}},  // 2
    {{{86, 86}, {87, 87}, {88, 88}, {88, 88}, {89, 89}, {90, 90}, {91, 91}, {92, 92}, {93, 93}, {-1, -1}, {95, 95}, {-1, -1}, {90, 90}, {97, 97}, {98, 98}, {93, 93}, {-1, -1}}},  // 3
    {{{103, 103}, {104, 104}, {105, 105}, {105, 105}, {103, 103}, {106, 106}, {107, 107}, {108, 108}, {109, 109}, {-1, -1}, {111, 111}, {-1, -1}, {106, 106}, {107, 107}, {108, 108}, {113, 113}, {-1, -1}}},  // 4
    {{{119, 119}, {120, 120}, {121, 121}, {122, 122}, {119, 119}, {123, 123}, {124, 124}, {125, 125}, {126, 126}, {-1, -1}, {128, 128}, {-1, -1}, {123, 123}, {124, 124}, {125, 125}, {126, 126}, {-1, -1}}},  // 5
    {{{132, 132}, {133, 133}, {134, 134}, {135, 135}, {133, 133}, {136, 136}, {137, 137}, {138, 138}, {139, 139}, {-1, -1}, {141, 141}, {-1, -1}, {136, 136}, {137, 137}, {138, 138}, {139, 139}, {-1, -1}}},  // 6
    {{{146, 146}, {147, 147}, {148, 148}, {148, 148}, {146, 146}, {149, 149}, {150, 150}, {151, 151}, {152, 152}, {-1, -1}, {153, 153}, {-1, -1}, {156, 156}, {150, 150}, {157, 157}, {152, 152}, {-1, -1}}},  // 7
    {{{160, 160}, {161, 161}, {162, 162}, {163, 163}, {160, 160}, {164, 164}, {165, 165}, {166, 166}, {167, 167}, {-1, -1}, {168, 168}, {-1, -1}, {164, 164}, {165, 165}, {166, 166}, {167, 167}, {-1, -1}}},  // 8
    {{{173, 173}, {174, 174}, {175, 175}, {175, 175}, {173, 173}, {176, 176}, {177, 177}, {178, 178}, {179, 179}, {-1, -1}, {180, 180}, {180, 180}, {183, 183}, {184, 184}, {185, 185}, {179, 179}, {-1, -1}}},  // 9
    {{{189, 198}, {190, 199}, {191, 200}, {192, 201}, {189, 198}, {193, 202}, {194, 203}, {195, 204}, {196, 205}, {-1, -1}, {197, 206}, {-1, -1}, {164, 164}, {164, 164}, {164, 164}, {164, 164}, {-1, -1}}},  // 10
    {{{218, 218}, {219, 219}, {220, 220}, {221, 221}, {218, 218}, {222, 222}, {223, 223}, {224, 224}, {225, 225}, {-1, -1}, {227, 227}, {227, 227}, {229, 229}, {230, 230}, {231, 231}, {232, 232}, {-1, -1}}},  // 11
    {{{40, 40}, {41, 41}, {42, 42}, {42, 42}, {40, 40}, {43, 43}, {44, 44}, {45, 45}, {47, 47}, {48, 48}, {49, 49}, {50, 50}, {51, 51}, {44, 44}, {45, 45}, {52, 52}, {53, 53}}},  // 12
    {{{54, 54}, {55, 55}, {56, 56}, {56, 56}, {57, 57}, {58, 58}, {59, 59}, {60, 60}, {61, 61}, {62, 62}, {63, 63}, {64, 64}, {69, 69}, {70, 70}, {71, 71}, {68, 68}, {72, 72}}},  // 13
    {{{73, 73}, {74, 74}, {75, 75}, {76, 76}, {73, 73}, {77, 77}, {78, 78}, {73, 73}, {79, 79}, {80, 80}, {81, 81}, {82, 82}, {77, 77}, {84, 84}, {83, 83}, {79, 79}, {85, 85}}},  // 14
    {{{86, 86}, {87, 87}, {88, 88}, {88, 88}, {89, 89}, {90, 90}, {91, 91}, {92, 92}, {93, 93}, {94, 94}, {95, 95}, {96, 96}, {90, 90}, {100, 100}, {98, 98}, {101, 101}, {102, 102}}},  // 15
    {{{103, 103}, {104, 104}, {105, 105}, {105, 105}, {103, 103}, {106, 106}, {107, 107}, {108, 108}, {109, 109}, {110, 110}, {111, 111}, {112, 112}, {114, 114}, {115, 115}, {116, 116}, {117, 117}, {118, 118}}},  // 16
    {{{119, 119}, {120, 120}, {121, 121}, {122, 122}, {119, 119}, {123, 123}, {124, 124}, {125, 125}, {126, 126}, {127, 127}, {128, 128}, {129, 129}, {123, 123}, {124, 124}, {130, 130}, {126, 126}, {131, 131}}},  // 17
    {{{132, 132}, {133, 133}, {134, 134}, {135, 135}, {133, 133}, {136, 136}, {137, 137}, {138, 138}, {139, 139}, {140, 140}, {141, 141}, {142, 142}, {143, 143}, {144, 144}, {138, 138}, {139, 139}, {145, 145}}},  // 18
    {{{146, 146}, {147, 147}, {148, 148}, {148, 148}, {146, 146}, {149, 149}, {150, 150}, {151, 151}, {152, 152}, {154, 154}, {153, 153}, {155, 155}, {158, 158}, {159, 159}, {157, 157}, {152, 152}, {154, 154}}},  // 19
    {{{160, 160}, {161, 161}, {162, 162}, {163, 163}, {160, 160}, {164, 164}, {165, 165}, {172, 172}, {167, 167}, {169, 169}, {171, 171}, {170, 170}, {164, 164}, {165, 165}, {166, 166}, {167, 167}, {165, 165}}},  // 20
    {{{173, 173}, {174, 174}, {175, 175}, {175, 175}, {173, 173}, {176, 176}, {177, 177}, {178, 178}, {179, 179}, {181, 181}, {180, 180}, {182, 182}, {183, 183}, {186, 186}, {185, 185}, {187, 187}, {188, 188}}},  // 21
    {{{189, 198}, {190, 199}, {191, 200}, {192, 201}, {189, 198}, {207, 214}, {208, 215}, {209, 216}, {210, 217}, {211, 212}, {212, 206}, {213, 206}, {164, 164}, {164, 164}, {164, 164}, {164, 164}, {164, 164}}},  // 22
    {{{218, 218}, {219, 219}, {220, 220}, {221, 221}, {218, 218}, {222, 222}, {223, 223}, {224, 224}, {225, 225}, {226, 226}, {227, 227}, {228, 228}, {229, 229}, {233, 233}, {231, 231}, {232, 232}, {234, 234}}},  // 23
    {{{235, 235}, {236, 236}, {237, 237}, {238, 238}, {235, 235}, {239, 240}, {241, 241}, {242, 242}, {243, 243}, {-1, -1}, {244, 244}, {-1, -1}, {43, 43}, {44, 44}, {45, 45}, {46, 46}, {-1, -1}}},  // 24
};

// Returns the entry for a key, making one in state 0 if there is none. The map owns entries
// through pointers, so the reference stays good while other keys are added.
SoundBank::Entry& Slot(std::map<int, std::unique_ptr<SoundBank::Entry>>& map, int key) {
    std::unique_ptr<SoundBank::Entry>& slot = map[key];
    // Null means either a new key, for which map[key] has just made an empty pointer, or a slot
    // that StopEffect left behind.
    if (!slot) slot = std::make_unique<SoundBank::Entry>();
    return *slot;
}

}  // namespace

// Frees the monster sounds before the effects. Without the explicit clears the maps would go in
// reverse order of declaration, effects first.
SoundBank::~SoundBank() {
    monsterSounds_.clear();
    effects_.clear();
}

// Puts a new SoundEffect into the entry and sets its state, without looking at the state it had;
// PlayEffectAs calls it only for state 0. Sound output must be open by now: Load fails without it,
// and the entry then stays at -1 for later plays even if output opens afterwards.
int SoundBank::LoadEffect(int index, Entry& entry, int bufferCount) {
    entry.sound = std::make_unique<SoundEffect>();
    // The range is checked before the table is read, so -1 or 344 fails just as a missing file
    // does.
    const bool known = index >= 0 && index < kSoundEffectCount;
    if (known && entry.sound->Load(g_SoundFileNames[index], bufferCount)) {
        entry.state = 1;
        return 0;
    }
    entry.state = -1;
    return -1;
}

// bufferCount matters only when this call loads the sound; later calls use the buffers already
// made. With index 400 the first call makes a slot, fails to load and returns -1; the second finds
// state -1, skips both the load and the play, and returns 0. A return of 0 therefore does not
// prove that anything was heard.
int SoundBank::PlayEffectAs(int index, int bufferCount, bool loop) {
    Entry& entry = Slot(effects_, index);
    if (entry.state == 0 && LoadEffect(index, entry, bufferCount) < 0) return -1;
    if (entry.state == 1) {
        if (loop)
            entry.sound->PlayLoop();
        else
            entry.sound->Play();
    }
    return 0;
}

// Two buffers let a second play start while the first still sounds; a third play then cuts off the
// older one.
int SoundBank::PlayEffect(int index) { return PlayEffectAs(index, 2, false); }
// PlayWaveSound loops only a sound with exactly one buffer, so an effect meant to loop must have
// its first play through here, not through PlayEffect.
int SoundBank::PlayEffectLoop(int index) { return PlayEffectAs(index, 1, true); }

// Stops and rewinds the buffers but keeps the sound loaded, so the next play does not read the
// file again.
int SoundBank::StopEffect(int index) {
    // the lookup leaves an empty slot behind, as a map lookup does
    std::unique_ptr<Entry>& slot = effects_[index];
    // An empty slot looks to FindEffect like a number never used, though EffectSlotCount counts
    // it. The next play fills it through Slot.
    if (slot && slot->sound) slot->sound->Stop();
    return 0;
}

// Attack names count from 0 while their kinds count from 3, so kind 5 gives attack2; the waits
// start at kind 19 in the same way. The result is a string literal, so it must not be freed.
const char* MonsterSoundName(int kind) {
    switch (kind) {
    case 3: return "attack0";
    case 4: return "attack1";
    case 5: return "attack2";
    case 6: return "attack3";
    case 7: return "attack4";
    case 8: case 9: case 10: return "Jump";
    case 12: case 13: case 14: return "damage";
    case 18: return "death";
    case 19: return "Wait0";
    case 20: return "Wait1";
    case 21: return "Wait2";
    default: return "";
    }
}

// Id 12 with kind 4 loads ./Sound/Monster/12/attack1.wav. The entry is handled as in LoadEffect:
// its sound is replaced and its state becomes 1 or -1.
int SoundBank::LoadMonsterSound(int monsterSoundId, int kind, Entry& entry) {
    // The longest path is 39 characters: 16 of folder, 11 for the most negative id, a slash, 7 of
    // name and 4 of extension.
    char path[260];
    std::snprintf(path, sizeof path, "./Sound/Monster/%d/%s.wav", monsterSoundId, MonsterSoundName(kind));
    entry.sound = std::make_unique<SoundEffect>();
    if (entry.sound->Load(path, 2)) {
        entry.state = 1;
        return 0;
    }
    entry.state = -1;
    return -1;
}

// Loads once, as PlayEffectAs does, with id and kind joined into one key: id 12 and kind 4 make
// 1204. Keys stay apart only while kind is 0 to 99, since id 1 with kind 104 would make 204, the
// key of id 2 with kind 4. Kinds that share a file name, such as 12 and 13, still load one copy
// each.
int SoundBank::PlayMonsterSound(int monsterSoundId, int kind) {
    // Leaves before a slot is made, so monsters without sounds add nothing to the map.
    if (monsterSoundId == -1) return -1;
    // a wild id from a data file wraps instead of overflowing
    const int key = static_cast<int>(static_cast<uint32_t>(monsterSoundId) * 100u + static_cast<uint32_t>(kind));
    // For id 50000000 and kind 0 the key has wrapped from 5000000000 to 705032704, the same key as
    // id 7050327 with kind 4.
    Entry& entry = Slot(monsterSounds_, key);
    if (entry.state == 0 && LoadMonsterSound(monsterSoundId, kind, entry) < 0) return -1;
    if (entry.state == 1) entry.sound->Play();
    return 0;
}

// Uses find, not the map's brackets, so looking never makes a slot. Null means the number was
// never used or was only ever stopped.
const SoundBank::Entry* SoundBank::FindEffect(int index) const {
    auto it = effects_.find(index);
    return it == effects_.end() ? nullptr : it->second.get();
}

// Takes the joined key, id times 100 plus kind: 1204 for id 12 and kind 4.
const SoundBank::Entry* SoundBank::FindMonsterSound(int key) const {
    auto it = monsterSounds_.find(key);
    return it == monsterSounds_.end() ? nullptr : it->second.get();
}

// Type 10 in beast form at column 5, ZX, reads the cell {193, 202} and returns 202,
// Data\10\B_ZX.wav; out of beast form it returns 193. A type or column out of range gives -1, just
// as a move without a sound does. Test for -1 before playing, because PlayEffect(-1) would leave a
// failed entry in the map.
int MoveSoundIndex(int characterType, int beastForm, int attackType, int column) {
    if (characterType < 0 || characterType >= kMoveTypes || column < 0 || column >= kMoveColumns) return -1;
    const MoveCell& cell = kMoveSounds[characterType].cells[column];
    // kFighterRyusae goes by its attack type alone and ignores beastForm. For a type whose cells
    // hold equal pairs, a beast-form flag changes nothing.
    const bool alternative = characterType == kFighterRyusae ? attackType != 0 : beastForm != 0;
    return alternative ? cell.alternative : cell.plain;
}

