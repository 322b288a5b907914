#include "scene/texture_class.h"

texture_class::texture_class(const texture_class& source)
    : shared_object_class(), specular_color(source.specular_color), highlight(source.highlight),
      highlight_size(source.highlight_size), specular_color_2(source.specular_color_2),
      highlight_2(source.highlight_2), highlight_size_2(source.highlight_size_2), roughness(source.roughness),
      reflection_color(source.reflection_color), reflection(source.reflection),
      transparency_color(source.transparency_color), transparency(source.transparency),
      refraction(source.refraction), metallic_color(source.metallic_color), metallic(source.metallic),
      glow_color(source.glow_color), glow(source.glow), soft_glow(source.soft_glow),
      back_light_color(source.back_light_color), back_light(source.back_light),
      pseudo_caustics(source.pseudo_caustics), pseudo_caustics_brightness(source.pseudo_caustics_brightness),
      pseudo_caustics_bump(source.pseudo_caustics_bump),
      pseudo_caustics_aberration(source.pseudo_caustics_aberration), aberration(source.aberration),
      switches(source.switches), switches_2(source.switches_2), current_layer(source.current_layer)
{}
