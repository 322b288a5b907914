/*
 * Reports a fixed 3000 by 3000 extent for the content aspect and leaves every other aspect to the
 * base server item.
 */
#include "windows/CPravelSrvrItem.h"

#include "windows/CPravelDoc.h"

namespace {
constexpr int content_aspect = 1;
}  // namespace

CPravelSrvrItem::CPravelSrvrItem(CPravelDoc* document) : COleServerItem(document, TRUE) {}

BOOL CPravelSrvrItem::OnGetExtent(int aspect, SIZE& size)
{
    if (aspect != content_aspect)
        return COleServerItem::OnGetExtent(aspect, size);
    size.cx = 3000;
    size.cy = 3000;
    return TRUE;
}
