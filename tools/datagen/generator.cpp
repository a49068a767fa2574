#include "generator.h"

#include "question_bank.h"
#include "type_analysis.h"

namespace arkenta::datagen {

GeneratedData generate_data() {
  GeneratedData data;
  std::vector<TypeAnalysis> analyses;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    data.plans[type] = choose_net(type);
    data.objects[type] = build_object_data(data.plans[type]);
    analyses.push_back(analyse_type(data.objects[type]));
  }
  build_question_bank(analyses, &data.shapes);
  return data;
}

bool write_data_files(const GeneratedData& data, const std::string& dir,
                      std::string* error) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type)
    if (!write_file(dir + "/" + SOLID_RECORDS[type].file_name,
                    object_file_bytes(data.objects[type]), error))
      return false;
  return write_file(dir + "/" + SHAPES_FILE_NAME,
                    shapes_file_bytes(data.shapes), error);
}

}  // namespace arkenta::datagen
