#pragma once
// An export walk without a figure: it hands an exporter component the same
// plain grids (as meshes interfaces) on every walk, under one
// transformation, and keeps the text written in memory.

#include <string>
#include <utility>
#include <vector>

#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/text_stream_class.h"
#include "geometry/meshes_class.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/plugin_exporter_interface.h"

struct grid_layout {
    int32_t rows, columns;
    bool closed_rows = false, closed_columns = false;
};

// Hands the component the grids it is given on every walk, under one
// transformation, and the text written into a memory stream.
class grid_walk : public plugin_exporter_interface {
public:
    grid_walk(std::vector<grid_layout> grids, const mat4& matrix)
        : plugin_exporter_interface(nullptr, nullptr), grids_(std::move(grids)), matrix_(matrix), text_(&stream_)
    {
        text_.newline_mode = 2;
    }
    void attach(exporter_interface* component) { component_ = component; }
    // The bases have no virtual destructor.
    plugin_exporter_interface* destroy(int32_t flags) override
    {
        this->~grid_walk();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }

    int32_t run(void*) override
    {
        ++walks;
        float base = 0;
        for (const grid_layout& layout : grids_) {
            auto* grid = new meshes_class;
            grid->add_reference();
            grid->set_size(layout.rows, layout.columns);
            grid->closed_across = layout.closed_rows;
            grid->closed_along = layout.closed_columns;
            for (int32_t i = 0; i < layout.rows; ++i)
                for (int32_t j = 0; j < layout.columns; ++j) {
                    meshes_element_class& e = grid->node(i, j);
                    e = meshes_element_class{};
                    e.position = vec3{base + float(j), float(i), 0.0f};
                }
            auto* over = new meshes_interface(grid);
            over->AddRef();
            grid->release_reference();
            component_->add_meshes(over);
            over->Release();
            base += 100;
        }
        return 0;
    }
    text_stream_interface* get_export_text_stream(void*) override { return make_text_stream_interface(&text_); }
    mat4* get_transformation(mat4* out, void*) override
    {
        *out = matrix_;
        return out;
    }
    std::string written() const
    {
        return std::string(static_cast<const char*>(stream_.buffer), size_t(stream_.stream_length));
    }

    int walks = 0;

private:
    std::vector<grid_layout> grids_;
    mat4 matrix_;
    memory_stream_class stream_;
    text_stream_class text_;
    exporter_interface* component_ = nullptr;
};

// The text the component writes; walks, when given, counts the walks it ran.
inline std::string export_grids(exporter_interface* component, const std::vector<grid_layout>& grids,
                                const mat4& matrix = mat4(), int* walks = nullptr)
{
    component->AddRef();
    auto* walk = new grid_walk(grids, matrix);
    walk->AddRef();
    walk->attach(component);
    component->export_scene(walk);
    component->Release();
    if (walks)
        *walks = walk->walks;
    std::string text = walk->written();
    walk->Release();
    return text;
}

