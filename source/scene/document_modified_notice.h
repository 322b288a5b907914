#pragma once
// What the model tells a figure's document: it was modified or saved. The
// document (shell) implements it.

class document_modified_notice {
public:
    virtual ~document_modified_notice() = default;

    virtual void SetModifiedFlag(bool modified = true) = 0;
    virtual bool IsModified() const = 0;
    // The document's title; empty when it has none.
    virtual const char* title() const { return ""; }
    // The document's file; empty when it was never saved.
    virtual const char* path() const { return ""; }

protected:
    document_modified_notice() = default;
    document_modified_notice(const document_modified_notice&) = default;
    document_modified_notice& operator=(const document_modified_notice&) = default;
};
