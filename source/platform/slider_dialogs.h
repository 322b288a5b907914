#pragma once
// The value dialogs of the sliders: 248 with one value, 249 with the value
// between a minimum and a maximum. The plain classes only exchange their
// fields; the kt classes set the caption and start in the value field.

#include <string>

#include "compat/dialogs/CDialog.h"

class slider_dialog_class : public CDialog {
public:
    slider_dialog_class();
    float value = 0.0f;

protected:
    BOOL OnInitDialog() override;
    virtual BOOL init_hook() { return TRUE; }
    void DoDataExchange(CDataExchange* exchange) override;
};

class slider2_dialog_class : public CDialog {
public:
    slider2_dialog_class();
    float maximum = 0.0f;
    float minimum = 0.0f;
    float value = 0.0f;

protected:
    BOOL OnInitDialog() override;
    virtual BOOL init_hook() { return TRUE; }
    void DoDataExchange(CDataExchange* exchange) override;
};

// caption none keeps the resource's.
class ktslider_dialog_class final : public slider_dialog_class {
public:
    explicit ktslider_dialog_class(const char* caption);

protected:
    BOOL init_hook() override;

private:
    std::string caption_;
    bool has_caption_;
};

class ktslider2_dialog_class final : public slider2_dialog_class {
public:
    explicit ktslider2_dialog_class(const char* caption);

protected:
    BOOL init_hook() override;

private:
    std::string caption_;
    bool has_caption_;
};
