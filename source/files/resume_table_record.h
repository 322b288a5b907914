#pragma once
// Record 75: the tile states of an interrupted rendering and the pass they
// belong to. Binary form only.

#include <cstdint>

class chunk_reader;
class figure_class;
class stream_class;

inline constexpr int16_t record_resume_table = 75;

// Nothing in text form or when there are no tiles.
void write_resume_table(stream_class& stream, const figure_class& figure, int32_t options);
// Entered after the begin chunk. A table that does not fit its pass is dropped.
void read_resume_table(chunk_reader& reader, figure_class& figure);
