#pragma once
// Forward declarations of the platform layer, for headers that only pass these around.

class resource_module;
class message_box_sink;
class headless_message_box_sink;
class CException;
class CMemoryException;
struct kernel_object;
struct window_handle;
class CWinThread;
class CMutex;
struct CRITICAL_SECTION;
struct GUID;
struct shown_message_box;
struct beep_record;
class CFile;
class CFileException;
class CFileDialog;
class CWinApp;
struct registry_key;
struct folder_search;
struct file_dialog_request;
struct WIN32_FIND_DATAA;
struct SHELLEXECUTEINFOA;
