#pragma once
// The colour function of a smudge: a plug-in's soft disc or ellipse, asked
// for its colour at a polar position (angle 0 up to 2 pi, radius 1 at the
// ellipse's edge). The plug-in image interface hands plug-ins this class.

struct rgba {
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
};

class smudge_function_class {
public:
    virtual rgba evaluate(float angle, float radius) = 0;

protected:
    ~smudge_function_class() = default;
};
