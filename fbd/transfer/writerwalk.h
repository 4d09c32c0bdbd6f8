// The steps both firmware generations' program writers share: the coil
// records group by group, and what every write ends with. Each takes the
// transfer's record builder of its generation.
#pragma once

#include "platform.h"

class CItemBase;
class CTransferProgress;
class CDiagramTransfer;

// Sends the coil records group by group (Q, M, N, Y, L, H, P, S), with the
// group's caption on the progress window; false when the relay refused one.
bool WriteCoilGroups(CDiagramTransfer& transfer, CTransferProgress& progress,
                     int (CDiagramTransfer::*build)(CItemBase*, BYTE*),
                     BYTE* f, BYTE* r);
// Station number (its answer does not matter), the analog input settings (a
// refused channel ends only this step), the program password, then the
// message and the question whether the relay runs again. False when the
// password was refused (nothing after it happened).
bool WriteSettingsAndFinish(CDiagramTransfer& transfer, BYTE* f, BYTE* r);
