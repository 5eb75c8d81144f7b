// The movie house: a choice of six characters' comics (game state 39) and the
// viewer (state 40) that shows a comic's JPEG pages one at a time, with fades
// between them and an automatic turn after 20 seconds.
#pragma once
#include <cstdint>
#include <string>

inline constexpr uint32_t kComicAutoTurnMs = 20000;
inline constexpr uint32_t kComicFadeStepMs = 10;
inline constexpr int kComicMusicTrack = 22;

enum ComicFade : uint8_t { kComicFadeNone = 0, kComicFadeIn = 1, kComicFadeOut = 2 };
enum ComicTurn : uint8_t { kComicTurnNone = 0, kComicTurnNext = 1, kComicTurnPrevious = 2 };
// Where closing the viewer leads.
enum ComicReturn : int { kComicReturnChannels = 0, kComicReturnChoice = 1 };

struct ComicTile {
    int left, top, right, bottom;
    int hoverFrame;
    const char* name;
    int pages;
};
inline constexpr int kComicTileCount = 6;
extern const ComicTile kComicTiles[kComicTileCount];

class MovieHouseBase {
public:
    virtual ~MovieHouseBase() = default;
    virtual void Enter() {}
    virtual void UpdateChoice() {}
    virtual void DrawChoice() {}
    virtual void Open(const char* /*name*/, int /*pageCount*/, int /*returnMode*/) {}
    virtual void ShowPage(int /*page*/) {}
    virtual void Leave() {}
    virtual void UpdateViewer() {}
    virtual void DrawViewer() {}

    uint32_t fadeStepTime = 0;
    uint32_t pageTime = 0;
    int32_t pageCount = 0;  // the number of the last page
    int32_t currentPage = 0;
    uint8_t fadePhase = kComicFadeNone;
    int32_t fadeLevel = 0;  // 0 black .. 100 the full picture
    int32_t fadeInStep = 0;
    int32_t returnMode = kComicReturnChoice;
    std::string comicName;
    uint8_t leftLatch = 0;
    uint8_t rightLatch = 0;
    uint8_t turnDirection = kComicTurnNone;
};

class MovieHouse : public MovieHouseBase {
public:
    void Enter() override;
    void UpdateChoice() override;
    void DrawChoice() override;
    void Open(const char* name, int pageCount, int returnMode) override;
    void ShowPage(int page) override;
    void Leave() override;
    void UpdateViewer() override;
    void DrawViewer() override;

private:
    void AskTurn(uint8_t direction);
};

// The registry's viewer.
MovieHouse& TheMovieHouse();

// ".\visual\<name>\<page>.cin"
std::string ComicPagePath(const std::string& name, int page);

// Registers the handlers of states 39 and 40.
void InstallComicViewer();
