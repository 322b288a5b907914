#pragma once
// The state of one DXF import: the group store of the entity being read, the
// import root with its layer parts, the blocks and the polyline being built.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/mat4.h"
#include "foundation/shared_pointer_template.h"
#include "scene/control_point_grid.h"

class figure_class;
class line_class;
class part_class;
class polygon_mesh_class;
class shape_class;
class text_stream_class;

class dxf_reader {
public:
    enum : int32_t { max_code = 239 };

    dxf_reader(figure_class* figure, text_stream_class* text);
    ~dxf_reader();
    dxf_reader(const dxf_reader&) = delete;
    dxf_reader& operator=(const dxf_reader&) = delete;

    // Reads the sections into the import root (not linked anywhere); false
    // when the text ended inside the ENTITIES section.
    bool read();
    part_class* import_root() const { return root_.get(); }
    // Entities of the drawing itself (not of its blocks) that became shapes.
    int64_t entities_built() const { return entities_built_; }
    // Keywords of entities that build nothing, each once in the order met,
    // at most max_unread_kinds of them; unread_kinds_left counts the rest.
    const std::vector<std::string>& unread_kinds() const { return unread_kinds_; }
    int64_t unread_kinds_left() const { return int64_t(unread_seen_.size() - unread_kinds_.size()); }
    enum : int32_t { max_unread_kinds = 10 };

    // One group into the store (comments skipped); answers its code.
    int32_t dxf_read_group();

    // The store of the current entity.
    std::string strings[10];
    float floats[max_code + 1] = {};
    int32_t ints[80] = {};
    uint8_t seen[max_code + 1] = {};
    void clear_store();

private:
    enum polyline_kind { polyline_none, polyline_line, polyline_surface, polyline_grid, polyline_mesh };

    void skip_section();
    void read_entities(bool blocks);
    void build_entity(const std::string& keyword, bool blocks);
    void place(shape_class* shape, bool blocks);
    part_class* entity_parent(bool blocks);
    void apply_color(shape_class* shape);
    void start_polyline(bool blocks);
    void add_vertex();
    void end_polyline();
    void note_unread(const std::string& keyword);
    void resolve_inserts();
    // The first part of that name among the blocks, or null.
    part_class* find_block(const std::string& name);
    // The shapes the tree holds once its inserts are resolved (counting stops
    // past the limit); 417 for inserts nested too deep.
    int64_t expanded_size(shape_class* tree, std::map<part_class*, int64_t>& sizes, int32_t depth);

    vec3 point(int32_t code) const;
    vec3 extrusion() const;
    bool extrusion_seen() const { return seen[210] || seen[220] || seen[230]; }

    figure_class* figure_;
    text_stream_class* text_;
    shared_pointer_template<part_class> root_;
    shared_pointer_template<part_class> blocks_;
    shared_pointer_template<part_class> block_;
    std::map<std::string, part_class*> layers_;
    std::map<std::string, part_class*> block_names_;
    bool eof_ = false;
    bool done_ = false;
    bool first_line_ = true;
    int64_t entities_built_ = 0;
    std::vector<std::string> unread_kinds_;
    std::set<std::string> unread_seen_;

    polyline_kind polyline_ = polyline_none;
    bool polyline_blocks_ = false;
    shared_pointer_template<shape_class> polyline_shape_;
    shared_pointer_template<part_class> polyline_parent_;
    line_class* polyline_line_ = nullptr;  // the line taking vertices
    int32_t polyline_flags_ = 0;
    int32_t polyline_columns_ = 0;
    int32_t polyline_vertices_ = 0;
    bool polyline_ocs_ = false;
    mat4 polyline_matrix_;
    control_point_grid grid_;
    int32_t grid_rows_ = 0;
};
