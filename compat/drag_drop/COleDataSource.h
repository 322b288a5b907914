#pragma once
// Data offered by the program: to the clipboard, or dragged to a drop target
// inside the program with DoDragDrop.

#include "compat/drag_drop/COleDropTarget.h"
#include "compat/drag_drop/global_blocks.h"
#include "compat/gdi/gdi_types.h"

class COleDataSource {
public:
    COleDataSource() = default;
    ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source owns the block from now on; a format given twice keeps the newer block.
    void CacheGlobalData(UINT format, HGLOBAL block);
    // CF_BITMAP as a bitmap handle (TYMED_GDI); the source owns it from now on.
    void CacheGdiBitmap(HBITMAP bitmap);
    void Empty();
    // Empties the clipboard and hands it the blocks (the source is empty after).
    BOOL SetClipboard();
    // Drags the data until the mouse button is released (a drop) or Esc is
    // pressed; answers the effect the target took, DROPEFFECT_NONE when none.
    // With scripted modal loops a drag that runs out of input ends as none and is logged.
    DROPEFFECT DoDragDrop(DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

private:
    global_block_list entries_;
};
