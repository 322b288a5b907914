#pragma once
// At start-up the higher layers install their answers to what the model
// tells them: the default tool, the preview scene, the image window and the
// script recorder.

void install_model_seams();
