/*
 * Takes each solid from a chosen net to folded coordinates to an analysis, and builds its
 * colourings and questions from that analysis. The offered solids share one shapes file, while
 * each extra solid gets a bank of its own. Writing is a separate pass over the finished data.
 */
#include "generator.h"

#include "question_bank.h"
#include "type_analysis.h"

namespace arkenta::datagen {

// Exceptions from choose_net or the bank builders pass straight through, so a caller never gets
// partly filled data.
GeneratedData generate_data() {
  GeneratedData data;
  std::vector<TypeAnalysis> analyses;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    data.plans[type] = choose_net(type);
    data.objects[type] = build_object_data(data.plans[type]);
    analyses.push_back(analyse_type(data.objects[type]));
  }
  build_question_bank(analyses, &data.shapes);
  data.extra_banks.resize(EXTRA_SOLID_COUNT);
  for (int i = 0; i < EXTRA_SOLID_COUNT; ++i) {
    // Extra solids follow the offered ones in the record table, so i = 0 is record
    // OFFERED_SOLID_COUNT.
    const int type = OFFERED_SOLID_COUNT + i;
    data.extra_objects.push_back(build_object_data(choose_net(type)));
    build_solid_bank(analyse_type(data.extra_objects.back()),
                     &data.extra_banks[i]);
  }
  return data;
}

// Stops at the first failed write and leaves the files already written in dir.
bool write_data_files(const GeneratedData& data, const std::string& dir,
                      std::string* error) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type)
    if (!write_file(dir + "/" + SOLID_RECORDS[type].file_name,
                    object_file_bytes(data.objects[type]), error))
      return false;
  // extra_objects and extra_banks run in parallel: entry i of both belongs to the same solid.
  for (size_t i = 0; i < data.extra_objects.size(); ++i) {
    const int type = data.extra_objects[i].type;
    if (!write_file(dir + "/" + SOLID_RECORDS[type].file_name,
                    object_file_bytes(data.extra_objects[i]), error) ||
        !write_file(dir + "/" + bank_file_name(type),
                    bank_file_bytes(type, data.extra_banks[i]), error))
      return false;
  }
  return write_file(dir + "/" + SHAPES_FILE_NAME,
                    shapes_file_bytes(data.shapes), error);
}

}  // namespace arkenta::datagen
