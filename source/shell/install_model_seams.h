#pragma once
// At start-up the higher layers install their answers to what the model
// tells and asks them: the default tool, the preview scene, the image
// window, the script recorder, the image interfaces and the surface
// evaluation.

void install_model_seams();
