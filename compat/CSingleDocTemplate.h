#pragma once
// The template of a program with one document at a time: New and Open reuse
// the document and its frame once they exist.

#include "compat/CDocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    // Offers to save the present document first; Cancel (or a failed save) answers null.
    CDocument* OpenDocumentFile(const char* path, BOOL make_visible = TRUE) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* only_document() const override { return m_pOnlyDoc; }

protected:
    CDocument* m_pOnlyDoc = nullptr;
};
