// The move sets that have landed, registered with the fighter dispatch.
#pragma once

void InstallMoveSets();
