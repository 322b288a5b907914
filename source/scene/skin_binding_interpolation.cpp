/*
 * Blends two binding lists linearly by t. A joint in both lists gets (1-t)·a + t·b, a joint only
 * in a gets (1-t)·a, and a joint only in b gets t·b. For example, t = 0.25 with weights 0.8 and
 * 0.4 gives 0.7. Out is cleared first and keeps a's order, then b's extra joints.
 */
#include "scene/skin_binding_list.h"

void interpolate_skin_bindings(const skin_binding_list& a, const skin_binding_list& b, float t,
                               skin_binding_list& out)
{
    out.clear();
    for (int32_t i = 0; i < a.count(); ++i) {
        const skin_binding& entry = a.entry(i);
        float weight = (1.0f - t) * entry.weight;
        for (int32_t j = 0; j < b.count(); ++j)
            if (b.entry(j).joint() == entry.joint()) {
                weight += t * b.entry(j).weight;
                break;
            }
        out.append(entry.joint(), weight);
    }
    for (int32_t j = 0; j < b.count(); ++j) {
        const skin_binding& entry = b.entry(j);
        bool in_a = false;
        for (int32_t i = 0; i < a.count() && !in_a; ++i)
            in_a = a.entry(i).joint() == entry.joint();
        if (!in_a)
            out.append(entry.joint(), t * entry.weight);
    }
}
