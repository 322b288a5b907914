#pragma once
// The object other programs would show for the document. Nothing embeds it
// here: it keeps its size.

#include "compat/COleDocument.h"

class CPravelDoc;

class CPravelSrvrItem : public COleServerItem {
public:
    explicit CPravelSrvrItem(CPravelDoc* document);
    // 3000 x 3000 (HIMETRIC) for the content aspect.
    BOOL OnGetExtent(int aspect, SIZE& size) override;
};
