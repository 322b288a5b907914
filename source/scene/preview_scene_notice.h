#pragma once
// A figure's quick-rendering (preview) scene as the model holds it: made anew
// by the installed maker whenever the figure is built or reset. The views
// implement it; what the model will tell the preview is added here.

class figure_class;

class preview_scene_notice {
public:
    virtual ~preview_scene_notice() = default;

protected:
    preview_scene_notice() = default;
    preview_scene_notice(const preview_scene_notice&) = default;
    preview_scene_notice& operator=(const preview_scene_notice&) = default;
};

// Makes a new preview scene for the figure.
using preview_scene_maker = preview_scene_notice* (*)(figure_class* figure);
void install_preview_scene_maker(preview_scene_maker maker);
// Null while no maker is installed.
preview_scene_notice* make_preview_scene(figure_class* figure);
