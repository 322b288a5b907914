#pragma once
// The folder File > Open and Save As begin in.

#include <string>

// The folder of the document open now, else of the last one in the
// recent-file list; empty (the working folder) when neither has one.
std::string document_dialog_folder();
// The folder with the name after it, for a file dialog's initial name; the
// name alone without a folder.
std::string in_document_folder(const std::string& name);
