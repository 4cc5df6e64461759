// The museum's spacecraft: what each exhibit says about its craft, with the published summary every
// figure comes from, and the model each craft is drawn from.
#pragma once

#include <string>
#include <vector>

#include "art/Model3d.h"

namespace mkmedia::museum {

// One statement with figures in it and where the figures are published.
struct Fact {
  const char* text;
  const char* source;
};

struct Instrument {
  const char* name;     // page title, upper case
  const char* purpose;  // what it measured
};

// Model part ids: the hot areas of the part pictures. Instruments are areas 4, 5, 6 of part 2.
inline constexpr uint8_t kBodyPart = 1, kInstrumentPart = 2, kThirdPart = 3, kFirstInstrument = 4;

struct Craft {
  int exhibit;
  const char* title;  // as the pages name it
  const char* folder;
  Fact launch;
  std::vector<Fact> figures;     // mass, power, size
  std::vector<Fact> encounters;  // dates at the target
  std::vector<Fact> results;
  std::vector<Instrument> instruments;  // two or three
  const char* parts[3];                 // part titles: the craft, its instruments, the third part
  const char* thirdPartText;            // what the third part is for
  // The close view's second series: captions of its steps (empty: cycle only).
  std::vector<const char*> steps;
  bool deploySteps = false;  // the steps unfold the craft rather than light its instruments
};

const std::vector<Craft>& Crafts();
// Pioneer Venus's second close view: the multiprobe.
const Craft& Multiprobe();

// The craft's model; deploy 0 is folded for launch, 1 fully deployed.
model3d::Model ModelOf(int exhibit, double deploy = 1.0, bool multiprobe = false);

}  // namespace mkmedia::museum
