#pragma once
// The document of a figure. Only the modified mark is here yet.

class figure_class;

class CPravelDoc {
public:
    figure_class* figure = nullptr;

    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    bool IsModified() const { return modified_; }

private:
    bool modified_ = false;
};
