/*
 * Runs the preview program as a separate process on a small made-up data folder, then checks its
 * exit status, its messages and the pixels of the PNG files it writes. Each test fills in or
 * spoils the data folder first, calls run_preview, and reads any picture back with
 * read_indexed_png. The statuses expected are 0 for success, 2 for bad arguments (with the usage
 * text) and 1 for data or output that cannot be used.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/cube_fixture.h"
#include "shapes/object_types.h"
#include "support/png_reader.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string output;  // standard output and standard error together
};

// The arguments go to the shell as they are, so spaces separate them and nothing is quoted. popen
// in "r" mode catches standard output alone, hence the 2>&1 that adds the error messages.
ToolRun run_preview(const std::string& arguments) {
  const std::string command =
      std::string(ARKENTA_PREVIEW_EXE) + " " + arguments + " 2>&1";
  // -1 is no exit status a program can give, so a run that never started fails every status check.
  ToolRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  size_t n;
  // The pipe is read to its end before pclose, because a program still writing would otherwise
  // lose its reader. The buffer has no closing zero, so exactly n bytes are appended.
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    run.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code itself. A program ended by a signal has no
  // exit code and is reported as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<Rgb> palette;
  // Pixels are stored row by row: in a picture 640 wide, (300, 8) is index 8 * 640 + 300 = 5420.
  // Nothing checks the range, so callers make sure of the size first.
  uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

// The colour indices and palette of an indexed PNG; empty when it is none.
Picture read_indexed_png(const fs::path& path) {
  PngImage image;
  std::string error;
  if (!read_png(path, &image, &error) || !image.indexed) return {};
  return {image.width, image.height, image.indices, image.palette};
}

// The cube's data folder, with the other object files present but empty.
class PreviewTool : public ::testing::Test {
 protected:
  // The order matters: the loop empties every object file, so the cube must be written after it.
  // Only type 1 then has any content, which is why the runs that should succeed ask for --type 1.
  void SetUp() override {
    for (const ObjectTypeInfo& info : object_types)
      data_.write(info.file_name, {});
    data_.write(object_types[1].file_name, cube_fixture::cube_object_file());
    data_.write(SHAPES_FILE_NAME, cube_fixture::cube_shapes_file(true));
  }
  std::string data_arg() const { return "--data " + data_.path().string(); }

  // GoogleTest builds a new fixture for each test, so a test may remove or overwrite data files
  // without disturbing the others.
  TempFolder data_{"preview-data"};
  TempFolder out_{"preview-out"};
};

TEST_F(PreviewTool, WritesTheQuizScreenOfAQuestion) {
  const fs::path png = out_.path() / "q.png";
  const ToolRun run = run_preview(data_arg() +
                                  " --type 1 --level 0 --question 3 "
                                  "--order 3 -o " +
                                  png.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const Picture p = read_indexed_png(png);
  // These stop the test on a wrong size, since an unreadable PNG comes back as an empty picture
  // and at() would read outside it.
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 350);
  ASSERT_GE(p.palette.size(), 2u);
  // Start-up's palette: colour 0 shows blue, colour 1 black.
  EXPECT_EQ(p.palette[0].b, 0xAA);
  EXPECT_EQ(p.palette[0].r, 0);
  EXPECT_EQ(p.palette[1].b, 0);

  EXPECT_EQ(p.at(300, 8), 8);    // menu bar
  EXPECT_EQ(p.at(300, 17), 1);   // the line under it
  EXPECT_EQ(p.at(499, 200), 1);  // separator
  EXPECT_EQ(p.at(10, 340), 0);   // net area background
  EXPECT_EQ(p.at(199, 155), 4);  // the net's middle face, colouring 0
  EXPECT_EQ(p.at(505, 25), 8);   // candidate area
  EXPECT_EQ(p.at(505, 135), 7);  // highlight bar on the middle slot
  EXPECT_EQ(p.at(505, 245), 8);
  // Order 3 shows colourings 2, 0, 1: the top solid has a patched front,
  // the middle one a red front, the bottom one a yellow front.
  auto front_colours = [&](int slot) {
    // Notes which colours occur in a 20 x 20 square on the front of one solid. The slots are 105
    // rows apart, so slot 1 is sampled at rows 175 to 194 and columns 560 to 579.
    std::vector<uint8_t> seen(16, 0);
    for (int y = 105 * slot + 70; y < 105 * slot + 90; ++y) {
      for (int x = 560; x < 580; ++x) seen[p.at(x, y)] = 1;
    }
    return seen;
  };
  EXPECT_TRUE(front_colours(1)[4]);
  EXPECT_TRUE(front_colours(2)[14]);
  // Either patch colour is enough for the patched front, and neither of the plain fronts' colours
  // may appear, so a solid in the wrong slot is noticed.
  EXPECT_TRUE(front_colours(0)[2] || front_colours(0)[7]);
  EXPECT_FALSE(front_colours(0)[4] || front_colours(0)[14]);
}

TEST_F(PreviewTool, FramesTurnOnlyTheCandidates) {
  const fs::path first = out_.path() / "f0.png";
  const fs::path later = out_.path() / "f9.png";
  ASSERT_EQ(run_preview(data_arg() + " --type 1 --level 0 --question 3 -o " +
                        first.string())
                .status,
            0);
  ASSERT_EQ(run_preview(data_arg() +
                        " --type 1 --level 0 --question 3 "
                        "--frames 9 -o " +
                        later.string())
                .status,
            0);
  const Picture a = read_indexed_png(first);
  const Picture b = read_indexed_png(later);
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  // Column 500 divides the picture, with the separator at 499 counted on the net's side. The net
  // must match exactly, while more than 100 changed pixels are asked of the candidates so that a
  // few stray ones do not pass for a turn.
  int net_differences = 0, candidate_differences = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      (x < 500 ? net_differences : candidate_differences) += 1;
    }
  }
  EXPECT_EQ(net_differences, 0);
  EXPECT_GT(candidate_differences, 100);
}

TEST_F(PreviewTool, SheetWritesEveryQuestionOfTheLevel) {
  // The test does not create this folder; the run has to.
  const fs::path sheet = out_.path() / "sheet";
  const ToolRun run =
      run_preview(data_arg() + " --type 1 --level 0 --sheet " + sheet.string());
  ASSERT_EQ(run.status, 0) << run.output;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(sheet)) {
    (void)entry;
    ++files;
  }
  // Every entry is counted, whatever its name, so an extra file fails as surely as a missing one.
  EXPECT_EQ(files, QUESTIONS_PER_LEVEL);
  const Picture q3 = read_indexed_png(sheet / "type1-level0-question03.png");
  const Picture single = [&] {
    const fs::path png = out_.path() / "single.png";
    run_preview(data_arg() + " --type 1 --level 0 --question 3 -o " +
                png.string());
    return read_indexed_png(png);
  }();
  EXPECT_EQ(q3.pixels, single.pixels);
  // Two failed reads would both be empty and compare equal, so the equality above proves something
  // only together with this.
  EXPECT_FALSE(q3.pixels.empty());
}

TEST_F(PreviewTool, RefusesBadArgumentsAndMissingData) {
  const std::string out = " -o " + (out_.path() / "x.png").string();
  // Complete except for an output, so that a case built on it has just the one fault it adds.
  const std::string good = data_arg() + " --type 1 --level 0 --question 3";
  struct Case {
    std::string arguments;
    const char* says;
  };
  // The numbers lie just outside their ranges: question 50 when fifty are counted from 0, and
  // order 6 when three solids can be arranged in 3 * 2 * 1 = 6 ways, 0 to 5. The value x1 is
  // refused for not being a number.
  const Case cases[] = {
      {"", "--data DIR is required"},
      {data_arg() + " --level 0 --question 3" + out, "--type T is required"},
      {data_arg() + " --type 5 --level 0 --question 3" + out, "--type takes"},
      {data_arg() + " --type 1 --level 3 --question 3" + out, "--level takes"},
      {data_arg() + " --type 1 --level 0 --question 50" + out,
       "--question takes"},
      {data_arg() + " --type x1 --level 0 --question 3" + out, "--type takes"},
      {good + " --order 6" + out, "--order takes"},
      {good + " --frames -1" + out, "--frames takes"},
      {good, "-o OUT.png or --sheet OUTDIR is required"},
      {good + out + " --sheet " + out_.path().string(), "not both"},
      {data_arg() + " --type 1 --level 0" + out, "--question Q is required"},
      {good + " --colour 3" + out, "unknown option --colour"},
      {good + out + " --order", "missing value after --order"},
  };
  for (const Case& c : cases) {
    const ToolRun run = run_preview(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n"
                                                          << run.output;
    EXPECT_NE(run.output.find("usage: arkenta-preview"), std::string::npos);
  }
  // Checked once after the loop, as the cases with -o all name this same file: none of the refused
  // runs may have written it.
  EXPECT_FALSE(fs::exists(out_.path() / "x.png"));

  // From here on the arguments are right and only the data is at fault, so the status changes from
  // 2 to 1.
  data_.remove(SHAPES_FILE_NAME);
  ToolRun run = run_preview(good + out);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("akshapes.dat missing"), std::string::npos)
      << run.output;
  run = run_preview(
      "--data /nonexistent/arkenta --type 1 --level 0 "
      "--question 3" +
      out);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("cannot enter the data folder"), std::string::npos);
}

TEST_F(PreviewTool, AnUnwritableOutputIsNamedOnce) {
  const std::string path = "/nonexistent/arkenta/x.png";
  const ToolRun run =
      run_preview(data_arg() + " --type 1 --level 0 --question 3 -o " + path);
  EXPECT_EQ(run.status, 1);
  const size_t first = run.output.find(path);
  ASSERT_NE(first, std::string::npos) << run.output;
  // The search starts again one character after the first match, so a message that has the path
  // put in front of it twice is caught.
  EXPECT_EQ(run.output.find(path, first + 1), std::string::npos) << run.output;
}

TEST_F(PreviewTool, ShortObjectFileIsReportedByName) {
  // Replaces the cube with three bytes: the file is there and can be opened, but ends too early.
  // The message must name this file, not just say that loading failed.
  data_.write(object_types[1].file_name, {1, 2, 3});
  const ToolRun run = run_preview(data_arg() +
                                  " --type 1 --level 0 --question 3 "
                                  "-o " +
                                  (out_.path() / "x.png").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("akobj06.dat is incomplete"), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace arkenta
