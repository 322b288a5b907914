#pragma once
// After an edit: the tool windows re-read the figure at the next idle step
// (with_browser: the scene browser too), and the active figure's tool leaves
// the texture-mapping mode.

void refresh_after_edit(bool with_browser);
