#pragma once
// A document template binds a document class to its frame and view classes
// and to a resource id: the frame's menu and accelerators, and the string
// "title\ndocument name\nnew name\nfilter name\nextension\nfile type\nfile type name".

#include <string>

#include "compat/CCmdTarget.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CDocTemplate(UINT id, const CRuntimeClass* document_class, const CRuntimeClass* frame_class,
                 const CRuntimeClass* view_class);

    // A new document (null path) or the file opened, shown in its frame; null on failure.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL make_visible = TRUE) = 0;
    virtual void RemoveDocument(CDocument* document) = 0;
    virtual CDocument* only_document() const = 0;
    virtual BOOL GetDocString(std::string& text, DocStringIndex index) const;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* document);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL make_visible = TRUE);
    // The file dialogs' filter ("<filter name>|*<extension>||", the extension
    // in lower case as files are named) and default extension (no dot).
    std::string file_dialog_filter() const;
    std::string default_extension() const;
    // "Untitled", unless the template names its documents.
    virtual void SetDefaultTitle(CDocument* document);

    // The resources of the container and server frames (never shown here).
    void SetContainerInfo(UINT resource) { m_nIDContainerResource = resource; }
    void SetServerInfo(UINT embedded_resource, UINT in_place_resource,
                       const CRuntimeClass* in_place_frame_class)
    {
        m_nIDServerResource = embedded_resource;
        m_nIDInPlaceResource = in_place_resource;
        m_pInPlaceFrameClass = in_place_frame_class;
    }

    UINT m_nIDResource;
    UINT m_nIDContainerResource = 0;
    UINT m_nIDServerResource = 0;
    UINT m_nIDInPlaceResource = 0;
    const CRuntimeClass* m_pInPlaceFrameClass = nullptr;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};
