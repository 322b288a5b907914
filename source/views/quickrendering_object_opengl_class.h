#pragma once
// A shape's quick-rendering object as the modelling window draws it: built
// by the quick-rendering converter, drawn with OpenGL lighting, its baked
// texture kept as a texture object of the window's context.

#include "compat/gl/gl.h"
#include "scene/quickrendering_object_class.h"

class quickrendering_scene_class;

class quickrendering_object_opengl_class : public quickrendering_object_class {
public:
    explicit quickrendering_object_opengl_class(shape_class* shape) : quickrendering_object_class(shape) {}
    ~quickrendering_object_opengl_class() override;

    void build() override;
    void draw(int32_t orientation) override;
    void bake_texture(int64_t* counter) override;
    void drop_texture() override;

private:
    quickrendering_scene_class* scene() const;
    // Binds the texture object, made (and the texels uploaded) when this
    // context has none for the object.
    void bind_texture();
    void release_texture_object();
    void send_corners(bool arrays, bool reversed, bool smooth, bool vertex_array_normals);

    GLuint texture_name_ = 0;
    const void* texture_context_ = nullptr;
};

// Texels uploaded to OpenGL by every quick-rendering object so far (texture
// objects made), for tests and benches.
int64_t quickrendering_texels_uploaded();
