#pragma once
// A document: its data, its views, its file and whether it changed since it
// was last saved. Commands its views do not take reach it next.

#include <atomic>
#include <string>
#include <vector>

#include "compat/CCmdTarget.h"
#include "compat/CException.h"

class CArchive;
class CFile;
class CDocTemplate;
class CFrameWnd;
class CView;

class CUserException : public CException {};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; a failure is reported (silently for
    // CUserException) and answers FALSE.
    virtual BOOL OnOpenDocument(const char* path);
    virtual BOOL OnSaveDocument(const char* path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive&) {}
    // Asks "Save changes to <name>?" when modified: Yes saves (FALSE when that
    // fails), No goes on, Cancel answers FALSE.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    virtual void SetTitle(const char* title);
    virtual void SetPathName(const char* path, BOOL add_to_recent_files = TRUE);

    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetPathName() const { return m_strPathName; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& views() const { return m_viewList; }
    CView* first_view() const { return m_viewList.empty() ? nullptr : m_viewList.front(); }
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hint_object = nullptr);
    // Saves under the path, or asks for one (path null); with replace the
    // document takes the new path.
    virtual BOOL DoSave(const char* path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) override;

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    // Reports a failed load or save, unless it was a CUserException.
    void report_failure(CException* error, const char* fallback);
    // Opens the document's file; a failure is reported with the fallback text.
    bool open_file(CFile& file, const char* path, unsigned flags, const char* fallback);

    std::string m_strTitle;
    std::string m_strPathName;
    // The renderer thread marks the document at the end of a rendering.
    std::atomic<BOOL> m_bModified{FALSE};
    std::vector<CView*> m_viewList;
    DECLARE_MESSAGE_MAP()
};
