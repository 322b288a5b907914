#pragma once
// The program's one-time global start-up: the root host and script
// interfaces, the string table, the default surface with the noise tables,
// the higher layers' answers to what the model asks and tells, the clipboard
// format, the help file, and the preview sphere. A second call, also one
// made while the first runs, returns at once.

void initialize_program();
