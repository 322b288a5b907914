#pragma once
// The display text of a shape's kind, shown where a shape has no name of its
// own.

class shape_class;

const char* shape_kind_name(const shape_class* shape);
