#pragma once
// An object the document would hold from another program. Nothing is ever
// embedded here: it keeps its place in the view.

#include "compat/COleDocument.h"

class CPravelDoc;

class CPravelCntrItem : public COleClientItem {
public:
    explicit CPravelCntrItem(CPravelDoc* container = nullptr);
    // Where the item stands in the view.
    static RECT item_position() { return RECT{10, 10, 210, 210}; }
};
