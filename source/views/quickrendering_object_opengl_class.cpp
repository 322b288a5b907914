/*
 * Draws a shape's quick-rendering object with fixed-function OpenGL and keeps its baked texture as
 * a texture object of the current context. A file-wide map records which object owns each texture
 * name of each context, so that bind_texture reuses a name only when it is still this object's,
 * and release_texture_object deletes it only from its own context. draw picks the normal list and
 * the winding for the current view, negates the normals for the call when needed, binds the
 * texture and hands the corners to send_corners. send_corners issues one glDrawElements call when
 * nothing varies per corner, and otherwise sends one corner at a time.
 */
#include "views/quickrendering_object_opengl_class.h"

#include <map>
#include <utility>

#include "compat/gl/gl_context.h"
#include "foundation/mat4.h"
#include "foundation/preference_values.h"
#include "platform/gl_scopes.h"
#include "render/quickrendering_converter_opengl_class.h"
#include "render/quickrendering_texture_baking.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "views/quickrendering_scene_class.h"

namespace {

// Running total for quickrendering_texels_uploaded; it only grows, by width times height for each
// upload in bind_texture.
int64_t texels_uploaded = 0;

// Which object a texture name of a context belongs to: a context remade at
// the same address starts its names again, and another object's texture
// must not be taken for this one's.
std::map<std::pair<const void*, GLuint>, const void*>& texture_owners()
{
    // Allocated once and never freed, so it stays usable from destructors that run at any point of
    // program exit. Keys are a context plus a texture name, and values are the object that made
    // that name.
    static auto* owners = new std::map<std::pair<const void*, GLuint>, const void*>;
    return *owners;
}

// Formats 0 to 2 map as listed, and any other value, negative ones included, is read as GL_BGRA.
GLenum gl_pixel_format(int32_t format)
{
    switch (format) {
    case 0: return GL_RGB;
    case 1: return GL_BGR;
    case 2: return GL_RGBA;
    default: return GL_BGRA;
    }
}

// Negates the normals for the drawing and back again, also on an exception.
class negated_normals_scope {
public:
    // With negate false the pointer is null, and both flips do nothing. Otherwise the constructor
    // and the destructor each negate once, so the list is back as it was when the scope ends.
    negated_normals_scope(std::vector<vec3>& normals, bool negate) : normals_(negate ? &normals : nullptr)
    {
        flip();
    }
    ~negated_normals_scope() { flip(); }
    negated_normals_scope(const negated_normals_scope&) = delete;
    negated_normals_scope& operator=(const negated_normals_scope&) = delete;

private:
    void flip()
    {
        if (normals_)
            for (vec3& n : *normals_)
                n = n * -1.0f;
    }
    std::vector<vec3>* normals_;
};

}  // namespace

int64_t quickrendering_texels_uploaded()
{
    return texels_uploaded;
}

quickrendering_object_opengl_class::~quickrendering_object_opengl_class()
{
    release_texture_object();
}

quickrendering_scene_class* quickrendering_object_opengl_class::scene() const
{
    return shape ? quickrendering_scene_of_figure(shape->figure) : nullptr;
}

void quickrendering_object_opengl_class::build()
{
    if (normals_only) {
        vertex_normals.clear();
        corner_normals.clear();
        face_normals.clear();
    }
    build_quickrendering_arrays(shape ? shape->figure : nullptr, this);
}

void quickrendering_object_opengl_class::bake_texture(int64_t* counter)
{
    quickrendering_scene_class* owner = scene();
    // Called with a counter, the bake only adds to the count (update_textures totals texels this
    // way for its progress range) and the current texture object is kept. Called with null, it
    // bakes for real, so the old texture object is released first.
    if (!counter)
        release_texture_object();
    try {
        bake_quickrendering_texture(shape ? shape->figure : nullptr, *this, counter, preference_values.texture_format,
                                    owner && owner->texture_mode_flag, owner ? owner->progress_monitor : nullptr);
    } catch (...) {
        // A cancelled bake leaves no part of a texture.
        quickrendering_object_class::drop_texture();
        // Only the base class's texture data is dropped here, since a real bake has already
        // released the texture object.
        throw;
    }
}

void quickrendering_object_opengl_class::drop_texture()
{
    release_texture_object();
    quickrendering_object_class::drop_texture();
}

void quickrendering_object_opengl_class::release_texture_object()
{
    if (texture_name_ == 0)
        return;
    auto& owners = texture_owners();
    const auto key = std::make_pair(texture_context_, texture_name_);
    auto found = owners.find(key);
    // Only the entry's owner frees the name. An entry now held by another object means the name
    // was reused, and that texture is left alone.
    if (found != owners.end() && found->second == this) {
        owners.erase(found);
        // Freed in its own context; another context's names are not ours to free.
        if (current_gl_context() == texture_context_)
            glDeleteTextures(1, &texture_name_);
    }
    // Both fields are reset in every case, so the next bind_texture makes and uploads a new
    // texture.
    texture_name_ = 0;
    texture_context_ = nullptr;
}

void quickrendering_object_opengl_class::bind_texture()
{
    const void* context = current_gl_context();
    auto& owners = texture_owners();
    // Reuse needs all four checks: a name, the same context, a texture OpenGL still knows, and an
    // owner entry naming this object. The count guard stops operator[] from inserting an entry.
    const bool kept = texture_name_ != 0 && texture_context_ == context && glIsTexture(texture_name_) &&
                      owners.count({context, texture_name_}) && owners[{context, texture_name_}] == this;
    if (kept) {
        glBindTexture(GL_TEXTURE_2D, texture_name_);
        return;
    }
    if (texture_name_ != 0 && texture_context_ == context)
        owners.erase({context, texture_name_});
    // A fresh name is recorded as this object's before the upload, so a later release or bind can
    // tell it apart from a reused name.
    glGenTextures(1, &texture_name_);
    texture_context_ = context;
    owners[{context, texture_name_}] = this;
    glBindTexture(GL_TEXTURE_2D, texture_name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_client_attrib_scope pixel_store(GL_CLIENT_PIXEL_STORE_BIT);
    // An alignment of 1 treats the texel rows as tightly packed: a 3-texel RGB row is read as 9
    // bytes, not padded to 12. The client attribute scope restores the caller's pixel store
    // settings afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, texture.width, texture.height, 0, gl_pixel_format(texture.pixel_format),
                 GL_UNSIGNED_BYTE, texture.texels.data());
    check_gl_error();
    // For example, a 256 by 128 upload adds 32768.
    texels_uploaded += static_cast<int64_t>(texture.width) * texture.height;
}

void quickrendering_object_opengl_class::draw(int32_t orientation)
{
    quickrendering_scene_class* owner = scene();
    if (vertices.empty() || !owner)
        return;
    if (orientation == 0)
        orientation = mat4_minor(owner->current_modelview, 0, 1, 2, 0, 1, 2) >= 0.0f ? 1 : -1;
    // flip is orientation and flip parity combined by exclusive-or. For example, orientation -1
    // under parity 1 leaves the normals as they are, and orientation -1 under parity 0 negates
    // them.
    const bool flip = (orientation < 0) != (owner->flip_parity != 0);
    const bool reversed = owner->flip_parity != 0;
    const bool smooth = owner->smooth != 0;
    const bool arrays = preference_values.vertex_array && !measuring_mode;
    const size_t vertex_count = vertices.size();
    const bool vertex_array_normals = arrays && smooth && vertex_normals.size() == vertex_count;

    // The list of normals that the corners take, negated while flipped.
    std::vector<vec3>* used = &face_normals;
    // Vertex normals win when the array path sends them, when there is a single normal for the
    // whole object, or when smooth shading has one per vertex. Corner normals need smooth shading
    // and one per index. Face normals are used otherwise.
    if (vertex_array_normals || vertex_normals.size() == 1 || (smooth && vertex_normals.size() == vertex_count))
        used = &vertex_normals;
    else if (smooth && corner_normals.size() == indices.size())
        used = &corner_normals;
    negated_normals_scope negated(*used, flip);

    const bool textured = texture.triangles > 0 && !measuring_mode;
    std::unique_ptr<gl_enable_scope> texturing;
    gl_color_scope colour;
    // The colour is set to white so the texture is not tinted. The colour scope puts back the
    // caller's colour when draw returns.
    if (textured) {
        texturing = std::make_unique<gl_enable_scope>(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
        bind_texture();
        // This is counted on each textured draw, whether bind_texture uploaded or reused the
        // texture.
        owner->texture_bytes_uploaded += texture.width * texture.height * 4;
    }
    gl_client_state_scope vertex_state, normal_state;
    if (arrays) {
        vertex_state.enable(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(vec3), vertices.data());
        if (vertex_array_normals) {
            normal_state.enable(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, sizeof(vec3), vertex_normals.data());
        }
    }
    // A single normal is set once here and holds for every corner, since send_corners then sends
    // none.
    if (!vertex_array_normals && vertex_normals.size() == 1 && !measuring_mode)
        glNormal3fv(&vertex_normals[0].x);
    if (has_triangles)
        send_corners(arrays, reversed, smooth, vertex_array_normals);
    if (textured) {
        const GLfloat material[4] = {shape->base_color.x, shape->base_color.y, shape->base_color.z, 1};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    check_gl_error();
}

void quickrendering_object_opengl_class::send_corners(bool arrays, bool reversed, bool smooth,
                                                      bool vertex_array_normals)
{
    const int32_t triangles = triangle_count();
    const bool textured = texture.triangles > 0 && !measuring_mode;
    const size_t vertex_count = vertices.size();
    // Nothing varies per corner on this path, so OpenGL reads positions and normals straight from
    // the arrays.
    if (arrays && vertex_array_normals && !textured) {
        // Nothing per corner: one call, the winding turned by the front face.
        if (reversed)
            glFrontFace(GL_CW);
        glDrawElements(GL_TRIANGLES, triangles * 3, GL_UNSIGNED_INT, indices.data());
        if (reversed)
            glFrontFace(GL_CCW);
        return;
    }
    quickrendering_cell_layout cells;
    if (textured) {
        cells.across = texture.cells_across;
        cells.down = texture.cells_down;
        cells.size = texture.cell_size;
    }
    // per_vertex needs more than one vertex, because a list of size 1 is the single-normal case,
    // which draw already set.
    const bool per_vertex = smooth && vertex_normals.size() == vertex_count && vertex_count > 1;
    const bool per_corner = smooth && corner_normals.size() == indices.size();
    const bool per_face = face_normals.size() == static_cast<size_t>(triangles);
    const bool single = vertex_normals.size() == 1;
    gl_begin(GL_TRIANGLES);
    for (int32_t t = 0; t < triangles; ++t)
        for (int32_t step = 0; step < 3; ++step) {
            // Reversed parity sends corners in the order 2, 1, 0, which turns the winding just as
            // GL_CW does on the fast path.
            const int32_t k = reversed ? 2 - step : step;
            const size_t corner = 3 * static_cast<size_t>(t) + k;
            const int32_t at = indices[corner];
            // Measuring mode sends positions only, with no normals or texture coordinates.
            if (!measuring_mode) {
                if (!vertex_array_normals && !single) {
                    if (per_vertex)
                        glNormal3fv(&vertex_normals[at].x);
                    else if (per_corner)
                        glNormal3fv(&corner_normals[corner].x);
                    else if (per_face && step == 0)
                        glNormal3fv(&face_normals[t].x);
                }
                if (textured) {
                    const vec2 uv = quickrendering_corner_coordinate(t, k, cells);
                    glTexCoord2f(uv.x, uv.y);
                }
            }
            // glArrayElement reads the vertex array, and also the normal array when draw enabled
            // it.
            if (arrays)
                glArrayElement(at);
            else
                emit_vertex(vertices[at]);
        }
    gl_end();
}
