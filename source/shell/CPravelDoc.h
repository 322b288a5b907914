#pragma once
// The document of a figure. Only the modified mark is here yet.

#include "scene/document_modified_notice.h"

class figure_class;

class CPravelDoc : public document_modified_notice {
public:
    figure_class* figure = nullptr;

    void SetModifiedFlag(bool modified = true) override { modified_ = modified; }
    bool IsModified() const override { return modified_; }

private:
    bool modified_ = false;
};
