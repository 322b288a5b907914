#pragma once
// OLE documents, servers and their items. The program is neither embedded
// nor embeds anything here: these keep the class shapes and note their calls
// (framework_stubs.h).

#include "compat/CDocument.h"
#include "compat/guid.h"
#include "compat/win_rect.h"

class COleServerItem;

// A document that could hold embedded items.
class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)
public:
    // Notes the call; there are never embedded items to enable.
    void EnableCompoundFile(BOOL enable = TRUE);
};

// A document that other programs could embed.
class COleServerDoc : public COleDocument {
    DECLARE_DYNAMIC(COleServerDoc)
public:
    // Never embedded, never in place.
    BOOL IsEmbedded() const { return FALSE; }
    BOOL IsInPlaceActive() const { return FALSE; }
    void EnableAutomation();
    // Ends an in-place activation (there is none): noted.
    void OnDeactivateUI(BOOL undoable);
    virtual COleServerItem* OnGetEmbeddedItem() { return nullptr; }
};

// The object another program would show for the document.
class COleServerItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleServerItem)
public:
    explicit COleServerItem(COleServerDoc* document, BOOL auto_delete = TRUE)
        : m_pDocument(document), m_bAutoDelete(auto_delete)
    {}
    COleServerDoc* GetDocument() const { return m_pDocument; }
    virtual BOOL OnGetExtent(int aspect, SIZE& size);

    COleServerDoc* m_pDocument;
    BOOL m_bAutoDelete;
};

// An item embedded in the document (none ever is).
class COleClientItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleClientItem)
public:
    explicit COleClientItem(COleDocument* container = nullptr) : m_pDocument(container) {}
    COleDocument* GetDocument() const { return m_pDocument; }
    // Never active: closing notes the call.
    BOOL IsInPlaceActive() const { return FALSE; }
    void Close();

    COleDocument* m_pDocument;
};

// Starts OLE: noted, and always succeeds.
BOOL AfxOleInit();
void AfxOleLockApp();
void AfxOleUnlockApp();
// Outstanding locks of the application.
int afx_ole_lock_count();
