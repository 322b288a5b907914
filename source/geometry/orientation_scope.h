#pragma once
// Makes a mesh's faces agree in orientation for a scope and gives the reversed
// faces their own orientation back on leaving, exceptions included.

class polygon_mesh_data;

class orientation_scope {
public:
    explicit orientation_scope(polygon_mesh_data& mesh);
    ~orientation_scope();
    orientation_scope(const orientation_scope&) = delete;
    orientation_scope& operator=(const orientation_scope&) = delete;

private:
    polygon_mesh_data& mesh_;
};
