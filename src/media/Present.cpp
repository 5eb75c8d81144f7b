#include "media/Present.h"

#include "core/GameState.h"
#include "media/DebugOverlay.h"
#include "media/Display.h"
#include "media/LabelLog.h"
#include "platform/Video.h"

void StoreFrameCounters() { g_OverlayFrameValue = UpdateFrameCounters(); }

void PresentFrame() {
    DrawPage* p = GetPage(1);
    if (!p) return;
    DrawDebugOverlay();
    label_log::EndFrame();
    // a headless run has nobody to show the frame to
    if (!plat::VideoOutputIsVisible()) return;
    plat::VideoRect src{g_SourceRect.left, g_SourceRect.top, g_SourceRect.right - g_SourceRect.left,
                        g_SourceRect.bottom - g_SourceRect.top};
    // full screen flips the whole page; the zoom has already been stretched into it
    plat::PresentPixels(p->pixels.get(), p->stride * 2, p->width, p->height, g_Windowed ? &src : nullptr);
}
