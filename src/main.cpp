#include "app/frame/GameMain.h"

int main(int argc, char** argv) {
    // the entry answers 1 when the game ran; the process reports success as 0
    return GameMainEntry(argc, argv) ? 0 : 1;
}
