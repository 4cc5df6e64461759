#include "rooms/library/maps/SiteNameList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "content/MediaHooks.h"
#include "rooms/library/maps/Bytes.h"
#include "rooms/library/maps/NameCompare.h"

namespace {

constexpr int32_t kFixedHeader = 20;
SiteNameList* g_open = nullptr;

}  // namespace

SiteNameList::~SiteNameList() { Close(); }

const char* SiteNameList::PathFor(int32_t body) {
  switch (body) {
    case 1:
      return ":MEDIA:RMAPS:VNCRLIST.DAT";
    case 3:
      return ":MEDIA:RMAPS:MSCRLIST.DAT";
    case 9:
      return ":MEDIA:RMAPS:MNCRLIST.DAT";
    default:
      return ":MEDIA:RMAPS:citylist.dat";
  }
}

SiteNameList* SiteNameList::Current() { return g_open; }

bool SiteNameList::Open() {
  std::filesystem::path file;
  if (!content::ResolveMedia(PathFor(body_), file)) {
    Close();
    return false;
  }
  return OpenFile(file);
}

void SiteNameList::Close() {
  file_.Reset();
  block_.Reset();
  greatest_.clear();
  count_ = pages_ = per_page_ = entry_size_ = buffer_size_ = header_size_ = 0;
  held_[0] = held_[1] = -1;
  last_filled_ = 0;
  if (g_open == this) g_open = nullptr;
}

bool SiteNameList::OpenFile(const std::filesystem::path& path) {
  Close();
  if (g_open) g_open->Close();
  base::ScopedFile file(base::FileOpen(path, base::kFileRead));
  if (!file.IsOpen()) return false;
  int64_t size = base::FileSize(file.Get());
  uint8_t fixed[kFixedHeader];
  if (size < kFixedHeader || base::FileRead(file.Get(), kFixedHeader, fixed) != kFixedHeader) return false;
  if (std::memcmp(fixed, "LSTSTR", 6) != 0) return false;
  uint32_t count = maps::Be32(fixed + 6);
  int32_t pages = maps::Be16(fixed + 10), per_page = maps::Be16(fixed + 12), entry = maps::Be16(fixed + 14);
  int32_t buffer = maps::Be16(fixed + 16), header = maps::Be16(fixed + 18);
  if (per_page < 1 || (entry != 2 && entry != 6)) return false;
  if (count > INT32_MAX || (uint64_t{count} + per_page - 1) / per_page != static_cast<uint64_t>(pages)) return false;
  if (header < kFixedHeader + 4 * pages || header > size) return false;

  base::MemBlock block = base::MemBlock::Alloc(static_cast<size_t>(header) + buffer * (pages >= 2 ? 2 : 1));
  if (!block) return false;
  uint8_t* h = block.Data();
  std::memcpy(h, fixed, kFixedHeader);
  int32_t rest = header - kFixedHeader;
  if (rest > 0 && base::FileRead(file.Get(), rest, h + kFixedHeader) != rest) return false;

  // Page ends rise within the file and no page outgrows the buffer.
  uint32_t start = static_cast<uint32_t>(header);
  for (int32_t p = 0; p < pages; ++p) {
    uint32_t end = maps::Be32(h + kFixedHeader + 4 * p);
    if (end <= start || end > static_cast<uint64_t>(size) || end - start > static_cast<uint32_t>(buffer)) return false;
    start = end;
  }
  // The greatest names, counted strings, all inside the header.
  std::vector<uint32_t> greatest;
  uint32_t at = static_cast<uint32_t>(kFixedHeader + 4 * pages);
  for (int32_t p = 0; p < pages; ++p) {
    if (at >= static_cast<uint32_t>(header) || at + 1 + h[at] > static_cast<uint32_t>(header)) return false;
    greatest.push_back(at);
    at += 1 + h[at];
  }

  file_ = std::move(file);
  block_ = std::move(block);
  greatest_ = std::move(greatest);
  count_ = static_cast<int32_t>(count);
  pages_ = pages;
  per_page_ = per_page;
  entry_size_ = entry;
  buffer_size_ = buffer;
  header_size_ = header;
  g_open = this;
  if (pages_ > 0 && !Page(0)) {
    Close();
    return false;
  }
  return true;
}

uint32_t SiteNameList::PageStart(int32_t page) const {
  return page == 0 ? static_cast<uint32_t>(header_size_) : PageEnd(page - 1);
}

uint32_t SiteNameList::PageEnd(int32_t page) const { return maps::Be32(block_.Data() + kFixedHeader + 4 * page); }

int32_t SiteNameList::NamesOnPage(int32_t page) const {
  return page == pages_ - 1 ? count_ - page * per_page_ : per_page_;
}

std::string_view SiteNameList::Greatest(int32_t page) const {
  const uint8_t* s = block_.Data() + greatest_[static_cast<size_t>(page)];
  return {reinterpret_cast<const char*>(s + 1), s[0]};
}

const uint8_t* SiteNameList::Page(int32_t page) {
  if (!IsOpen() || page < 0 || page >= pages_) return nullptr;
  uint8_t* buffers = block_.Data() + header_size_;
  for (int b = 0; b < 2; ++b)
    if (held_[b] == page) return buffers + b * buffer_size_;
  // The buffer not filled last takes the page; a single page has one buffer.
  int b = pages_ >= 2 && held_[last_filled_] != -1 ? 1 - last_filled_ : 0;
  held_[b] = -1;
  uint32_t start = PageStart(page);
  int32_t length = static_cast<int32_t>(PageEnd(page) - start);
  uint8_t* into = buffers + b * buffer_size_;
  if (base::FileSeek(file_.Get(), base::kSeekStart, start) != start ||
      base::FileRead(file_.Get(), length, into) != length)
    return nullptr;
  held_[b] = page;
  last_filled_ = b;
  return into;
}

std::string_view SiteNameList::NameOnPage(const uint8_t* page, int32_t page_index, int32_t entry) const {
  uint32_t length = PageEnd(page_index) - PageStart(page_index);
  uint32_t at = static_cast<uint32_t>(entry) * static_cast<uint32_t>(entry_size_);
  if (at + 2 > length) return {};
  uint32_t name = maps::Be16(page + at);
  if (name >= length || name + 1 + page[name] > length) return {};
  return {reinterpret_cast<const char*>(page + name + 1), page[name]};
}

void SiteNameList::Text(int32_t index, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  buffer[0] = 0;
  if (!IsOpen() || index < 0 || index >= count_) {
    std::snprintf(buffer, static_cast<size_t>(size), "%ld", static_cast<long>(index));
    return;
  }
  int32_t page = index / per_page_;
  const uint8_t* p = Page(page);
  if (!p) return;
  std::string_view name = NameOnPage(p, page, index % per_page_);
  size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  if (n > 0) std::memcpy(buffer, name.data(), n);
  buffer[n] = 0;
}

int32_t SiteNameList::SearchCounted(const uint8_t* key) {
  if (!key) return 0;
  return Search({reinterpret_cast<const char*>(key + 1), key[0]});
}

int32_t SiteNameList::Search(std::string_view key) {
  if (key.empty() || !IsOpen() || pages_ == 0) return 0;
  key = key.substr(0, 255);
  int32_t page = 0;
  while (page < pages_ && maps::CompareNames(Greatest(page), key) < 0) ++page;
  if (page == pages_) return count_ - 1;
  const uint8_t* p = Page(page);
  if (!p) return page * per_page_;
  auto name = [&](int32_t i) { return NameOnPage(p, page, i); };
  int32_t lo = 0, hi = NamesOnPage(page) - 1;
  for (;;) {
    int32_t mid = (lo + hi) / 2;
    int c = maps::CompareNames(key, name(mid));
    if (mid == lo) break;
    if (c > 0) lo = mid;
    else hi = mid;
  }
  int32_t found;
  int c = maps::CompareNames(key, name(lo));
  if (c < 0) found = lo - 1;
  else if (c == 0) found = lo;
  else found = maps::CommonPrefix(key, name(hi)) > maps::CommonPrefix(key, name(lo)) ? hi : lo;
  // Below the page's first name: that name or the previous page's last, whichever shares more.
  if (found == -1 && page > 0 && maps::CommonPrefix(key, name(0)) > maps::CommonPrefix(key, Greatest(page - 1)))
    found = 0;
  return std::max(0, page * per_page_ + found);
}
