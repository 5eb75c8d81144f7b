// Scene scripts from arbitrary bytes: the first byte picks whether the rest is
// a script file (name header, length, enciphered body) or plain script text;
// either way what was read compiles and runs for a few frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "NamedFileFuzz.h"
#include "core/GameState.h"
#include "platform/Clock.h"
#include "ui/MessageBox.h"
#include "world/VisualScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SetUpOnce();
    static uint32_t now = 0;
    static const bool clock = [] {
        plat::SetClock([] { return now; });
        return true;
    }();
    (void)clock;
    static const std::unique_ptr<VisualScene> scene = std::make_unique<VisualScene>();
    if (size == 0) return 0;
    scene->Clear();
    for (int i = 0; i < 3; ++i) scene->AddObject();
    if (data[0] & 1) {
        const std::vector<uint8_t> named = fuzzsupport::WithHeader(data + 1, size - 1, "FUZZ.TXT");
        scene->ReadScriptImage(named.data(), named.size(), "fuzz", "Fuzz.txt");
    } else {
        scene->SetScriptText(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    scene->Start();
    for (int frame = 0; frame < 64 && scene->Running(); ++frame) {
        now += 40;
        scene->Update();
        scene->Draw();
    }
    g_MessageBox = MessageBoxState{};
    SetQuitFlag(false);
    return 0;
}
