// The sorted site names of one body, read a page at a time from its name list ("LSTSTR"). Only one
// list is open in the whole program: opening one closes the other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "base/Memory.h"
#include "view/controls/ListBox.h"

class SiteNameList : public ListSource {
 public:
  SiteNameList() = default;
  ~SiteNameList() override;
  SiteNameList(const SiteNameList&) = delete;
  SiteNameList& operator=(const SiteNameList&) = delete;

  // The media path of a body's name list: 1, 3 and 9 their own, every other body the Earth's.
  static const char* PathFor(int32_t body);
  // The list open in the program, or null.
  static SiteNameList* Current();

  void SetBody(int32_t body) { body_ = body; }
  // Opens the body's list (through the media resolver).
  bool Open() override;
  // Opens a file directly; false, and closed, unless the file is consistent.
  bool OpenFile(const std::filesystem::path& file);
  void Close() override;
  bool IsOpen() const { return file_.IsOpen(); }
  int32_t Count() const override { return IsOpen() ? count_ : 0; }
  // The header's layout (for the media inspector).
  int32_t Pages() const { return pages_; }
  int32_t NamesPerPage() const { return per_page_; }
  int32_t EntrySize() const { return entry_size_; }
  int32_t PageBufferSize() const { return buffer_size_; }
  // The index-th name; the decimal index when closed or past the end; empty when its page cannot be
  // read or the name leaves its page.
  void Text(int32_t index, char* buffer, int32_t size) override;
  // The index of the best match for a key typed by the user; 0 for an empty key or a closed list.
  int32_t Search(std::string_view key);
  // Counted-string form of the same.
  int32_t SearchCounted(const uint8_t* key);

 private:
  const uint8_t* Page(int32_t page);
  // Name `entry` of a loaded page; empty when it leaves the page.
  std::string_view NameOnPage(const uint8_t* page, int32_t page_index, int32_t entry) const;
  std::string_view Greatest(int32_t page) const;
  int32_t NamesOnPage(int32_t page) const;
  uint32_t PageStart(int32_t page) const;
  uint32_t PageEnd(int32_t page) const;

  int32_t body_ = 2;
  base::ScopedFile file_;
  base::MemBlock block_;  // the header, then one page buffer, or two with two pages or more
  int32_t count_ = 0, pages_ = 0, per_page_ = 0, entry_size_ = 0, buffer_size_ = 0, header_size_ = 0;
  int32_t held_[2] = {-1, -1};
  int32_t last_filled_ = 0;
  std::vector<uint32_t> greatest_;  // where each page's greatest name sits in the header
};
