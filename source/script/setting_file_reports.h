#pragma once
// Installs the script interface as the setting files' report (at start-up):
// each saved or loaded file is recorded with its path, with the mode word set
// to record only for the call and put back afterwards.

void install_setting_file_reports();
