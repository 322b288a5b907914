#pragma once
// The class factory that would let other programs make the program's
// documents, and the in-place frame a server would show. Nothing registers
// or embeds here: the calls are noted (framework_stubs.h).

#include "compat/CFrameWnd.h"
#include "compat/guid.h"

class CDocTemplate;

class COleTemplateServer : public CCmdTarget {
public:
    void ConnectTemplate(const GUID& class_id, CDocTemplate* document_template, BOOL multiple_instances);
    // OAT_INPLACE_SERVER and the others.
    void UpdateRegistry(int application_type = 0);
    static BOOL RegisterAll();

    CDocTemplate* m_pDocTemplate = nullptr;
    GUID m_clsid{};
};

constexpr int OAT_INPLACE_SERVER = 0;
constexpr int OAT_SERVER = 1;
constexpr int OAT_CONTAINER = 2;
constexpr int OAT_DISPATCH_OBJECT = 3;

// The frame of an in-place activation, which never happens here.
class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
};
