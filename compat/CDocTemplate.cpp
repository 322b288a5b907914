/*
 * Makes documents and frames from the template's runtime classes and reads the newline-separated
 * fields of its resource string. The document name, filter name and extension fields give the
 * default title, the file dialogs' filter and the default extension; each missing or empty field
 * falls back to an empty string or "Untitled".
 */
#include "compat/CDocTemplate.h"

#include <algorithm>
#include <cctype>

#include "compat/CDocument.h"
#include "compat/CFrameWnd.h"
#include "compat/resource_module.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT id, const CRuntimeClass* document_class, const CRuntimeClass* frame_class,
                           const CRuntimeClass* view_class)
    : m_nIDResource(id), m_pDocClass(document_class), m_pFrameClass(frame_class), m_pViewClass(view_class)
{}

BOOL CDocTemplate::GetDocString(std::string& text, DocStringIndex index) const
{
    // Starts empty, so a string that fails to load reads as empty.
    char buffer[1024] = "";
    LoadStringA(nullptr, m_nIDResource, buffer, sizeof buffer);
    std::string all = buffer;
    size_t start = 0;
    // Skips index newlines: in "Title\nDoc\nNew\nFiles\n.abc", index 3 begins after the third
    // newline and reads "Files".
    for (int part = 0; part < index; ++part) {
        start = all.find('\n', start);
        if (start == std::string::npos) {
            text.clear();
            return FALSE;
        }
        ++start;
    }
    // For the last field find gives npos, and substr clamps the length to the rest of the string.
    text = all.substr(start, all.find('\n', start) - start);
    // An empty field gives FALSE as well, so callers use their fallback.
    return !text.empty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* made = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    // An object of any other class is deleted rather than leaked.
    if (!made || !made->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete made;
        return nullptr;
    }
    auto* document = static_cast<CDocument*>(made);
    document->m_pDocTemplate = this;
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document)
{
    CObject* made = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    if (!made || !made->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete made;
        return nullptr;
    }
    auto* frame = static_cast<CFrameWnd*>(made);
    CCreateContext context;
    // The create context hands the view class, document and template to LoadFrame.
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        if (!frame->m_hWnd)
            delete frame;  // a frame that became a window deletes itself
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL make_visible)
{
    frame->InitialUpdateFrame(document, make_visible);
}

void CDocTemplate::SetDefaultTitle(CDocument* document)
{
    std::string name;
    if (!GetDocString(name, docName))
        name = "Untitled";
    document->SetTitle(name.c_str());
}

std::string CDocTemplate::default_extension() const
{
    std::string extension;
    GetDocString(extension, filterExt);
    if (!extension.empty() && extension[0] == '.')
        extension.erase(0, 1);
    // Lower-cased as well as stripped of its dot, so ".ABC" gives "abc".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string CDocTemplate::file_dialog_filter() const
{
    std::string name;
    if (!GetDocString(name, filterName))
        return "";
    std::string extension = default_extension();
    // With name "Files" and extension "abc" this gives "Files|*.abc||"; with no extension it gives
    // "Files|*||".
    return name + "|*" + (extension.empty() ? "" : "." + extension) + "||";
}
