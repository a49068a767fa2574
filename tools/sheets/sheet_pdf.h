// Drawing the sheets with cairo into a PDF file, written whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foldable_net.h"
#include "printed_views.h"
#include "sheet_layout.h"

namespace arkenta::sheets {

struct SheetRequest {
  int type = 0;
  int level = 0;
  std::vector<int> questions;  // bank indexes 0-49, in the sheet's order
  Paper paper = PAPERS[0];
  uint32_t seed = 0;
};

// Worksheet pages (the net and the candidates A, B, C of every question,
// front and back), and the answer key in a file of its own, key_path ("" for
// none), so that printing the sheet never hands the answers out. When the
// key cannot be saved, a sheet saved as a regular file is removed again:
// no sheet is left without the key that was asked for.
bool write_worksheet(const std::string& path, const std::string& key_path,
                     const SheetRequest& request, const SolidData& solid,
                     const PrintedViews& views, std::string* error);

// One net per page, the right answer's colouring of each question, with its
// glue tabs, fold lines and face numbers.
bool write_foldable(const std::string& path, const SheetRequest& request,
                    const SolidData& solid, const FoldableNet& net,
                    std::string* error);

// A sample of every kind of sheet, a page each: the first page of the
// worksheet, its answer key and the net of its first question to fold.
bool write_example(const std::string& path, const SheetRequest& request,
                   const SolidData& solid, const PrintedViews& views,
                   const FoldableNet& net, std::string* error);

// Bank indexes as a user names them, numbered from 1 with runs joined:
// {0, 1, 2, 3, 9} is "1-4,10".
std::string question_list_text(const std::vector<int>& questions);

}  // namespace arkenta::sheets
