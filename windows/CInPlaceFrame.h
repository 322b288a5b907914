#pragma once
// The frame another program would show the document in when it is edited in
// place. Nothing embeds here: it keeps its shape for the template.

#include "compat/COleTemplateServer.h"

class CInPlaceFrame : public COleIPFrameWnd {
    DECLARE_DYNCREATE(CInPlaceFrame)
};
