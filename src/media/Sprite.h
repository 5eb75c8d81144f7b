// Sprite sheets: up to 1,500 frames of 16-bit pixels in the display's format,
// drawn onto the drawing page with 0x07FF as the key colour. A sheet named by
// Load has its header checked at once and its frames read the first time
// anything asks for them, and then kept.
#pragma once
#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <vector>

inline constexpr uint16_t kSpriteKeyColor = 0x07FF;

// The facing argument of the draws: a frame is stored facing right and drawn
// mirrored for a left facing. Any other value draws nothing.
enum Facing : int {
    kFacingRight = 1,
    kFacingLeft = 2,
};

// One frame slot. Besides the pixels, each slot keeps the opaque spans of every
// row (found once at load), so the block blitters copy runs instead of testing
// every pixel against the key.
struct SpriteFrame {
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<uint16_t[]> pixels;  // null for an empty slot
    // rowRuns[r] .. rowRuns[r + 1] index the runs of row r; a run is packed as
    // start column and length (both below 2^31, so two 32-bit words each).
    std::unique_ptr<uint32_t[]> rowRuns;
    std::unique_ptr<uint32_t[]> runs;

    bool HasPixels() const { return pixels != nullptr; }
    void Reset();
    // Finds the opaque runs of the current pixels.
    void BuildRuns();
};

class Sprite {
public:
    // The most frames a sheet file may hold.
    static constexpr int kMaxFrames = 1500;

    // Empty sheets cost nothing until loaded: no constructor code runs for
    // the static ones.
    constexpr Sprite() = default;
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Names the sheet (from the archive folder + archive name when one is
    // given) and checks the name in its header; the frames are read on first
    // need. A missing file shows its box and asks the game to end at once, and
    // so does a foreign one (its own box); either leaves the sheet as it was.
    // Like a read sheet, an unread one keeps its frames past the new file's.
    void Load(const char* path, const char* memberName, const char* folder, const char* archiveName);
    // The same for a sheet the game can go without: a missing file leaves the
    // sheet as it was, without a box, and gives false (a foreign one too,
    // after its box).
    bool LoadIfPresent(const char* path, const char* memberName, const char* folder, const char* archiveName);
    // Takes the sheet from bytes already read; path is only used for messages.
    // False when the file was refused (the box has been shown and the quit asked).
    bool LoadFromMemory(const char* path, const char* memberName, const std::vector<uint8_t>& bytes);
    void Release();
    // False while a named sheet waits to be read.
    bool IsDecoded() const { return !source_; }

    // Sets one frame directly from RGB565 pixels (tests and generated art).
    void SetFrame(int frame, int width, int height, const uint16_t* pixels565);

    int FrameCount() const {
        Decode();
        return frameCount_;
    }
    // Any frame below kMaxFrames has a slot (an empty one past the sheet's own).
    const SpriteFrame* GetFrame(int frame) const;
    int GetWidth(int frame) const;
    int GetHeight(int frame) const;
    static void BuildMaxBlendTables();

    // Block blitters: clip the frame once, then write the page row by row.
    void Draw(int x, int y, int frame, int facing) const;
    void DrawSilhouette(int x, int y, int frame, int facing, uint16_t colour) const;
    void DrawAlpha(int x, int y, int frame, int facing, int transparency) const;
    void DrawTintedAlpha(int x, int y, int frame, int facing, int transparency, uint16_t colour) const;
    void DrawLighten(int x, int y, int frame) const;
    void DrawCentered(int x, int y, int frame, int facing, bool centreX, bool centreY) const;

    // Pixel blitters: every pixel goes through the clipped drawing primitives.
    void DrawAlphaPixels(int x, int y, int frame, int alpha) const;
    void DrawHalfBlend(int x, int y, int frame) const;
    // Scaled and centred in the frame's own box.
    void DrawScaled(int x, int y, int frame, int xPercent, int yPercent, int facing) const;
    // Scaled from its top-left corner at (x, y).
    void DrawScaledPixels(int x, int y, int frame, int xPercent, int yPercent) const;
    void DrawStretched(int x, int y, int frame, int widthPercent, int heightPercent) const {
        DrawScaledPixels(x, y, frame, widthPercent, heightPercent);
    }
    void DrawScaledAlpha(int x, int y, int frame, int xPercent, int yPercent, int facing, int alpha) const;
    void DrawScaledHalfBlend(int x, int y, int frame, int xPercent, int yPercent, int facing) const;
    void DrawLeftPart(int x, int y, int frame, int visibleWidth) const;
    void DrawRightPart(int x, int y, int frame, int visibleWidth, int fullWidth) const;
    void FillLeftPart(int x, int y, int frame, int visibleWidth, uint16_t colour) const;
    void DrawWhite(int x, int y, int frame, int facing) const;
    void DrawPalette5(int x, int y, int frame, int facing, int paletteSet, int colourRow) const;
    void DrawPalette8(int x, int y, int frame, int facing, int paletteSet, int colourRow) const;
    void DrawPalette10(int x, int y, int frame, int facing, int colourRow) const;
    void DrawPalette14(int x, int y, int frame, int facing, int paletteSet, int colourRow) const;
    void DrawPalette52(int x, int y, int frame, int facing, int colourRow) const;

    // Destination and source rectangles of a block blit (left, top, right,
    // bottom; right and bottom exclusive).
    struct Rect {
        int left, top, right, bottom;
    };
    // False when nothing of the frame lands on the screen.
    static bool ClipRect(int x, int y, int width, int height, Rect& dst, Rect& src);
    static void MirrorSourceRect(int width, Rect& src);

private:
    struct Source {
        std::string path, memberName, folder, archiveName;
        // The working folder the sheet was named from: it is read from there
        // even when the working folder changed since.
        std::string namedFrom;
        int32_t frameCount = 0;  // as its header says
    };
    enum class Named { Missing, Foreign, Ready };

    Named Name(const char* path, const char* memberName, const char* folder, const char* archiveName);
    // Before a file of count frames replaces the sheet: an unread sheet that
    // reaches further is read now, so its later frames stay as a read one's.
    void ReadUnreadBeyond(int32_t count) const;

    // Sheets are only touched on the main thread: the first reader decodes
    // without a lock.
    void Decode() const {
        if (source_) DecodeSource();
    }
    void DecodeSource() const;
    // The frame's pixels, when they still wait in the sheet's bytes.
    void DecodeFrame(size_t frame) const {
        if (frame < pendingAt_.size() && pendingAt_[frame]) DecodePending(frame);
    }
    void DecodePending(size_t frame) const;
    // Checks the file and gives each frame of it its size; the pixel offsets
    // go to at. False (box shown) for a foreign file.
    bool TakeSizes(const char* path, const char* memberName, const std::vector<uint8_t>& bytes,
                   std::vector<size_t>& at) const;
    const SpriteFrame* DrawableFrame(int frame) const;

    // Where a named sheet not read yet comes from.
    mutable std::unique_ptr<Source> source_;
    // Never shorter than the sheet; a reload keeps the slots past its own.
    mutable std::vector<SpriteFrame> frames_;
    // The sheet file while frames of it wait: each waiting frame's pixel
    // offset in it (0 once decoded), and how many still wait.
    mutable std::vector<uint8_t> sheetBytes_;
    mutable std::vector<size_t> pendingAt_;
    mutable size_t pendingCount_ = 0;
    mutable int32_t frameCount_ = 0;
};

// The sheet the scenes, the comic viewer and the guide book share: a scene's
// sheet, or in frame 0 the JPEG picture read last.
extern Sprite g_VisualSprite;

// True when the file starts with the enciphered name (case aside).
bool HasNameHeader(const std::vector<uint8_t>& bytes, const char* memberName);

// RGB565 to RGB555 in place; the key colour stays the key colour.
void ConvertPixels565To555(uint16_t* pixels, size_t count);

// The lighten blit's channel tables: each entry is the larger index, shifted
// into the channel's place for the current display format.
extern uint16_t g_MaxBlendRed[32 * 32];
extern uint16_t g_MaxBlendGreen[64 * 64];
extern uint16_t g_MaxBlendBlue[32 * 32];

// Palette tables of the recolouring blitters, red, green, blue bytes.
struct PaletteRgb {
    uint8_t r, g, b;
};
inline constexpr int kPalette5Sets = 12, kPalette5Rows = 6;
inline constexpr int kPalette8Sets = 12, kPalette8Rows = 6;
inline constexpr int kPalette14Sets = 26, kPalette14Rows = 2;
inline constexpr int kPalette10Rows = 3;
inline constexpr int kPalette52Rows = 4;
extern const std::array<PaletteRgb, kPalette5Sets * 5> g_Palette5Ref;
extern const std::array<PaletteRgb, kPalette5Sets * kPalette5Rows * 8> g_Palette5Rows;
extern const std::array<PaletteRgb, kPalette8Sets * 8> g_Palette8Ref;
extern const std::array<PaletteRgb, kPalette8Sets * kPalette8Rows * 8> g_Palette8Rows;
extern const std::array<PaletteRgb, kPalette14Sets * 14> g_Palette14Ref;
extern const std::array<PaletteRgb, kPalette14Sets * kPalette14Rows * 14> g_Palette14Rows;
extern const std::array<PaletteRgb, kPalette10Rows * 10> g_Palette10Rows;
extern const std::array<PaletteRgb, 52> g_Palette52Ref;
extern const std::array<PaletteRgb, kPalette52Rows * 52> g_Palette52Rows;
