#pragma once
// Lists of formats with global-memory blocks, as data objects and sources keep them.

#include <utility>
#include <vector>

#include "compat/global_memory.h"
#include "compat/win_types.h"

using global_block_list = std::vector<std::pair<UINT, HGLOBAL>>;

// A copy of a block; null for null or when memory runs out.
HGLOBAL copy_global_block(HGLOBAL block);
// A format's data is a global block, except CF_BITMAP's, a bitmap handle
// (TYMED_GDI): copied as a new bitmap and freed with DeleteObject, and
// CF_ENHMETAFILE's, a metafile handle (TYMED_ENHMF): copied with
// CopyEnhMetaFileA and freed with DeleteEnhMetaFile.
HGLOBAL copy_format_data(UINT format, HGLOBAL data);
void free_format_data(UINT format, HGLOBAL data);
// The list owns the block from now on; a format given twice keeps the newer block.
void keep_global_block(global_block_list& list, UINT format, HGLOBAL block);
void free_global_blocks(global_block_list& list);
