/*
 * Registers CInPlaceFrame for dynamic creation as a COleIPFrameWnd.
 */
#include "windows/CInPlaceFrame.h"

IMPLEMENT_DYNCREATE(CInPlaceFrame, COleIPFrameWnd)
