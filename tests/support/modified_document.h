#pragma once
// A document that only keeps the modified flag, for tests that check it.

#include <atomic>

#include "scene/document_modified_notice.h"

struct modified_document : document_modified_notice {
    void SetModifiedFlag(bool value) override { modified = value; }
    bool IsModified() const override { return modified; }
    std::atomic<bool> modified{false};  // set on the renderer thread too
};
