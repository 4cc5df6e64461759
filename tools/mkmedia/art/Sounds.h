// Synthesised sounds and spoken lines.
#pragma once

#include <string>
#include <vector>

#include "writers/Wave.h"

namespace mkmedia {

// Spoken text through espeak-ng when it is installed; false when it is not (or fails).
bool Speak(const std::string& text, const std::string& voice, Sound& out);
bool HaveSpeech();
// A recognisable tone pattern standing in for speech: one chirp per word.
Sound ToneWords(const std::string& text, int rate = 22050);

// Effects and loops, mono 22050 Hz unless said otherwise.
Sound Chime(double seconds, double baseHz);           // soft two-note chime
Sound Whoosh(double seconds);                         // filtered noise sweep (slides)
Sound Ambient(double seconds);                        // low hum with slow shimmer, loops cleanly
Sound Announcement(double seconds);                   // three rising beeps
Sound Music(double seconds, int channels, int seed);  // pad chords and a bell line
Sound Fanfare(double seconds);                        // logo sting
// Sounds mixed: b added to a at an offset in seconds, both at a's rate and channels (mono b).
void MixInto(Sound& a, const Sound& b, double at, double gain);
void Normalise(Sound& s, double peak);
// Silence on both ends for speech lines.
void Pad(Sound& s, double before, double after);

}  // namespace mkmedia
