// SDL's own colour-keyed blit over 16-bit (RGB565) pixels, the reference the
// draw benchmarks measure ours against.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class ReferenceBlit {
public:
    // The page and the frame are used in place (not copied). With runLength
    // the keyed surface is run-length encoded, as SDL does on its first blit.
    ReferenceBlit(uint16_t* page, int pageWidth, int pageHeight, int pagePitchBytes, uint16_t* frame, int frameWidth,
                  int frameHeight, uint16_t key, bool runLength);
    ~ReferenceBlit();
    ReferenceBlit(const ReferenceBlit&) = delete;
    ReferenceBlit& operator=(const ReferenceBlit&) = delete;

    // Empty when the surfaces could be made.
    const std::string& Error() const { return error_; }
    void Blit(int x, int y);

private:
    struct Surfaces;
    std::unique_ptr<Surfaces> s_;
    std::string error_;
};
