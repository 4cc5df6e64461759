// script: the records of a script file as the program reads them, one line a record.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "commands.h"
#include "content/Charset.h"
#include "content/ScriptFile.h"

namespace media_tool {

int Script(Args args) {
  if (args.size() != 1) {
    fprintf(stderr, "usage: astravel-media script FILE\n");
    return 2;
  }
  if (!Readable("script", args[0])) return 1;
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    fprintf(stderr, "script: cannot read %s\n", args[0]);
    return 1;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  content::ScriptFile script;
  script.SetName(args[0]);
  if (!script.LoadBytes(bytes)) {
    fprintf(stderr, "script: %s is not a script file\n", args[0]);
    return 1;
  }
  // Fields past the last non-empty one are not shown; the reader answers "" for them anyway.
  constexpr int32_t kMaxFields = 64;
  printf("%d records\n", script.RecordCount());
  for (int32_t r = 0; r < script.RecordCount(); ++r) {
    int32_t last = -1;
    for (int32_t f = 0; f < kMaxFields; ++f)
      if (!script.GetField(r, f).empty()) last = f;
    printf("%d:", r);
    for (int32_t f = 0; f <= last; ++f)
      printf("%s%s", f ? " | " : " ", content::AnsiToUtf8(script.GetField(r, f)).c_str());
    printf("\n");
  }
  return 0;
}

}  // namespace media_tool
