/*
 * Maps a routine number to the step function of one vehicle kind and passes the row on unchanged.
 */
#include "fight/MobileRoutines.h"

#include "fight/MobileMoves.h"

// Numbers without a case, such as 3, 5, 6 and 11 to 14, do nothing, so kinds that share a routine
// must arrive here under the shared number.
void UpdateMobileByRoutine(int routine, int row) {
    switch (routine) {
    case 0: UpdateMobileKind0(row); return;
    case 1: UpdateMobileKind1(row); return;
    case 2: UpdateMobileKind2(row); return;
    case 4: UpdateMobileKind4(row); return;
    case 7: UpdateMobileKind7(row); return;
    case 8: UpdateMobileKind8(row); return;
    case 9: UpdateMobileKind9(row); return;
    case 10: UpdateMobileKind10(row); return;
    case 15: UpdateMobileKind15(row); return;
    case 16: UpdateMobileKind16(row); return;
    case 17: UpdateMobileKind17(row); return;
    case 18: UpdateMobileKind18(row); return;
    case 19: UpdateMobileKind19(row); return;
    case 20: UpdateMobileKind20(row); return;
    case 21: UpdateMobileKind21(row); return;
    // 22 and 23 reach the two pet mounts through inline wrappers in the header.
    case 22: UpdateMobileKind22(row); return;
    case 23: UpdateMobileKind23(row); return;
    case 24: UpdateMobileKind24(row); return;
    case 25: UpdateMobileKind25(row); return;
    case 26: UpdateMobileKind26(row); return;
    case 27: UpdateMobileKind27(row); return;
    default: return;
    }
}
