#pragma once
// A figure with a document that keeps its modified flag, boxes captured and
// the string table loaded, for tests that build a tree in it.

#include "foundation/string_table.h"
#include "scene/figure_class.h"
#include "support/box_capture.h"
#include "support/modified_document.h"
#include "support/part_tree.h"

struct document_figure_test : box_capture, part_tree_builder {
    modified_document document;  // outlives the figure
    figure_class figure;

    void SetUp() override
    {
        box_capture::SetUp();
        load_string_table();
        owner = &figure;
        figure.document = &document;
    }
    part_class* root() { return figure.root_part.get(); }
};
