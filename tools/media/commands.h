// Subcommands of astravel-media. Each takes the arguments after its name and returns the exit status.
#pragma once

#include <span>

namespace media_tool {

using Args = std::span<char* const>;

// False, with "COMMAND: cannot open PATH: reason" on standard error, when the file cannot be read; a
// file that opens but is not of the command's kind gets its own message from the command.
bool Readable(const char* command, const char* path);

int Pict2Png(Args args);
int PictInfo(Args args);
int MovInfo(Args args);
int MovFrame(Args args);
int Wav2Raw(Args args);
int Script(Args args);
int LabList(Args args);
int Sites(Args args);
int MpdInfo(Args args);
int Mpd2Png(Args args);
int Globe2Png(Args args);
int Disc2Png(Args args);
int Pano(Args args);

}  // namespace media_tool
