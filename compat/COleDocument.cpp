/*
 * Gives the OLE classes their run-time records and answers their calls without doing OLE work.
 * Most calls are only noted, the extent is empty, and a counter tracks application locks.
 */
#include "compat/COleDocument.h"

#include "compat/framework_stubs.h"

IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleServerDoc, COleDocument)
IMPLEMENT_DYNAMIC(COleServerItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)

namespace {
int lock_count = 0;
}

void COleDocument::EnableCompoundFile(BOOL)
{
    record_framework_stub_call("COleDocument::EnableCompoundFile");
}

void COleServerDoc::EnableAutomation()
{
    record_framework_stub_call("COleServerDoc::EnableAutomation");
}

void COleServerDoc::OnDeactivateUI(BOOL)
{
    record_framework_stub_call("COleServerDoc::OnDeactivateUI");
}

BOOL COleServerItem::OnGetExtent(int, SIZE& size)
{
    // A zero size and FALSE: the item has no extent to give.
    size = SIZE{0, 0};
    return FALSE;
}

void COleClientItem::Close()
{
    record_framework_stub_call("COleClientItem::Close");
}

BOOL AfxOleInit()
{
    record_framework_stub_call("AfxOleInit");
    return TRUE;
}

void AfxOleLockApp()
{
    ++lock_count;
}

void AfxOleUnlockApp()
{
    // The count never goes below zero, so an extra unlock is ignored.
    if (lock_count > 0)
        --lock_count;
}

int afx_ole_lock_count()
{
    return lock_count;
}
