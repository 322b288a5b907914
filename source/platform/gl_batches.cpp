#include "platform/gl_batches.h"

void batched_drawing_sink::pane(int32_t index, const GLint viewport[4], const mat4& projection)
{
    software_drawing_sink::pane(index, viewport, projection);
    current_ = index >= 0 && index < 4 ? index : -1;
    if (current_ < 0)
        return;
    pane_batch& batch = panes_[current_];
    if (!batch.runs.empty() && (batch.viewport[0] != viewport[0] || batch.viewport[1] != viewport[1] ||
                                batch.viewport[2] != viewport[2] || batch.viewport[3] != viewport[3]))
        flush();
    for (int i = 0; i < 4; ++i)
        batch.viewport[i] = viewport[i];
}

batched_drawing_sink::run& batched_drawing_sink::run_for(GLenum mode)
{
    pane_batch& batch = panes_[current_];
    const float size = mode == GL_POINTS ? point_size : 1.0f;
    if (!batch.runs.empty()) {
        run& last = batch.runs.back();
        if (last.mode == mode && last.colour == colour && last.point_size == size)
            return last;
    }
    batch.runs.push_back({mode, colour, size, static_cast<int32_t>(batch.vertices.size()), 0});
    return batch.runs.back();
}

void batched_drawing_sink::primitive(GLenum mode, const vec4* clip, int32_t count)
{
    if (current_ < 0 || count <= 0)
        return;
    std::vector<vec4>& out = panes_[current_].vertices;
    switch (mode) {
    case GL_POINTS: {
        run& r = run_for(GL_POINTS);
        out.insert(out.end(), clip, clip + count);
        r.count += count;
        return;
    }
    case GL_LINES: {
        const int32_t used = count & ~1;
        if (used == 0)
            return;
        run& r = run_for(GL_LINES);
        out.insert(out.end(), clip, clip + used);
        r.count += used;
        return;
    }
    case GL_LINE_STRIP:
    case GL_LINE_LOOP: {
        if (count < 2)
            return;
        // Each segment on its own: OpenGL draws a strip's segments one by
        // one, leaving out each one's last pixel as a strip does.
        run& r = run_for(GL_LINES);
        const int32_t segments = mode == GL_LINE_LOOP ? count : count - 1;
        out.reserve(out.size() + static_cast<size_t>(segments) * 2);
        for (int32_t i = 0; i + 1 < count; ++i) {
            out.push_back(clip[i]);
            out.push_back(clip[i + 1]);
        }
        if (mode == GL_LINE_LOOP) {
            out.push_back(clip[count - 1]);
            out.push_back(clip[0]);
        }
        r.count += segments * 2;
        return;
    }
    default: {
        // Nothing in the wireframes draws other primitives: drawn at once,
        // after what is kept.
        flush();
        software_drawing_pause pause;
        const GLint* v = panes_[current_].viewport;
        gl_viewport_scope viewport(v[0], v[1], v[2], v[3]);
        gl_projection_scope projection(mat4_identity);
        gl_modelview_scope modelview(mat4_identity);
        glColor3f(colour.x, colour.y, colour.z);
        forget_gl_color();
        glBegin(mode);
        for (int32_t i = 0; i < count; ++i)
            glVertex4f(clip[i].x, clip[i].y, clip[i].z, clip[i].w);
        glEnd();
        return;
    }
    }
}

bool batched_drawing_sink::make_way()
{
    flush();
    return true;
}

void batched_drawing_sink::flush()
{
    bool any = false;
    for (const pane_batch& batch : panes_)
        any = any || !batch.runs.empty();
    if (!any)
        return;
    software_drawing_pause pause;
    GLint saved_viewport[4];
    glGetIntegerv(GL_VIEWPORT, saved_viewport);
    GLfloat saved_size = 1.0f;
    glGetFloatv(GL_POINT_SIZE, &saved_size);
    gl_color_scope saved_colour;
    gl_projection_scope projection(mat4_identity);
    gl_modelview_scope modelview(mat4_identity);
    gl_client_attrib_scope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    float size = saved_size;
    for (pane_batch& batch : panes_) {
        if (batch.runs.empty())
            continue;
        glViewport(batch.viewport[0], batch.viewport[1], batch.viewport[2], batch.viewport[3]);
        glVertexPointer(4, GL_FLOAT, sizeof(vec4), batch.vertices.data());
        for (const run& r : batch.runs) {
            glColor3f(r.colour.x, r.colour.y, r.colour.z);
            if (r.mode == GL_POINTS && r.point_size != size) {
                size = r.point_size;
                glPointSize(size);
            }
            glDrawArrays(r.mode, r.first, r.count);
            ++draw_calls;
        }
        batch.runs.clear();
        batch.vertices.clear();
    }
    if (size != saved_size)
        glPointSize(saved_size);
    glViewport(saved_viewport[0], saved_viewport[1], saved_viewport[2], saved_viewport[3]);
}
