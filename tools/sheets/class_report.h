// The class report: a teacher's view of several players' records of
// results, as a PDF on landscape paper.
#pragma once

#include <string>
#include <vector>

#include "class_records.h"
#include "sheet_layout.h"

namespace arkenta::sheets {

// The report's contents beyond the players: the files left out (name and
// reason) and where the data files are for drawing the nets of missed
// questions ("" to search as the program does; needed only when a record
// holds single answers).
struct ClassReport {
  std::vector<PlayerRecord> players;
  std::vector<std::string> left_out;  // "name: why"
  std::string data_dir;
  Paper paper = PAPERS[0];  // upright; the report turns it
};

bool write_class_report(const std::string& path, const ClassReport& report,
                        std::string* error);

// --report: reads the files, names each one that cannot be read on stderr
// and leaves it out, and writes the report of the rest. The exit status: 0
// when the report was written, 1 when nothing could be read or the report
// could not be written.
int make_class_report(const std::vector<std::string>& files,
                      const std::string& data_dir, const Paper& paper,
                      const std::string& output);

}  // namespace arkenta::sheets
