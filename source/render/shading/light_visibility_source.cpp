#include "render/shading/light_visibility_source.h"

namespace {

rgb triple_at(void* context, int32_t light)
{
    return static_cast<const rgb*>(context)[light];
}

}  // namespace

light_visibility_source visibility_from_triples(const rgb* triples)
{
    // The source only reads through the pointer.
    return {triple_at, const_cast<rgb*>(triples)};
}
