/*
 * Plays scripted scenes: it loads a scene file with its sheet, script and objects, compiles the
 * script text into integer code words and runs them. Load fills the objects and the script text,
 * and Start must follow to compile and begin. From then on each Update runs the script until a
 * command gives control back, then advances the delay, the fade and the animations, and Draw
 * paints the result. The compiler and the interpreter share the command table, the word encoding
 * of EncodeArgument and Decode, and the pool of sound names.
 */
#include "world/VisualScene.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/GameState.h"
#include "media/NamedFile.h"
#include "media/SoundEffect.h"
#include "media/Sprite.h"
#include "media/Tea.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/WinTypes.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "world/SceneTimer.h"
#include "world/WorldRows.h"
#include "world/Zone.h"

namespace {

// words counts the opcode too: GOTO is 2, the opcode and its target. Label positions, the room
// check and RunScript's stepping all rely on it, so it must equal the number of words that
// CompileLine emits for the command.
struct SceneCommand {
    const char* word;
    int32_t opcode;
    int words;
};

// In the order the compiler tries them: "ENDIF" before "END".
constexpr SceneCommand kCommands[] = {
    {"START", kSceneOpStart, 1},         {"ENDIF", kSceneOpEndIf, 1},           {"END", kSceneOpEnd, 1},
    {"GOTO", kSceneOpGoto, 2},           {"IF(", kSceneOpIf, 5},                {"SELECTOBJECT(", kSceneOpSelectObject, 5},
    {"OBJECTMOVE(", kSceneOpObjectMove, 3}, {"OBJECTXY(", kSceneOpObjectXY, 3}, {"DELAY(", kSceneOpDelay, 2},
    {"FADEIN(", kSceneOpFadeIn, 2},      {"FADEOUT(", kSceneOpFadeOut, 2},      {"SHOW(", kSceneOpShow, 2},
    {"HIDE(", kSceneOpHide, 2},          {"DARK(", kSceneOpDark, 2},            {"USERSHOW(", kSceneOpUserShow, 2},
    {"USERXY(", kSceneOpUserXY, 4},      {"PLAYWAV(", kSceneOpPlayWav, 3},      {"GAMESUN(", kSceneOpGameSun, 2},
    {"FADESPEED(", kSceneOpFadeSpeed, 2},
};

// An unknown opcode counts as one word, so that RunScript can step over it.
int WordsOf(int32_t opcode) {
    for (const SceneCommand& c : kCommands)
        if (c.opcode == opcode) return c.words;
    return 1;
}

// Only the line's letters are raised, so the word must be given in upper case. A line that ends
// early differs at its zero byte, and nothing behind that is read.
bool StartsWithNoCase(const char* line, const char* word) {
    for (; *word; ++line, ++word) {
        char c = *line;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != *word) return false;
    }
    return true;
}

// A matching start is enough, and the first hit in table order wins.
const SceneCommand* MatchCommand(const char* line) {
    for (const SceneCommand& c : kCommands)
        if (StartsWithNoCase(line, c.word)) return &c;
    return nullptr;
}

// SplitLines has removed the blank after the word: "VAR a,b" arrives as "VARa,b".
bool IsVariableLine(const char* line) { return StartsWithNoCase(line, "VAR"); }

bool EqualNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    // Equal only if both end together: "ab" does not match "abc".
    return *a == *b;
}

// Decimal conversion as atoi reads it, kept well inside 32 bits so the
// number's code word cannot overflow.
int32_t ToNumber(const char* token) {
    // Text without a leading number gives 0.
    long long v = std::strtoll(token, nullptr, 10);
    if (v > 1000000000LL) v = 1000000000LL;
    if (v < -1000000000LL) v = -1000000000LL;
    return int32_t(v);
}

// The unsigned difference survives a wrap of the clock. Comparing in 64 bits lets a negative
// period count as over at once; as an unsigned value it would last for weeks.
bool Elapsed(uint32_t since, int32_t period) { return int64_t(uint32_t(timeGetTime() - since)) >= int64_t(period); }

// The capacity must be at least 1; a longer name is cut and still gets its zero.
void CopyName(char* out, size_t capacity, const char* from) {
    size_t n = std::strlen(from);
    if (n >= capacity) n = capacity - 1;
    std::memcpy(out, from, n);
    out[n] = 0;
}

std::string VisualPath(const std::string& name) { return ".\\Visual\\" + name; }

// Kept as UTF-8 and converted to code page 949 just before they are shown.
const char kTooManyVariables[] = "에러:변수 선언이 너무 많습니다.";
const char kWrongFormat[] = "에러:형식에 맞지 않습니다.";
const char kBadCommand[] = "에러:문법에 맞지 않는 명령어가 포함되어 있습니다. LINE = ";

}  // namespace


void VisualScene::Clear() {
    objects_.clear();
    running_ = 0;
}

// Each object has its own allocation, so the reference stays valid while the vector grows.
SceneObject& VisualScene::AddObject() {
    objects_.push_back(std::make_unique<SceneObject>());
    return *objects_.back();
}

// Objects start visible but off the screen, so a scene shows none until its script places it.
void VisualScene::ResetObjects() {
    for (auto& o : objects_) {
        o->x = kSceneOffScreen;
        o->y = kSceneOffScreen;
        o->hidden = 0;
        o->facing = 1;
    }
}

// Layout: the name header, the object count at byte 64, the sheet and script names from byte 68,
// then one record per object. A file that cannot be read leaves the loaded scene as it was; one
// with a wrong header also sets the quit flag.
void VisualScene::Load(const char* path, const char* name) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) return;
    if (bytes.size() < kNameHeaderSize || !CheckNameHeader(bytes.data(), name)) {
        const std::string text = std::string(path) + ", " + name + " " + plat::Utf8ToCp949("비쥬얼 파일이 아닙니다.");
        plat::SystemMessageBox(text, "", MB_OK);
        SetQuitFlag(true);
        return;
    }
    objects_.clear();
    constexpr size_t kRecordsAt = 68 + 2 * kNameHeaderSize;
    if (bytes.size() < kRecordsAt) return;
    // Puts the number together from little-endian bytes, so a record may lie at any alignment.
    auto int32At = [&](size_t at) {
        return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                       uint32_t(bytes[at + 3]) << 24);
    };
    const int32_t count = int32At(64);
    sheetName_ = ReadNameHeader(bytes.data() + 68);
    scriptName_ = ReadNameHeader(bytes.data() + 68 + kNameHeaderSize);
    size_t at = kRecordsAt;
    // the records stop where the file does, whatever the count says
    for (int32_t i = 0; i < count && at + 4 <= bytes.size(); ++i) {
        const int32_t slots = int32At(at);
        at += 4;
        std::string aniName;
        // A name follows only a positive slot count. A record without one is just 4 bytes long,
        // and its object is drawn straight from the shared sheet.
        if (slots > 0) {
            // A record whose name is cut off by the end of the file is dropped, and the reading
            // ends.
            if (at + kNameHeaderSize > bytes.size()) break;
            aniName = ReadNameHeader(bytes.data() + at);
            at += kNameHeaderSize;
        }
        SceneObject& o = AddObject();
        o.aniFile = aniName;
        o.frameSlots = slots;
    }
    g_VisualSprite.Load(VisualPath(sheetName_).c_str(), sheetName_.c_str(), nullptr, nullptr);
    LoadScript(VisualPath(scriptName_).c_str(), scriptName_.c_str());
    for (auto& o : objects_)
        if (o->frameSlots > 0)
            o->ani.Load(VisualPath(o->aniFile).c_str(), o->aniFile.c_str(), o->frameSlots, nullptr, nullptr);
}

void VisualScene::LoadScript(const char* path, const char* name) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) return;
    ReadScriptImage(bytes.data(), bytes.size(), path, name);
}

// The image holds the name header, the text's length at byte 64 and the encrypted text from byte
// 68. A wrong header shows a message and sets the quit flag; a bad length only returns false and
// leaves the old script in place.
bool VisualScene::ReadScriptImage(const uint8_t* bytes, size_t size, const char* path, const char* name) {
    if (size < kNameHeaderSize || !CheckNameHeader(bytes, name)) {
        const std::string header = size < kNameHeaderSize ? std::string() : ReadNameHeader(bytes);
        const std::string text = header + " " + path + " " +
                                 TextTable::GetInstance()->GetText("_TEXT_NO_SCRIPT_FILE__", "스크립트 파일이 아닙니다.");
        plat::SystemMessageBox(text, "", MB_OK);
        SetQuitFlag(true);
        return false;
    }
    if (size < kNameHeaderSize + 4) return false;
    const int64_t n = int32_t(uint32_t(bytes[64]) | uint32_t(bytes[65]) << 8 | uint32_t(bytes[66]) << 16 |
                              uint32_t(bytes[67]) << 24);
    // TEA works on blocks of 8 bytes, so the length must be a multiple of 8. It must also be
    // positive, fit the script buffer and lie within the file.
    if (n <= 0 || n > kScriptBytes || n % 8 != 0 || uint64_t(n) > size - 68) return false;
    script_.fill(0);
    TeaDecrypt32(bytes + 68, script_.data(), int(n), NameHeaderKey());
    SetScriptText(script_.data(), size_t(n));
    return true;
}

void VisualScene::SetScriptText(const char* text, size_t length) {
    if (length > size_t(kScriptBytes)) length = kScriptBytes;
    // text may be the script itself
    std::memmove(script_.data(), text, length);
    // Zeroes the rest, so a shorter script keeps no tail of the one before it.
    std::memset(script_.data() + length, 0, script_.size() - length);
    for (char& c : script_) {
        if (c == 0) break;
        // Compared as unsigned: the bytes of Korean characters from 0x80 up would be negative as
        // signed chars and turn into blanks.
        const uint8_t b = uint8_t(c);
        if (b <= 0x20 && c != '\r' && c != '\n') c = ' ';
    }
}

// Copies the text into lines without blanks and quote marks; only blanks between quotes survive.
// PLAYWAV( "a b.wav" ) becomes PLAYWAV(a b.wav). The result is the number of lines that ended in
// CR LF.
int VisualScene::SplitLines() {
    int count = 0;
    int length = 0;
    bool quoted = false;
    char* line = lines_[0].data();
    for (const char* p = script_.data(); *p; ++p) {
        const char c = *p;
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) continue;
        // CR LF ends a line even between quotes, and the quoted state carries over to the next
        // line.
        if (c == '\r' && p[1] == '\n') {
            line[length++] = '\r';
            line[length++] = '\n';
            line[length] = 0;
            ++p;
            // A line with nothing but CR LF has length 2 and is not counted, so the next one
            // overwrites it.
            if (length > 2 && ++count == kLines) break;
            line = lines_[size_t(count)].data();
            length = 0;
            continue;
        }
        // a longer line keeps its start and its CR LF
        if (length < kLineBytes - 3) line[length++] = c;
    }
    // Text behind the last CR LF gets its zero but is not counted, so a script's last command
    // needs a CR LF to be compiled.
    if (count < kLines) line[length] = 0;
    return count;
}

// Reads from cursor_, which the caller has set behind the command word, up to the next separator
// and steps over that. With the cursor at 9, "OBJECTXY(10,20)" gives "10", then "20". At the end
// of the line the cursor stays put, so each further call returns 0 and an empty token; a missing
// number argument thus compiles as 0.
int VisualScene::GetToken(const char* line) {
    int n = 0;
    for (;;) {
        const char c = line[cursor_];
        // the line ends at its CR LF: nothing past it is a token
        if (c == 0 || c == '\n') break;
        ++cursor_;
        if (c == '\r' || c == ',' || c == ';' || c == ')') break;
        if (n < kLineBytes - 1) token_[size_t(n++)] = c;
    }
    token_[size_t(n)] = 0;
    return n;
}

// Case counts for variables, while labels below ignore it. Of two equal names the first declared
// one is found.
int VisualScene::FindVariable(const char* name) const {
    for (int i = 0; i < variableCount_; ++i)
        if (std::strcmp(variableNames_[size_t(i)].data(), name) == 0) return i;
    return -1;
}

int VisualScene::FindLabel(const char* name) const {
    for (int i = 0; i < labelCount_; ++i)
        if (EqualNoCase(labelNames_[size_t(i)].data(), name)) return i;
    return -1;
}

// One word carries either kind of argument: a variable as its index, a number with kNumberBase
// added. The number 5 becomes kNumberBase + 5, and Decode takes the base off again. With
// keepNegative a number such as -3 is stored as it is.
int VisualScene::EncodeArgument(const char* token, bool keepNegative) const {
    const int v = FindVariable(token);
    if (v >= 0) return v;
    const int32_t number = ToNumber(token);
    return keepNegative && number < 0 ? number : number + kNumberBase;
}

int VisualScene::Decode(int32_t word) const {
    if (word >= kNumberBase) return word - kNumberBase;
    if (word >= 0) return values_[size_t(word)];
    return word;  // a negative number as OBJECTMOVE( and OBJECTXY( store it
}

// Does not check for room itself; CompileLine does that for the whole command before the first
// word goes out.
void VisualScene::Emit(int32_t word) { code_[size_t(codeLength_++)] = word; }

// The flag stops both passes of CompileScript, so only the first error is reported.
void VisualScene::Fail(const char* text) {
    OpenMessageBox(plat::Utf8ToCp949(text));
    compileFailed_ = true;
}

int VisualScene::CompileLine(const char* line, int lineIndex) {
    const SceneCommand* command = MatchCommand(line);
    if (!command) {
        ShowMessageBox(plat::Utf8ToCp949(kBadCommand) + std::to_string(lineIndex));
        compileFailed_ = true;
        return 0;
    }
    if (codeLength_ + command->words > kCodeWords) {
        Fail(kWrongFormat);
        return 0;
    }
    cursor_ = int32_t(std::strlen(command->word));
    // Where this command begins in the code; ENDIF needs it as a jump target.
    const int at = codeLength_;
    switch (command->opcode) {
    case kSceneOpGoto: {
        GetToken(line);
        // The first pass has gathered all labels, so a jump forward works as well as one back.
        const int label = FindLabel(token_.data());
        if (label < 0) {
            Fail(kWrongFormat);
            return 0;
        }
        Emit(kSceneOpGoto);
        Emit(labelPositions_[size_t(label)]);
        break;
    }
    case kSceneOpIf: {
        // The three parts are separate tokens and need commas, as in IF(x,<,5). The left side must
        // be a declared variable.
        GetToken(line);
        const int variable = FindVariable(token_.data());
        if (variable < 0) {
            Fail(kWrongFormat);
            return 0;
        }
        GetToken(line);
        int op;
        switch (token_[0]) {
        case '<': op = -1; break;
        case '=': op = 0; break;
        case '>': op = 1; break;
        default: Fail(kWrongFormat); return 0;
        }
        GetToken(line);
        const int32_t value = ToNumber(token_.data());
        if (openIfCount_ == kOpenIfs) {
            Fail(kWrongFormat);
            return 0;
        }
        Emit(kSceneOpIf);
        Emit(variable);
        Emit(op);
        Emit(value);
        // Remembers where the skip target belongs; the 0 emitted below holds the place until the
        // matching ENDIF is compiled.
        openIfs_[size_t(openIfCount_++)] = codeLength_;
        ifPushed_ = true;
        Emit(0);
        break;
    }
    case kSceneOpEndIf:
        // The innermost open IF gets the position of this ENDIF as its target, which makes nesting
        // work.
        if (openIfCount_ > 0)
            code_[size_t(openIfs_[size_t(--openIfCount_)])] = at;
        else if (ifPushed_)
            code_[size_t(openIfs_[0])] = at;
        Emit(kSceneOpEndIf);
        break;
    case kSceneOpPlayWav: {
        const int n = GetToken(line);
        if (poolFill_ + n + 1 > kPoolBytes) {
            Fail(kWrongFormat);
            return 0;
        }
        Emit(kSceneOpPlayWav);
        // Stores the length with its zero byte, then the offset in the pool: a first name "a.wav"
        // gives 6 and 0, and the next name starts at 6.
        Emit(n + 1);
        Emit(poolFill_);
        std::memcpy(pool_.data() + poolFill_, token_.data(), size_t(n) + 1);
        poolFill_ += n + 1;
        break;
    }
    default: {
        // Only moves and positions store negative numbers unchanged, the form Decode returns as it
        // is.
        const bool keepNegative = command->opcode == kSceneOpObjectMove || command->opcode == kSceneOpObjectXY;
        Emit(command->opcode);
        for (int i = 1; i < command->words; ++i) {
            GetToken(line);
            Emit(EncodeArgument(token_.data(), keepNegative));
        }
        break;
    }
    }
    return 1;
}

// Works in two passes over the lines. The first collects labels and variables and adds up command
// sizes, so it knows each label's code position before any code exists; the second emits the code.
// After START (1 word) and DELAY (2 words) a label stands at position 3. Returns 0 once a line has
// failed.
int VisualScene::CompileScript() {
    code_.fill(0);
    // Every variable starts at 0.
    values_.fill(0);
    codeLength_ = 0;
    poolFill_ = 0;
    labelCount_ = 0;
    variableCount_ = 0;
    openIfCount_ = 0;
    ifPushed_ = false;
    compileFailed_ = false;
    lineCount_ = SplitLines();

    int position = 0;
    for (int i = 0; i < lineCount_ && !compileFailed_; ++i) {
        const char* line = lines_[size_t(i)].data();
        if (line[0] == '@') {
            if (labelCount_ == kLabels) {
                Fail(kWrongFormat);
                break;
            }
            cursor_ = 1;
            GetToken(line);
            CopyName(labelNames_[size_t(labelCount_)].data(), kNameBytes, token_.data());
            labelPositions_[size_t(labelCount_++)] = position;
        } else if (IsVariableLine(line)) {
            // Names follow the three letters of VAR directly; the first empty token ends the list.
            cursor_ = 3;
            while (GetToken(line) > 0) {
                if (variableCount_ == kMaxVariables) {
                    Fail(kTooManyVariables);
                    break;
                }
                CopyName(variableNames_[size_t(variableCount_++)].data(), kNameBytes, token_.data());
            }
        } else if (const SceneCommand* c = MatchCommand(line)) {
            // Must add exactly what the second pass emits, or the jumps would land inside other
            // commands. An unknown line adds nothing here and fails in the second pass.
            position += c->words;
        }
    }
    for (int i = 0; i < lineCount_ && !compileFailed_; ++i) {
        const char* line = lines_[size_t(i)].data();
        if (line[0] == '@' || IsVariableLine(line)) continue;
        CompileLine(line, i);
    }
    // an IF left open skips to the end of the code, never back to its start
    while (openIfCount_ > 0) code_[size_t(openIfs_[size_t(--openIfCount_)])] = codeLength_;
    return compileFailed_ ? 0 : 1;
}

// Compiles on each start, which also sets the variables back to 0.
void VisualScene::Start() {
    CompileScript();
    running_ = 1;
    pc_ = 0;
    waiting_ = 0;
    fadeMode_ = 0;
    ResetObjects();
}

// Runs commands until one returns. Most do, so a scene normally advances by one effect per Update;
// IF, ENDIF and unknown words go straight on to the next command. Reaching the end of the code
// does not stop the scene: running_ stays set until END runs or Clear is called.
void VisualScene::RunScript() {
    while (pc_ >= 0 && pc_ < codeLength_) {
        const int32_t op = code_[size_t(pc_)];
        const int words = WordsOf(op);
        // A command whose words run past the code is not executed, and the script stays at its
        // end.
        if (pc_ + words > codeLength_) {
            pc_ = codeLength_;
            return;
        }
        const int32_t* a = &code_[size_t(pc_)];  // a[1..] are the argument words
        // Stepped before the switch, so that GOTO and a failed IF can overwrite it.
        pc_ += words;
        // May be null, so the commands that move or place the selected object test it first.
        SceneObject* selected = Object(selectedObject_);
        switch (op) {
        case kSceneOpGoto: pc_ = a[1]; return;
        case kSceneOpStart: return;
        case kSceneOpIf: {
            const int value = values_[size_t(a[1] >= 0 && a[1] < kVariables ? a[1] : 0)];
            const int against = a[3] >= 0 && a[3] < kNumberBase ? values_[size_t(a[3])]
                                : a[3] >= kNumberBase            ? a[3] - kNumberBase
                                                                 : a[3];
            // The compiler stored -1, 0 and 1 for <, = and >.
            const bool holds = a[2] < 0 ? value < against : a[2] == 0 ? value == against : value > against;
            if (!holds) pc_ = a[4];
            continue;
        }
        case kSceneOpEndIf: continue;
        case kSceneOpSelectObject: {
            // The choice stays in force for later OBJECTMOVE and OBJECTXY commands, until another
            // object is selected.
            selectedObject_ = Decode(a[1]);
            selectedAnimation_ = Decode(a[2]);
            const int facing = Decode(a[3]);
            const int once = Decode(a[4]);
            if (SceneObject* o = Object(selectedObject_)) {
                o->facing = uint8_t(facing);
                o->playOnce = once != 0;
                o->ani.Reset();
                // The same number serves as animation and as sheet frame: objects with an
                // animation file use the first, the others the second.
                o->animation = selectedAnimation_;
                o->spriteFrame = selectedAnimation_;
            }
            return;
        }
        case kSceneOpObjectMove:
            lastMoveX_ = Decode(a[1]);
            lastMoveY_ = Decode(a[2]);
            if (selected) {
                // a script's loop may move an object without end: the place wraps
                selected->x = static_cast<int32_t>(static_cast<uint32_t>(selected->x) + static_cast<uint32_t>(lastMoveX_));
                selected->y = static_cast<int32_t>(static_cast<uint32_t>(selected->y) + static_cast<uint32_t>(lastMoveY_));
            }
            return;
        case kSceneOpObjectXY:
            if (selected) {
                selected->x = Decode(a[1]);
                selected->y = Decode(a[2]);
            }
            return;
        case kSceneOpDelay:
            delay_ = Decode(a[1]);
            delayStart_ = timeGetTime();
            // Update does not call RunScript again until the delay has passed.
            waiting_ = 1;
            return;
        case kSceneOpFadeIn:
            // Only sets the fade up; Update moves it while the script goes on. A script that
            // should wait for it needs a DELAY.
            fadePeriod_ = Decode(a[1]);
            fadeLevel_ = 0;
            fadeMode_ = 1;
            return;
        case kSceneOpFadeOut:
            fadePeriod_ = Decode(a[1]);
            fadeLevel_ = 100;
            fadeMode_ = 2;
            return;
        case kSceneOpShow:
        case kSceneOpHide:
            if (SceneObject* o = Object(Decode(a[1]))) o->hidden = op == kSceneOpHide;
            return;
        case kSceneOpDark: dark_ = Decode(a[1]) != 0; return;
        case kSceneOpEnd:
            running_ = 0;
            pc_ = 0;
            waiting_ = 0;
            return;
        case kSceneOpUserShow: userRow_ = Decode(a[1]) != 0; return;
        case kSceneOpUserXY:
            userX_ = Decode(a[1]);
            userY_ = Decode(a[2]);
            userFacing_ = Decode(a[3]);
            return;
        case kSceneOpPlayWav: {
            const int length = a[1], offset = a[2];
            // Subtracting the length from the pool size, rather than adding it to the offset,
            // keeps the test from overflowing.
            if (offset < 0 || length < 1 || offset > kPoolBytes - length) return;
            // The stored length includes the zero byte, which the string does not need.
            soundFile_.assign(pool_.data() + offset, size_t(length - 1));
            PlaySystemSound(soundFile_.c_str());
            return;
        }
        case kSceneOpGameSun: GAME_SUN = Decode(a[1]); return;
        case kSceneOpFadeSpeed: fadeStep_ = Decode(a[1]); return;
        default: continue;
        }
    }
}

void VisualScene::Update() {
    if (!running_) {
        const User* me = LocalUser();
        // Once the scene has ended, the timer is told on each Update for as long as the local
        // user's state stays 1.
        if (me && me->sceneState == 1)
            if (SceneTimer* timer = GameData::Instance()->GetSceneTimer()) timer->OnSceneEnd();
        return;
    }
    if (!waiting_) RunScript();
    // Tested in the same Update that read the DELAY, so a delay of 0 ends at once and the next
    // command runs on the following Update.
    if (waiting_ && Elapsed(delayStart_, delay_)) waiting_ = 0;
    // One step per fade period: with a step of 5 a fade-in goes from 0 to 100 in 20 steps, then
    // mode 0 ends it.
    if (fadeMode_ != 0 && Elapsed(fadeStepTime_, fadePeriod_)) {
        fadeStepTime_ = timeGetTime();
        // A step below 1 would never let the fade finish.
        if (fadeStep_ < 1) fadeStep_ = 1;
        if (fadeMode_ == 1) {
            fadeLevel_ += fadeStep_;
            if (fadeLevel_ > 99) {
                fadeLevel_ = 100;
                fadeMode_ = 0;
            }
        } else {
            fadeLevel_ -= fadeStep_;
            if (fadeLevel_ < 1) {
                fadeLevel_ = 0;
                fadeMode_ = 0;
            }
        }
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        // Without an animation file there is nothing to advance; Draw shows the fixed sheet frame.
        if (o.aniFile.empty()) continue;
        const int animation = int(i) == selectedObject_ ? selectedAnimation_ : o.animation;
        if (o.playOnce)
            o.ani.PlayOnce(animation);
        else
            o.ani.Play(animation, true);
    }
    UpdateSceneUsers();
}

void VisualScene::Draw() const {
    if (!running_) return;
    // Objects are drawn in the order of the file, and the row of users after them all.
    for (const auto& o : objects_) {
        if (o->hidden) continue;
        if (o->aniFile.empty())
            g_VisualSprite.Draw(o->x, o->y, o->spriteFrame, o->facing);
        else
            o->ani.Draw(o->x, o->y, o->facing, &g_VisualSprite);
    }
    if (userRow_) DrawZoneUsersInRow(userX_, userY_, userFacing_);
}

void PlayVisualScene(const char* path, const char* name) {
    // The path opens the file; the bare name is checked against the file's header.
    if (VisualScene* scene = GameData::Instance()->GetSceneScript()) scene->Load(path, name);
}

// Zones 91 to 94 are floors 1 to 4 and zones 423 to 426 floors 5 to 8: zone 424 plays
// CrystalPrison6F.VSL. Any other zone keeps floor 0 and plays nothing.
void PlayFloorScene(int zone) {
    int floor = 0;
    if (zone >= 91 && zone <= 94) floor = zone - 90;
    else if (zone >= 423 && zone <= 426) floor = zone - 418;
    if (floor == 0) return;
    const std::string name = "CrystalPrison" + std::to_string(floor) + "F.VSL";
    PlayVisualScene(VisualPath(name).c_str(), name.c_str());
}

void UpdateVisualScene() {
    if (VisualScene* scene = GameData::Instance()->GetSceneScript()) scene->Update();
}

void DrawVisualScene() {
    if (const VisualScene* scene = GameData::Instance()->GetSceneScript()) scene->Draw();
}
