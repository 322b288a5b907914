/*
 * Frees what a creation session still holds. The contour builder goes through the deleter the
 * interface layer registers; the line and polygon mesh each drop the session's reference. Each
 * session field is nulled before its object is freed, so a second call finds nothing.
 */
#include "scene/creation_session_discard.h"

#include "scene/line_class.h"
#include "scene/polygon_mesh_class.h"

namespace {

// Until one is set, a builder is only unlinked from the session, not freed.
void (*contour_builder_deleter)(contour_builder*) = nullptr;

}  // namespace

void set_contour_builder_deleter(void (*deleter)(contour_builder* builder))
{
    contour_builder_deleter = deleter;
}

void discard_contour_builder(creation_session_record& session)
{
    contour_builder* builder = session.contour;
    session.contour = nullptr;
    // Without a registered deleter the builder is not freed.
    if (builder && contour_builder_deleter)
        contour_builder_deleter(builder);
}

void discard_under_construction(creation_session_record& session)
{
    discard_contour_builder(session);
    if (line_class* line = session.line) {
        session.line = nullptr;
        line->release_reference();
    }
    if (polygon_mesh_class* mesh = session.polygon_mesh) {
        session.polygon_mesh = nullptr;
        mesh->release_reference();
    }
}
