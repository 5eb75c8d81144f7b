// The computer-controlled fighters in the slots of the screens and of the
// fighting engine that call them.
#pragma once

void InstallBots();
