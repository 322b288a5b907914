#pragma once
// The object other programs would show for the document, and an object the
// document would hold. Nothing embeds here: they keep their sizes.

#include "compat/COleDocument.h"

class CPravelDoc;

class CPravelSrvrItem : public COleServerItem {
public:
    explicit CPravelSrvrItem(CPravelDoc* document);
    // 3000 x 3000 (HIMETRIC) for the content aspect.
    BOOL OnGetExtent(int aspect, SIZE& size) override;
};

class CPravelCntrItem : public COleClientItem {
public:
    explicit CPravelCntrItem(CPravelDoc* container = nullptr);
    // Where the item stands in the view.
    static RECT item_position() { return RECT{10, 10, 210, 210}; }
};
