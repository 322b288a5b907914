#pragma once
// The document: it owns the figure, the whole scene state, made with the
// modelling window on the first view. Files are read through load_document
// and written through save_document_file.

#include <cstdint>
#include <memory>

#include "compat/COleDocument.h"

class CCmdUI;
class figure_class;

class CPravelDoc : public COleServerDoc {
    DECLARE_DYNCREATE(CPravelDoc)
public:
    CPravelDoc();
    ~CPravelDoc() override;

    // Makes the figure with its windows on first use; later gives the same
    // figure a new scene and keeps its windows.
    void reset_figure();

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    void Serialize(CArchive& archive) override;
    BOOL OnSaveDocument(const char* path) override;
    BOOL SaveModified() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    void DeleteContents() override;
    COleServerItem* OnGetEmbeddedItem() override;

    uint8_t loaded_or_saved = 0;  // read or written through a file since the last reset
    figure_class* figure = nullptr;

protected:
    void OnUpdateFileSave(CCmdUI* item);
    void OnUpdateFileSaveAs(CCmdUI* item);
    void OnUpdateFilePrint(CCmdUI* item);
    DECLARE_MESSAGE_MAP()

private:
    // What the figure tells its document (modified or saved).
    class figure_notice;
    std::unique_ptr<figure_notice> notice_;

    void read_document(const char* path, class stream_class& stream);
    // Replaces the figure's contents with the document in the stream.
    void load_contents(class stream_class& stream, bool text_form);
    // Reads back the contents kept before a failed open.
    void restore_document(class stream_class& kept);
    bool contents_deleted_ = false;  // since the open began
    void point_figure_here();
};
