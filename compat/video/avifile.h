#pragma once
// The part of the AVIFile interface that movie pictures use, over
// libavformat, libavcodec and libswscale: the first video stream of a file,
// its format, length and handler, and decoded frames as packed 32-bit DIBs.
// Failures answer an error code (below 0) or null, never throw.

#include <cstdint>

#include "compat/gdi/gdi_types.h"
#include "compat/guid.h"
#include "compat/win_types.h"

struct avi_stream;
struct avi_frame_reader;
using PAVISTREAM = avi_stream*;
using PGETFRAME = avi_frame_reader*;

constexpr DWORD mmio_fourcc(char a, char b, char c, char d)
{
    return DWORD(uint8_t(a)) | DWORD(uint8_t(b)) << 8 | DWORD(uint8_t(c)) << 16 | DWORD(uint8_t(d)) << 24;
}
constexpr DWORD streamtypeVIDEO = mmio_fourcc('v', 'i', 'd', 's');
constexpr HRESULT AVIERR_OK = 0;
constexpr HRESULT AVIERR_FILEOPEN = -2147205005;
constexpr HRESULT AVIERR_NODATA = -2147204999;
constexpr UINT OF_READ = 0;

struct AVISTREAMINFOA {
    DWORD fccType;
    DWORD fccHandler;  // 'DIB ' for uncompressed pictures
    DWORD dwLength;    // frames
};

void AVIFileInit();
void AVIFileExit();
// The stream of the type with the index among the file's streams of that type.
HRESULT AVIStreamOpenFromFile(PAVISTREAM* stream, const char* file, DWORD type, LONG index, UINT mode,
                              void* handler);
uint32_t AVIStreamRelease(PAVISTREAM stream);
// The picture format (a BITMAPINFOHEADER), at most *size bytes; *size the bytes written.
HRESULT AVIStreamReadFormat(PAVISTREAM stream, LONG position, void* format, LONG* size);
LONG AVIStreamLength(PAVISTREAM stream);
HRESULT AVIStreamInfoA(PAVISTREAM stream, AVISTREAMINFOA* info, LONG size);
// A frame reader giving 32-bit bottom-up DIBs (the wanted format is not asked for).
PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, BITMAPINFOHEADER* wanted);
// Frame n as a packed DIB the reader owns until the next call; null on failure.
void* AVIStreamGetFrame(PGETFRAME reader, LONG position);
HRESULT AVIStreamGetFrameClose(PGETFRAME reader);
