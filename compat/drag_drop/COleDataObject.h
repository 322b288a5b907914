#pragma once
// The data a drop offers or the clipboard holds, as the receiver sees it:
// formats with global-memory blocks.

#include <vector>

#include "compat/drag_drop/global_blocks.h"

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Takes copies of what the clipboard holds now; FALSE when it is open elsewhere.
    BOOL AttachClipboard();
    void Release();
    BOOL IsDataAvailable(UINT format) const;
    // A copy of the format's block, the caller's to free; null when not
    // offered. CF_BITMAP gives a copy of the bitmap handle (DeleteObject).
    HGLOBAL GetGlobalData(UINT format) const;
    // The formats offered, in order.
    std::vector<UINT> formats() const;

    // The platform's side: the object owns the block from now on.
    void hold_global_data(UINT format, HGLOBAL block);

private:
    global_block_list entries_;
};
