// sites: a site name list, one name a line in list order, with its record from the matching info file.
#include <cstdio>
#include <string>

#include "commands.h"
#include "rooms/library/maps/SiteInfoFile.h"
#include "rooms/library/maps/SiteNameList.h"

namespace media_tool {

int Sites(Args args) {
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "usage: astravel-media sites LIST [INFO]\n");
    return 2;
  }
  if (!Readable("sites", args[0]) || (args.size() == 2 && !Readable("sites", args[1]))) return 1;
  SiteNameList list;
  if (!list.OpenFile(args[0])) {
    std::fprintf(stderr, "sites: %s is not a name list the program opens\n", args[0]);
    return 1;
  }
  SiteInfoFile info;
  if (args.size() == 2 && !info.OpenFile(args[1])) {
    std::fprintf(stderr, "sites: %s is not an info file the program opens\n", args[1]);
    return 1;
  }
  std::printf("%s: %d names, %d pages of %d, %d-byte entries, page buffer %d bytes\n", args[0], list.Count(),
              list.Pages(), list.NamesPerPage(), list.EntrySize(), list.PageBufferSize());
  if (info.IsOpen())
    std::printf("%s: %s layout, %d records%s\n", args[1], info.IsEarth() ? "Earth" : "crater", info.Count(),
                info.Count() == list.Count() ? "" : " (not one a name)");
  char name[256];
  for (int32_t i = 0; i < list.Count(); ++i) {
    list.Text(i, name, sizeof name);
    std::printf("%6d  %s", i, name);
    std::string where, a, b;
    if (info.IsOpen() && info.IsEarth() && info.EarthTexts(i, where, a, b))
      std::printf("  | %s | %s%s%s", where.c_str(), a.c_str(), b.empty() ? "" : " | ", b.c_str());
    else if (info.IsOpen() && info.CraterTexts(i, where, a))
      std::printf("  | %s%s%s", where.c_str(), a.empty() ? "" : " | ", a.c_str());
    std::printf("\n");
  }
  return 0;
}

}  // namespace media_tool
