/*
 * Builds two binary images in memory, a script and a scene, each opening with its name header.
 * Both append piece by piece to one vector through the same little-endian helpers, so the order of
 * the calls is the file layout. The script's text is enciphered before it is appended, its length
 * is not.
 */
#include "writers/SceneWriters.h"

#include "media/NamedFile.h"
#include "media/Tea.h"
#include "writers/NameHeaderWriter.h"

namespace {

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

void PutName(std::vector<uint8_t>& out, const std::string& name) {
    uint8_t header[kNameHeaderSize];
    WriteNameHeader(header, name.c_str());
    out.insert(out.end(), header, header + kNameHeaderSize);
}

}  // namespace

std::vector<uint8_t> BuildSceneScriptFile(const std::string& fileName, const std::string& text) {
    std::vector<uint8_t> body(text.begin(), text.end());
    // Rounds up past the text: 5 bytes become 8, and 8 become 16.
    body.resize((body.size() + 8) / 8 * 8, 0);  // at least one zero after the text
    TeaEncrypt32(body.data(), body.data(), int(body.size()), NameHeaderKey());
    std::vector<uint8_t> out;
    PutName(out, fileName);
    PutInt32(out, int32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> BuildSceneFile(const std::string& fileName, const std::string& sheet, const std::string& script,
                                    const std::vector<SceneObjectRecord>& objects) {
    std::vector<uint8_t> out;
    PutName(out, fileName);
    PutInt32(out, int32_t(objects.size()));
    PutName(out, sheet);
    PutName(out, script);
    for (const SceneObjectRecord& o : objects) {
        // The count tells whether a name follows, so records differ in length.
        PutInt32(out, o.frameSlots);
        if (o.frameSlots > 0) PutName(out, o.aniFile);
    }
    return out;
}
