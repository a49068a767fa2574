// The built tool, its PDF files checked with poppler's tools: pages and paper
// size (pdfinfo), colours where the layout puts them (pdftoppm), the answer
// key (pdftotext), and the refusals of bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "class_report.h"
#include "printed_views.h"
#include "quiz/quiz_controller.h"
#include "quiz/skill_ratings.h"
#include "rasch_fit.h"
#include "sheet_layout.h"
#include "sheets_fixture.h"
#include "support/temp_folder.h"

namespace arkenta::sheets {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

ToolRun run_command(const std::string& command) {
  ToolRun r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    r.output.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The tool in `environment` ("LANG=de_DE.UTF-8"); by default in none that
// names a language, so that it speaks English whatever the machine's is.
ToolRun sheets(const std::string& arguments,
               const std::string& environment = "") {
  return run_command("env -u LC_ALL -u LC_MESSAGES -u LANG " + environment +
                     " " + ARKENTA_SHEETS_EXE + " " + arguments);
}

class SheetsTool : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const {
    return (dir_ / name).string();
  }
  std::string data() const { return std::string("--data ") + ARKENTA_RUN_DIR; }
  TempFolder folder_{"sheets", TempFolder::Enter::NO};
  const fs::path& dir_ = folder_.path();
};

// pdfinfo's page count and page size in points.
struct Info {
  int pages = 0;
  double width = 0, height = 0;
};
Info pdf_info(const std::string& pdf) {
  const ToolRun r = run_command("pdfinfo '" + pdf + "'");
  Info info;
  const size_t pages = r.output.find("Pages:");
  if (pages != std::string::npos)
    std::sscanf(r.output.c_str() + pages, "Pages: %d", &info.pages);
  const size_t size = r.output.find("Page size:");
  if (size != std::string::npos)
    std::sscanf(r.output.c_str() + size, "Page size: %lf x %lf", &info.width,
                &info.height);
  return info;
}

// One page rastered by pdftoppm, as RGB.
constexpr int DPI = 144;
struct Raster {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Rgb at_point(Vec2 p) const {  // p in PDF points
    const int x = static_cast<int>(p.x * DPI / 72),
              y = static_cast<int>(p.y * DPI / 72);
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};
Raster raster(const std::string& pdf, int page, const std::string& out) {
  run_command("pdftoppm -r " + std::to_string(DPI) + " -f " +
              std::to_string(page) + " -l " + std::to_string(page) +
              " -singlefile '" + pdf + "' '" + out + "'");
  Raster r;
  std::ifstream in(out + ".ppm", std::ios::binary);
  std::string magic;
  int depth = 0;
  in >> magic >> r.width >> r.height >> depth;
  in.get();
  if (magic != "P6" || depth != 255) return Raster{};
  r.rgb.resize(static_cast<size_t>(r.width) * r.height * 3);
  in.read(reinterpret_cast<char*>(r.rgb.data()),
          static_cast<std::streamsize>(r.rgb.size()));
  return r;
}

bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 &&
         std::abs(a.b - b.b) <= 6;
}

// The colour shows at p or within a few pixels of it: a face colour carries
// a texture of thin lines or dots, which may cover p itself.
bool shows(const Raster& page, Vec2 p, Rgb colour) {
  constexpr double REACH = 3.0 * 72 / DPI;
  for (double dy = -REACH; dy <= REACH + 1e-9; dy += 72.0 / DPI)
    for (double dx = -REACH; dx <= REACH + 1e-9; dx += 72.0 / DPI)
      if (near(page.at_point({p.x + dx, p.y + dy}), colour)) return true;
  return false;
}

Vec2 mean(const std::vector<Vec2>& points) {
  Vec2 c{};
  for (Vec2 p : points)
    c = {c.x + p.x / points.size(), c.y + p.y / points.size()};
  return c;
}

// Whether p lies inside (or on) the convex polygon, of either orientation.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
  const double orientation = polygon_area(polygon) > 0 ? 1 : -1;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    if (orientation * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) <
        -1e-9)
      return false;
  }
  return true;
}

// Points of a face on the page where its colours must show: the middle of
// its patch in the patch colour, or the middle of the face in its fill; and,
// next to a corner outside the patch, the fill.
struct Sample {
  Vec2 at;
  Rgb colour;
};
std::vector<Sample> face_samples(int type, int f, uint8_t code,
                                 const std::vector<Vec2>& points, int corners) {
  const FacePaint paint = face_paint(type, f, code);
  const std::vector<Vec2> face(points.begin(), points.begin() + corners);
  const Vec2 c = mean(face);
  if (paint.patch.size() < 3) return {{c, paint.fill}};
  std::vector<Vec2> patch;
  for (int k : paint.patch) patch.push_back(points[k]);
  std::vector<Sample> samples = {{mean(patch), paint.patch_colour}};
  for (int k = 0; k < corners; ++k) {
    const Vec2 p{face[k].x + 0.2 * (c.x - face[k].x),
                 face[k].y + 0.2 * (c.y - face[k].y)};
    if (!inside(patch, p)) samples.push_back({p, paint.fill});
  }
  return samples;
}

// The text of a PDF, its words separated by single blanks.
std::string text_of(const std::string& pdf) {
  std::istringstream words(
      run_command("pdftotext -layout '" + pdf + "' -").output);
  std::string text, word;
  while (words >> word) text += word + " ";
  return text;
}

// A worksheet's pages hold its questions only; the answer key is a file of
// its own (one page). By default a sheet is two pages of questions.
TEST_F(SheetsTool, PagesAndPaperSizes) {
  struct Case {
    std::string arguments;
    int pages;
    double width, height;
    bool key;
  };
  auto pages = [](int questions, const Paper& paper, int type = 1) {
    const int per_page = static_cast<int>(
        worksheet_layout(paper, generated_solid(type)).rows.size());
    return (questions + per_page - 1) / per_page;
  };
  const Case cases[] = {
      {"--type 1 --level 0", 2, 595.276, 841.89, true},
      {"--type 3 --level 2 --paper letter", 2, 612, 792, true},
      {"--type 1 --level 0 --questions 1-50", pages(50, PAPERS[0]), 595.276,
       841.89, true},
      {"--type 1 --level 0 --questions 1,6,8-10 --paper letter",
       pages(5, PAPERS[1]), 612, 792, true},
      {"--type 3 --level 0 --random 7", pages(7, PAPERS[0], 3), 595.276, 841.89,
       true},
      {"--type 4 --level 2 --questions 3 --foldable", 1, 595.276, 841.89,
       false},
      {"--type 3 --level 1 --questions 10-12 --foldable --paper letter", 3, 612,
       792, false},
  };
  for (const Case& c : cases) {
    const std::string pdf = path("sheet.pdf"), key = path("sheet-key.pdf");
    const ToolRun r =
        sheets(data() + " " + c.arguments + " --seed 1 -o " + pdf);
    ASSERT_EQ(r.status, 0) << c.arguments << ": " << r.output;
    const Info info = pdf_info(pdf);
    EXPECT_EQ(info.pages, c.pages) << c.arguments;
    EXPECT_NEAR(info.width, c.width, 0.01) << c.arguments;
    EXPECT_NEAR(info.height, c.height, 0.01) << c.arguments;
    EXPECT_EQ(text_of(pdf).find("Answer key"), std::string::npos)
        << c.arguments;
    EXPECT_EQ(fs::exists(key), c.key) << c.arguments;
    if (c.key) {
      const Info key_info = pdf_info(key);
      EXPECT_EQ(key_info.pages, 1) << c.arguments;
      EXPECT_NEAR(key_info.width, c.width, 0.01) << c.arguments;
      EXPECT_NE(text_of(key).find("Answer key"), std::string::npos);
    }
    fs::remove(key);
  }
}

// Every question of every level of every solid makes a worksheet.
TEST_F(SheetsTool, PrintsTheWholeBank) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type)
    for (int level = 0; level < LEVEL_COUNT; ++level) {
      const ToolRun r =
          sheets(data() + " --type " + std::to_string(type) + " --level " +
                 std::to_string(level) + " --questions 1-50 --no-key -o " +
                 path("bank.pdf"));
      EXPECT_EQ(r.status, 0) << type << "/" << level << ": " << r.output;
    }
}

// The answer key: beside the sheet by default, where --key names, or none;
// and questions drawn at random from the level, or from a list, the same
// ones for the same seed.
TEST_F(SheetsTool, AnswerKeyApartAndQuestionsDrawnAtRandom) {
  auto listed = [](const std::string& key) {
    // The key's lines "1. B question 17, Easy": the bank's numbers.
    std::vector<int> numbers;
    const std::string text = text_of(key);
    for (size_t at = text.find("question "); at != std::string::npos;
         at = text.find("question ", at + 1))
      numbers.push_back(std::atoi(text.c_str() + at + 9));
    return numbers;
  };
  const std::string good = data() + " --type hexahedron --level easy ";
  // --key and --no-key.
  ASSERT_EQ(sheets(good + "--questions 1-3 --key " + path("answers.pdf") +
                   " -o " + path("a.pdf"))
                .status,
            0);
  EXPECT_EQ(listed(path("answers.pdf")), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(fs::exists(path("a-key.pdf")));
  ASSERT_EQ(
      sheets(good + "--questions 1-3 --no-key -o " + path("b.pdf")).status, 0);
  EXPECT_TRUE(fs::exists(path("b.pdf")));
  EXPECT_FALSE(fs::exists(path("b-key.pdf")));

  // --random N: N questions, none twice, the same for the same seed.
  std::set<std::vector<int>> draws;
  for (const char* seed : {"1", "1", "2", "3"}) {
    const std::string sheet = path(std::string("r") + seed + ".pdf");
    const ToolRun r =
        sheets(good + "--random 12 --seed " + seed + " -o " + sheet);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<int> drawn =
        listed(path(std::string("r") + seed + "-key.pdf"));
    EXPECT_EQ(drawn.size(), 12u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 12u);
    for (int q : drawn) EXPECT_TRUE(q >= 1 && q <= 50) << q;
    draws.insert(drawn);
  }
  EXPECT_EQ(draws.size(), 3u);  // seeds 1, 2, 3
  // From a list: only its questions.
  ASSERT_EQ(
      sheets(good + "--questions 20-25 --random 3 -o " + path("l.pdf")).status,
      0);
  const std::vector<int> from_list = listed(path("l-key.pdf"));
  EXPECT_EQ(from_list.size(), 3u);
  for (int q : from_list) EXPECT_TRUE(q >= 20 && q <= 25) << q;
  // By default, two pages of questions drawn from the level.
  ASSERT_EQ(sheets(good + "-o " + path("d.pdf")).status, 0);
  const size_t per_page =
      worksheet_layout(PAPERS[0], generated_solid(1)).rows.size();
  EXPECT_EQ(listed(path("d-key.pdf")).size(), 2 * per_page);

  const struct {
    std::string arguments;
    const char* says;
  } refused[] = {
      {"--random 0", "--random takes a whole number from 1 to 50"},
      {"--random 51", "--random takes a whole number from 1 to 50"},
      {"--questions 1-3 --random 4",
       "--random 4 draws more questions than the 3 of --questions"},
      {"--key " + path("same.pdf"), "--key names the sheet itself"},
  };
  for (const auto& c : refused) {
    const ToolRun r = sheets(good + c.arguments + " -o " + path("same.pdf"));
    EXPECT_EQ(r.status, 1) << c.arguments;
    EXPECT_NE(r.output.find(c.says), std::string::npos)
        << c.arguments << ": " << r.output;
    EXPECT_FALSE(fs::exists(path("same.pdf"))) << c.arguments;
  }
}

// The net and the candidates show their colours where the layout puts them,
// the letters follow the seed's order, and the answer key names the letter of
// the solid drawn in the right answer's colouring.
TEST_F(SheetsTool, WorksheetShowsTheNetAndTheCandidatesInTheirColours) {
  const int type = 1, level = 1;
  const std::vector<int> chosen = {4, 17, 33};
  const uint32_t seed = 2024;
  const std::string pdf = path("cube.pdf");
  const ToolRun r = sheets(data() +
                           " --type 1 --level 1 --questions 5,18,34"
                           " --seed 2024 -o " +
                           pdf);
  ASSERT_EQ(r.status, 0) << r.output;

  const SolidData& solid = generated_solid(type);
  const WorksheetLayout layout = worksheet_layout(PAPERS[0], solid);
  const PrintedViews views = choose_printed_views(solid);
  const std::vector<int> orders = candidate_orders(seed, chosen.size());
  const Raster page = raster(pdf, 1, path("page1"));
  ASSERT_GT(page.width, 0);
  int checked = 0;
  for (size_t i = 0; i < chosen.size(); ++i) {
    const uint8_t* q = questions[type][level][chosen[i]];
    const WorksheetRow& row = layout.rows[i];
    const Placement net = fit_flat_net(solid, row.net);
    for (int f = 0; f < solid.faces; ++f) {
      std::vector<Vec2> points;
      for (Vec3 p : solid.flat[f]) points.push_back(net.at(p));
      for (const Sample& s :
           face_samples(type, f, face_code_of_record(type, q[0], f), points,
                        solid.corners(f))) {
        EXPECT_TRUE(shows(page, s.at, s.colour))
            << "question " << i + 1 << ", net face record " << f;
        ++checked;
      }
    }
    for (int slot = 0; slot < 3; ++slot) {
      const int colouring = q[CANDIDATE_ORDERS[orders[i]][slot]];
      for (int v = 0; v < 2; ++v) {
        const PrintedView& view = v == 0 ? views.front : views.back;
        const Placement p = fit_solid(solid, row.view[slot][v]);
        for (int f = 0; f < solid.faces; ++f) {
          if (!view.visible[f]) continue;
          std::vector<Vec2> points;
          for (Vec3 x : view.points[f]) points.push_back(p.at(x));
          for (const Sample& s :
               face_samples(type, f, face_code_of_record(type, colouring, f),
                            points, solid.corners(f)))
            EXPECT_TRUE(shows(page, s.at, s.colour))
                << "question " << i + 1 << ", candidate " << char('A' + slot)
                << (v == 0 ? " front" : " back") << ", face record " << f;
        }
      }
    }
  }
  EXPECT_GT(checked, 0);

  const std::string text = text_of(pdf) + text_of(path("cube-key.pdf"));
  EXPECT_NE(text.find("seed 2024"), std::string::npos);
  for (size_t i = 0; i < chosen.size(); ++i) {
    const std::string line = std::to_string(i + 1) + ". " +
                             char('A' + right_slot(orders[i])) + " question " +
                             std::to_string(chosen[i] + 1) + ", Medium";
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // The same seed makes the same sheet.
  const ToolRun again = sheets(data() +
                               " --type 1 --level 1 --questions 5,18,34"
                               " --seed 2024 -o " +
                               path("again.pdf"));
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(text_of(path("again.pdf")) + text_of(path("again-key.pdf")), text);
}

TEST_F(SheetsTool, FoldableNetShowsItsFacesAndWhiteTabs) {
  const int type = 3;
  const std::string pdf = path("fold.pdf");
  const ToolRun r =
      sheets(data() + " --type 3 --level 0 --questions 4 --foldable -o " + pdf);
  ASSERT_EQ(r.status, 0) << r.output;
  const SolidData& solid = generated_solid(type);
  FoldableNet net;
  std::string error;
  ASSERT_TRUE(plan_foldable_net(solid, &net, &error));
  const Placement p = fit_foldable(solid, net, foldable_area(PAPERS[0]));
  const Raster page = raster(pdf, 1, path("fold"));
  ASSERT_GT(page.width, 0);
  const uint8_t colouring = questions[type][0][3][0];
  for (int f = 0; f < solid.faces; ++f) {
    std::vector<Vec2> points;
    for (Vec3 x : solid.flat[f]) points.push_back(p.at(x));
    // The face number stands near a corner; the samples keep clear of it
    // only at the middle of the face or its patch.
    const std::vector<Sample> samples =
        face_samples(type, f, face_code_of_record(type, colouring, f), points,
                     solid.corners(f));
    EXPECT_TRUE(shows(page, samples[0].at, samples[0].colour))
        << "face record " << f;
  }
  for (const GlueTab& tab : net.tabs) {
    std::vector<Vec2> outline;
    for (Vec2 v : tab.outline) outline.push_back(p.at(v));
    // Off to one side of the number in the middle, clear of the lines.
    const Vec2 base{0.8 * outline[0].x + 0.2 * outline[1].x,
                    0.8 * outline[0].y + 0.2 * outline[1].y};
    const Vec2 middle = mean(outline);
    const Vec2 at{base.x + 0.5 * (middle.x - base.x),
                  base.y + 0.5 * (middle.y - base.y)};
    const Rgb seen = page.at_point(at);
    EXPECT_TRUE(near(seen, Rgb{255, 255, 255}))
        << "tab on face record " << tab.carrier.face << " edge "
        << tab.carrier.edge << " at " << at.x << "," << at.y << ": "
        << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
  }
}

// Levels by name (in any case) or by the old numbers, solids likewise, and
// questions numbered from 1: the page, the answer key and the line that
// makes the sheet again say the same.
TEST_F(SheetsTool, LevelsAndQuestionsAsUsersNameThem) {
  struct Case {
    std::string arguments;
    std::vector<std::string> says;      // in the PDF's text
    std::vector<std::string> says_not;  // nowhere in it
  };
  const Case cases[] = {
      {"--type hexahedron --level easy --questions 1-4",
       {"Hexahedron (cube) \xC2\xB7 Easy", "1. ", "question 1, Easy",
        "question 4, Easy",
        "arkenta-sheets --type hexahedron --level easy --questions 1-4"},
       {"question 5,", "question 0,", "5. "}},
      {"--type 1 --level 2 --questions 50",
       {"question 50, Difficult", "--level difficult --questions 50 "},
       {"question 49,"}},
      {"--type Octahedron --level MEDIUM --questions 1,3-4",
       {"Octahedron \xC2\xB7 Medium", "question 3, Medium",
        "--type octahedron --level medium --questions 1,3-4 "},
       {"question 2,"}},
      {"--type CUBE --level easy --questions 2",
       {"Hexahedron (cube) \xC2\xB7 Easy", "question 2, Easy",
        "--type hexahedron --level easy --questions 2 "},
       {"question 1,"}},
      {"--type cube --level medium --questions 2",
       {"Hexahedron (cube) \xC2\xB7 Medium"},
       {}},
  };
  for (const Case& c : cases) {
    const std::string pdf = path("named.pdf");
    const ToolRun r =
        sheets(data() + " " + c.arguments + " --seed 7 -o " + pdf);
    ASSERT_EQ(r.status, 0) << c.arguments << ": " << r.output;
    const std::string text = text_of(pdf) + text_of(path("named-key.pdf"));
    for (const std::string& s : c.says)
      EXPECT_NE(text.find(s), std::string::npos) << c.arguments << ": " << s;
    for (const std::string& s : c.says_not)
      EXPECT_EQ(text.find(s), std::string::npos) << c.arguments << ": " << s;
  }
  const struct {
    const char* questions;
    const char* says;
  } refused[] = {
      {"0", "--questions takes question numbers from 1 to 50"},
      {"0-4", "--questions takes question numbers from 1 to 50"},
      {"51", "not \"51\""},
      {"3-1", "not \"3-1\""},
  };
  for (const auto& c : refused) {
    const ToolRun r = sheets(data() + " --type 1 --level easy --questions " +
                             c.questions + " -o " + path("no.pdf"));
    EXPECT_EQ(r.status, 1) << c.questions;
    EXPECT_NE(r.output.find(c.says), std::string::npos)
        << c.questions << ": " << r.output;
    EXPECT_FALSE(fs::exists(path("no.pdf")));
  }
}

// A page rastered by pdftoppm -gray, as a black-and-white printer sees it.
struct GrayRaster {
  int width = 0, height = 0;
  std::vector<uint8_t> gray;
  int at(int x, int y) const {
    return gray[static_cast<size_t>(y) * width + x];
  }
};
GrayRaster gray_raster(const std::string& pdf, const std::string& out) {
  run_command("pdftoppm -gray -r " + std::to_string(DPI) +
              " -f 1 -l 1 -singlefile '" + pdf + "' '" + out + "'");
  GrayRaster r;
  std::ifstream in(out + ".pgm", std::ios::binary);
  std::string magic;
  int depth = 0;
  in >> magic >> r.width >> r.height >> depth;
  in.get();
  if (magic != "P5" || depth != 255) return GrayRaster{};
  r.gray.resize(static_cast<size_t>(r.width) * r.height);
  in.read(reinterpret_cast<char*>(r.gray.data()),
          static_cast<std::streamsize>(r.gray.size()));
  return r;
}

// Printed in gray, faces of different colours stay apart: where two colours
// come out as nearly the same gray, their textures (the share of pixels far
// lighter or darker than the face's own gray) tell them apart.
TEST_F(SheetsTool, GrayPrintTellsTheFaceColoursApart) {
  const int type = 1;
  const SolidData& solid = generated_solid(type);
  const WorksheetLayout layout = worksheet_layout(PAPERS[0], solid);
  // The questions of a page whose nets, together, have a whole face of each
  // colour: from the first level whose bank has such a page.
  int level = 0;
  auto whole_faces = [&](int q) {
    std::set<int> slots;
    for (int f = 0; f < solid.faces; ++f) {
      const FacePaint paint = face_paint(
          type, f, face_code_of_record(type, questions[type][level][q][0], f));
      if (paint.texture >= 0 && paint.patch.empty())
        slots.insert(paint.texture);
    }
    return slots;
  };
  std::vector<int> chosen;
  std::set<int> covered;
  for (level = 0; level < LEVEL_COUNT && covered.size() < 4; ++level) {
    chosen.clear();
    covered.clear();
    for (int q = 0;
         q < QUESTIONS_PER_LEVEL && chosen.size() < layout.rows.size(); ++q) {
      const std::set<int> slots = whole_faces(q);
      if (std::includes(covered.begin(), covered.end(), slots.begin(),
                        slots.end()))
        continue;
      chosen.push_back(q);
      covered.insert(slots.begin(), slots.end());
    }
  }
  --level;
  ASSERT_EQ(covered.size(), 4u);
  std::string listed;
  for (int q : chosen)
    listed += (listed.empty() ? "" : ",") + std::to_string(q + 1);
  const std::string pdf = path("gray.pdf");
  const ToolRun r =
      sheets(data() + " --type 1 --level " + std::to_string(level) +
             " --questions " + listed + " --seed 3 -o " + pdf);
  ASSERT_EQ(r.status, 0) << r.output;
  const GrayRaster page = gray_raster(pdf, path("gray"));
  ASSERT_GT(page.width, 0);

  // Per colour slot, over the whole-coloured faces of the nets: the median
  // gray and the shares of texture pixels within a disc at the middle.
  struct Look {
    int faces = 0;
    double median = 0, light = 0, dark = 0;
  };
  Look looks[4];
  for (size_t i = 0; i < chosen.size(); ++i) {
    const Placement net = fit_flat_net(solid, layout.rows[i].net);
    const uint8_t colouring = questions[type][level][chosen[i]][0];
    for (int f = 0; f < solid.faces; ++f) {
      const uint8_t code = face_code_of_record(type, colouring, f);
      const FacePaint paint = face_paint(type, f, code);
      if (paint.texture < 0 || !paint.patch.empty()) continue;
      std::vector<Vec2> face;
      for (int k = 0; k < solid.corners(f); ++k)
        face.push_back(net.at(solid.flat[f][k]));
      const Vec2 c = mean(face);
      const int cx = static_cast<int>(c.x * DPI / 72),
                cy = static_cast<int>(c.y * DPI / 72);
      std::vector<int> disc;
      for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx)
          if (dx * dx + dy * dy <= 100)
            disc.push_back(page.at(cx + dx, cy + dy));
      std::vector<int> sorted = disc;
      std::sort(sorted.begin(), sorted.end());
      const int median = sorted[sorted.size() / 2];
      int light = 0, dark = 0;
      for (int g : disc) {
        light += g > median + 50;
        dark += g < median - 50;
      }
      Look& look = looks[paint.texture];
      look.median += median;
      look.light += static_cast<double>(light) / disc.size();
      look.dark += static_cast<double>(dark) / disc.size();
      ++look.faces;
    }
  }
  for (int t = 0; t < 4; ++t) {
    ASSERT_GT(looks[t].faces, 0) << "no whole face of colour " << t;
    looks[t].median /= looks[t].faces;
    looks[t].light /= looks[t].faces;
    looks[t].dark /= looks[t].faces;
    // Every colour carries pattern edges.
    EXPECT_GT(looks[t].light + looks[t].dark, 0.05) << "colour " << t;
  }
  int close_pairs = 0;
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      if (std::abs(looks[a].median - looks[b].median) >= 40) continue;
      ++close_pairs;
      EXPECT_GT(std::abs(looks[a].light - looks[b].light) +
                    std::abs(looks[a].dark - looks[b].dark),
                0.06)
          << "colours " << a << " and " << b << " print alike";
    }
  // Green and light blue are within a few grays of each other.
  EXPECT_GT(close_pairs, 0);
}

// --example: one page of each kind of sheet.
TEST_F(SheetsTool, ExampleHoldsAPageOfEachKindOfSheet) {
  const std::string pdf = path("example.pdf");
  const ToolRun r = sheets(data() + " --example --seed 5 -o " + pdf);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(pdf_info(pdf).pages, 3);
  const std::string text = text_of(pdf);
  for (const char* says :
       {"Which solid does the net fold up into?", "Answer key",
        "Hexahedron (cube) to cut out and fold", "red, hatched", "page 3 of 3"})
    EXPECT_NE(text.find(says), std::string::npos) << says;
}

// The words of each page of a PDF that run past the page's margins or into
// another word (pdftotext -bbox), one line each; "" when there are none.
std::string words_out_of_place(const std::string& pdf) {
  const std::string boxes =
      run_command("pdftotext -bbox '" + pdf + "' -").output;
  struct Word {
    double x0, y0, x1, y1;
    std::string text;
  };
  std::string faults;
  size_t at = 0;
  int page = 0;
  while ((at = boxes.find("<page width=\"", at)) != std::string::npos) {
    ++page;
    double width = 0;
    std::sscanf(boxes.c_str() + at, "<page width=\"%lf\"", &width);
    const size_t end = boxes.find("</page>", at);
    std::vector<Word> words;
    for (size_t w = boxes.find("<word ", at); w < end;
         w = boxes.find("<word ", w + 1)) {
      Word word;
      std::sscanf(boxes.c_str() + w,
                  "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                  &word.x0, &word.y0, &word.x1, &word.y1);
      const size_t open = boxes.find('>', w) + 1;
      word.text = boxes.substr(open, boxes.find('<', open) - open);
      words.push_back(word);
    }
    const std::string where = "page " + std::to_string(page) + ": ";
    for (size_t i = 0; i < words.size(); ++i) {
      const Word& a = words[i];
      if (a.x0 < PAGE_MARGIN - 0.5 || a.x1 > width - PAGE_MARGIN + 0.5)
        faults += where + a.text + " past the margin\n";
      // A point of slack: the boxes of lines close together touch.
      for (size_t k = i + 1; k < words.size(); ++k) {
        const Word& b = words[k];
        if (a.x0 + 1 < b.x1 - 1 && b.x0 + 1 < a.x1 - 1 && a.y0 + 1 < b.y1 - 1 &&
            b.y0 + 1 < a.y1 - 1)
          faults += where + a.text + " on " + b.text + "\n";
      }
    }
    at = end;
  }
  return faults;
}

// The sheets speak the language --lang or the environment names, and print
// every letter of it in the embedded font; the command on the sheet makes
// the same sheet again, in its language.
TEST_F(SheetsTool, SheetsInTheLanguageChosen) {
  const struct {
    const char* options;
    const char* environment;
    std::vector<const char*> says;
  } cases[] = {
      {"--lang fr",
       "LANG=de_DE.UTF-8",
       {"Quel solide donne le patron plié ?", "Écris dans la case",
        "rouge, hachuré", "Corrigé", "Cube (hexaèdre) à découper et à plier",
        "graine 5", "page 3 sur 3", "--paper a4 --lang fr"}},
      {"",
       "LANG=de_DE.UTF-8",
       {"Welcher Körper entsteht aus dem Netz?", "grün, gepunktet", "Lösungen",
        "Würfel (Hexaeder) zum Ausschneiden und Falten", "--lang de"}},
      // The first of LC_ALL, LC_MESSAGES and LANG that is set decides.
      {"",
       "LC_MESSAGES=es_ES.UTF-8 LANG=fr_FR.UTF-8",
       {"¿En qué cuerpo se pliega el desarrollo?", "Soluciones",
        "Cubo (hexaedro) para recortar y plegar", "página 3 de 3"}},
      {"",
       "LC_ALL=C LANG=de_DE.UTF-8",
       {"Which solid does the net fold up into?", "page 3 of 3"}},
      {"", "LANG=it_IT.UTF-8", {"Which solid does the net fold up into?"}},
      {"--lang en", "LANG=fr_FR.UTF-8", {"Answer key", "red, hatched"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " " + c.environment);
    const std::string pdf = path("example.pdf");
    const ToolRun r =
        sheets(data() + " --example --seed 5 " + c.options + " -o " + pdf,
               c.environment);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string text = text_of(pdf);
    for (const char* says : c.says)
      EXPECT_NE(text.find(says), std::string::npos) << says << "\n" << text;
    EXPECT_EQ(words_out_of_place(pdf), "");
    if (std::string(c.options) == "--lang en") {
      EXPECT_EQ(text.find("--lang"), std::string::npos) << text;
    }
    // pdffonts: a header of two lines, then a line per font, each embedded
    // (emb, sub and uni all "yes") and DejaVu Sans.
    const std::string fonts = run_command("pdffonts '" + pdf + "'").output;
    std::istringstream lines(fonts);
    std::string line;
    int count = 0;
    for (int skip = 0; skip < 2; ++skip) std::getline(lines, line);
    while (std::getline(lines, line)) {
      ++count;
      EXPECT_NE(line.find("DejaVuSans"), std::string::npos) << line;
      EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;
    }
    EXPECT_GE(count, 2) << fonts;  // regular and bold
  }

  // The class report: its plural forms by the language's rule, its notes
  // kept on the page.
  std::ofstream(path("anna.txt"))
      << "arkenta results 1\n"
         "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50\n"
         "practice dodecahedron easy, 12 answered, 9 right at first try, "
         "2026-12-23 19:55\n";
  std::ofstream(path("ben.txt"))
      << "arkenta results 1\n"
         "practice hexahedron easy, 4 answered, 1 right at first try, "
         "2026-12-20 10:00\n";
  std::ofstream(path("carl.txt")) << "arkenta results 1\npractice hex\n";
  const struct {
    const char* language;
    std::vector<const char*> says;
  } reports[] = {
      {"de",
       {"Klassenbericht", "2 Spieler, 26 Antworten, 1 Datei nicht gelesen",
        "Klassenschnitt", "9 von 12", "von 1 Spieler"}},
      {"fr",
       {"Bilan de la classe",
        "2 joueurs, 26 réponses ; lecture impossible : 1 fichier",
        "sur 1 joueur", "carl.txt: il est abîmé"}},
      {"es",
       {"Informe de la clase", "2 jugadores, 26 respuestas, 1 archivo sin leer",
        "de 1 jugador", "Media de la clase"}},
  };
  for (const auto& c : reports) {
    SCOPED_TRACE(c.language);
    const std::string pdf = path("class.pdf");
    const ToolRun r = sheets(
        std::string("--lang ") + c.language + " --report " + path("anna.txt") +
        " " + path("ben.txt") + " " + path("carl.txt") + " -o " + pdf);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string text = text_of(pdf);
    for (const char* says : c.says)
      EXPECT_NE(text.find(says), std::string::npos) << says << "\n" << text;
    EXPECT_EQ(words_out_of_place(pdf), "");
  }

  // One answer is one, in English too.
  std::ofstream(path("one.txt"))
      << "arkenta results 1\n"
         "practice hexahedron easy, 1 answered, 1 right at first try, "
         "2026-12-23 19:55\n";
  for (const auto& [language, says] : {std::pair{"en", "1 player, 1 answer"},
                                       {"de", "1 Spieler, 1 Antwort"},
                                       {"fr", "1 joueur, 1 réponse"}}) {
    const std::string pdf = path("one.pdf");
    ASSERT_EQ(sheets(std::string("--lang ") + language + " --report " +
                     path("one.txt") + " -o " + pdf)
                  .status,
              0);
    EXPECT_NE(text_of(pdf).find(std::string(says) + " "), std::string::npos)
        << language << "\n"
        << text_of(pdf);
  }

  // A language there is no catalogue of: one line naming those there are.
  const ToolRun r =
      sheets(data() + " --example --lang it -o " + path("it.pdf"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output,
            "arkenta-sheets: --lang takes en, de, es or fr, not \"it\"\n");
  EXPECT_FALSE(fs::exists(path("it.pdf")));
  // The messages and the help speak it too.
  EXPECT_EQ(sheets("--lang de --level hard").output,
            "arkenta-sheets: --level erwartet easy, medium oder difficult "
            "(oder 0-2), nicht \"hard\"\n");
  const ToolRun help = sheets("--help", "LANG=es_ES.UTF-8");
  EXPECT_NE(help.output.find("el idioma de las fichas: en, de, es o fr"),
            std::string::npos)
      << help.output;
}

// --report: a row per player and the class's totals from the records that
// can be read; each one that cannot is named on stderr and on the page.
TEST_F(SheetsTool, ClassReportFromThreeRecordsOneDamaged) {
  std::ofstream(path("anna.txt"))
      << "arkenta results 1\n"
         "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50\n"
         "quiz level 3, 6 of 10 right, 100.0 s, 2026-12-22 19:50\n"
         "practice dodecahedron easy, 12 answered, 9 right at first try, "
         "2026-12-23 19:55\n";
  std::ofstream(path("ben.txt"))
      << "arkenta results 1\r\n"
         "practice dodecahedron easy, 4 answered, 1 right at first try, "
         "2026-12-20 10:00\r\n"
         "quiz level 1, 10 of 10 right, 90.0 s, 2026-12-21 10:00\r\n";
  std::ofstream(path("carl.txt"))
      << "arkenta results 1\n"
         "practice hexahedron easy, 3 answered, 3 right at first try, "
         "2026-12-19 09:00\n"
         "practice hexahedron easy, 3 answ\n";
  const std::string pdf = path("class.pdf");
  const ToolRun r =
      sheets("--report " + path("anna.txt") + " " + path("ben.txt") + " " +
             path("carl.txt") + " -o " + pdf);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "arkenta-sheets: " + path("carl.txt") +
                          " left out: it is damaged: 1 unreadable line\n");
  const std::string text = text_of(pdf);
  for (const char* says : {
           "2 players, 46 answers, 1 file not read",
           "anna 32 2 \xE2\x80\x93 \xE2\x80\x93 8/10, 161 s",
           "2026-12-23 19:55",
           "ben 14 1 10/10, 90 s",
           // The class: the mean of the players' figures; at quiz level 3
           // anna's best of 8/10 and 161 s, ben took none.
           "Class mean 23 1.5 100%, 90 s \xE2\x80\x93 80%, 161 s",
           "2 players of 1 player of 1 player",
           "2026-12-21 10:00",
           // dodecahedron easy: 9 of 12 and 1 of 4, a mean of 50% (each
           // cell's second line comes after its row)
           "anna \xE2\x80\x93",
           "75% \xE2\x80\x93 \xE2\x80\x93 \xE2\x80\x93 \xE2\x80\x93 "
           "\xE2\x80\x93 9 of 12 ben",
           "25% \xE2\x80\x93 \xE2\x80\x93 \xE2\x80\x93 \xE2\x80\x93 "
           "\xE2\x80\x93 1 of 4 Class mean",
           "50% \xE2\x80\x93 \xE2\x80\x93 \xE2\x80\x93 \xE2\x80\x93 "
           "\xE2\x80\x93 2 players of 2 Each",
           "records of version 1",
           "carl.txt: it is damaged",
       })
    EXPECT_NE(text.find(says), std::string::npos) << says << "\n" << text;
  EXPECT_EQ(text.find("carl "), std::string::npos);
}

// Bad input for --report: one line for each file that cannot be read, and a
// report of the rest; none at all when nothing could be read.
TEST_F(SheetsTool, ClassReportRefusesWhatIsNoRecord) {
  std::ofstream(path("good.txt"))
      << "arkenta results 1\n"
         "quiz level 2, 7 of 10 right, 50.0 s, 2026-12-23 19:50\n";
  std::ofstream(path("binary.txt"))
      << std::string("arkenta results 1\n\0\1\2", 21);
  std::ofstream(path("letter.txt")) << "Dear teacher,\n";
  std::ofstream(path("later.txt")) << "arkenta results 9\nquiz level 9\n";
  // A foreign version line with terminal controls, and one of 8 MB: quoted
  // cut short, the controls replaced.
  std::ofstream(path("escape.txt"))
      << "arkenta results 9\x1B[31m\x07 red\nquiz level 9\n";
  std::ofstream(path("long.txt"))
      << "arkenta results 9 " << std::string(8 << 20, 'x') << "\n";
  std::ofstream(path("huge.txt")) << "arkenta results 1\n";
  fs::resize_file(path("huge.txt"), RECORD_MAX_BYTES + 1024 * 1024);
  fs::create_directory(path("folder"));
  mkfifo(path("fifo").c_str(), 0600);
  const struct {
    const char* file;
    const char* says;
  } bad[] = {
      {"binary.txt", "holds binary bytes"},
      {"letter.txt", "is not a record of results"},
      {"later.txt", "another version"},
      {"escape.txt", "(\"arkenta results 9?[31m? red\")"},
      {"long.txt", "(\"arkenta results 9 xxxx"},
      {"huge.txt", "larger than a record of results can be"},
      {"folder", "is a folder, not a record file"},
      {"fifo", "is a pipe, not a record file"},
      {"absent.txt", "it cannot be read: No such file or directory"},
  };
  std::string files = path("good.txt");
  for (const auto& b : bad) files += " " + path(b.file);
  const ToolRun r = sheets("--report " + files + " -o " + path("class.pdf"));
  EXPECT_EQ(r.status, 0) << r.output;
  for (const auto& b : bad) {
    const size_t line = r.output.find(path(b.file) + " left out: ");
    EXPECT_NE(line, std::string::npos) << b.file << ": " << r.output;
    EXPECT_NE(r.output.find(b.says, line), std::string::npos)
        << b.file << ": " << r.output;
  }
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'),
            static_cast<long>(std::size(bad)));
  for (size_t start = 0, end;
       (end = r.output.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string line = r.output.substr(start, end - start);
    EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    })) << line.substr(0, 300);
  }
  EXPECT_NE(text_of(path("class.pdf")).find("good 10 1"), std::string::npos);

  // Nothing readable, or nothing named: status 1 and no file.
  const struct {
    std::string arguments;
    const char* says;
  } refused[] = {
      {"--report " + path("folder") + " " + path("letter.txt"),
       "no record of results could be read"},
      {"--report", "--report needs the record files"},
      {"--report " + path("good.txt"), "-o CLASS.pdf is required"},
  };
  for (const auto& c : refused) {
    const ToolRun no =
        sheets(c.arguments + (c.arguments.find("good") == std::string::npos
                                  ? " -o " + path("none.pdf")
                                  : ""));
    EXPECT_EQ(no.status, 1) << c.arguments;
    EXPECT_NE(no.output.find(c.says), std::string::npos) << no.output;
    EXPECT_FALSE(fs::exists(path("none.pdf")));
  }
}

// Records that keep each answer fill the list of the questions most often
// missed, each with its net.
TEST_F(SheetsTool, ClassReportListsTheQuestionsMostOftenMissed) {
  ClassReport report;
  report.data_dir = ARKENTA_RUN_DIR;
  PlayerRecord a, b;
  a.name =
      "Ann\x01"
      "e\xFF";  // a control character and a stray byte
  b.name = "a-very-long-name-of-a-player-number-17";  // its ends shown
  a.askings = {{1, 1, 4, false},
               {1, 1, 4, false, true},
               {3, 0, 0, true},
               {3, 0, 0, false}};
  b.askings = {{1, 1, 4, true}, {1, 1, 4, false}};
  report.players = {a, b};
  std::string error;
  ASSERT_TRUE(write_class_report(path("missed.pdf"), report, &error)) << error;
  const std::string text = text_of(path("missed.pdf"));
  // Side by side, the captions come first, then the counts.
  const size_t cube = text.find("Hexahedron, Medium, question 5 ");
  const size_t dodecahedron = text.find("Dodecahedron, Easy, question 1 ");
  EXPECT_NE(cube, std::string::npos) << text;
  EXPECT_LT(cube, dodecahedron) << text;
  EXPECT_NE(text.find("missed 3 of 4 times missed 1 of 2 times"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Ann?e?"), std::string::npos) << text;
  EXPECT_NE(text.find("a-very-long-na\xE2\x80\xA6yer-number-17"),
            std::string::npos)
      << text;
}

// The class's fit recovers the questions' difficulties and the players'
// order from answers drawn by the model it fits.
TEST_F(SheetsTool, RaschFitRecoversDifficultiesAndSkills) {
  uint64_t draw = 12345;
  const auto uniform = [&] {
    draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(draw >> 11) * 0x1.0p-53;
  };
  std::vector<PlayerRecord> players(30);
  std::vector<double> true_skill, true_difficulty, fitted_skill, fitted;
  for (int q = 0; q < 150; ++q)
    true_difficulty.push_back(
        starting_difficulty(1, static_cast<int16_t>(q / 50),
                            static_cast<int16_t>(q % 50)) +
        ((q * 37) % 11 - 5) / 5.0);
  for (size_t p = 0; p < players.size(); ++p) {
    true_skill.push_back(-2 + 4.0 * static_cast<double>(p) / 29);
    for (int q = 0; q < 150; ++q) {
      const double chance =
          1 / (1 + std::exp(true_difficulty[q] - true_skill[p]));
      players[p].askings.push_back({1, q / 50, q % 50, uniform() < chance});
    }
  }
  const RaschFit fit = fit_rasch(players);
  for (int q = 0; q < 150; ++q)
    fitted.push_back(fit.difficulty[1][q / 50][q % 50]);
  const auto correlation = [](const std::vector<double>& a,
                              const std::vector<double>& b) {
    double ma = 0, mb = 0, ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i)
      ma += a[i] / a.size(), mb += b[i] / b.size();
    for (size_t i = 0; i < a.size(); ++i) {
      ab += (a[i] - ma) * (b[i] - mb);
      aa += (a[i] - ma) * (a[i] - ma);
      bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
  };
  EXPECT_GT(correlation(true_difficulty, fitted), 0.9);
  EXPECT_GT(correlation(true_skill, fit.skill), 0.95);
  // An unanswered question keeps its start.
  EXPECT_EQ(fit.difficulty[2][0][0], starting_difficulty(2, 0, 0));
}

// The report charts each player's skill and lists first the question the
// class finds far easier than the bank's level says.
TEST_F(SheetsTool, ClassReportChartsSkillAndListsTheQuestionsToLookAt) {
  ClassReport report;
  report.data_dir = ARKENTA_RUN_DIR;
  for (int p = 0; p < 8; ++p) {
    PlayerRecord player;
    player.name = "Pupil " + std::to_string(p + 1);
    // Difficult icosahedron questions: most missed, question 8 never.
    for (int q = 0; q < 20; ++q)
      player.askings.push_back({4, 2, q, q == 7 || (q + p) % 5 == 0});
    report.players.push_back(player);
  }
  std::string error;
  ASSERT_TRUE(write_class_report(path("fit.pdf"), report, &error)) << error;
  const std::string text = text_of(path("fit.pdf"));
  EXPECT_NE(text.find("Skill by solid, after each answer"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Pupil 8"), std::string::npos) << text;
  const size_t table = text.find("The questions to look at");
  ASSERT_NE(table, std::string::npos) << text;
  const size_t first_row = text.find("Icosahedron, question", table);
  EXPECT_EQ(text.find("Icosahedron, question 8 ", table), first_row) << text;
  EXPECT_NE(text.find("100%", first_row), std::string::npos) << text;
}

// Names the record's reader lets through but that are no text to print
// (UTF-8 of surrogates, overlong forms, beyond U+10FFFF, noncharacters,
// stray bytes, controls): each is shown with a "?" for each character or
// byte that cannot be printed, and the report is written for the whole
// class.
TEST_F(SheetsTool, ClassReportPrintsEveryNameItIsGiven) {
  const struct {
    const char* name;
    const char* shown;
  } names[] = {
      {"An\xED\xA0\x80na", "An?na"},  // U+D800, a surrogate
      {"Bo\xE0\x80\x80"
       "b",
       "Bo???b"},                                        // NUL, overlong
      {"Cy\xF4\x90\x80\x80", "Cy????"},                  // beyond U+10FFFF
      {"Di\xF5\x80\x80\x80", "Di????"},                  // no UTF-8 lead byte
      {"Ed\xEF\xBF\xBF", "Ed?"},                         // U+FFFF
      {"Fa\xEF\xB7\x90y", "Fa?y"},                       // U+FDD0
      {"Gu\xC2\x85s", "Gu?s"},                           // U+0085, a control
      {"H\xC3\xA9l\xC3", "H\xC3\xA9l?"},                 // cut short
      {"Ivo \xF0\x9F\x99\x82", "Ivo \xF0\x9F\x99\x82"},  // a smile stays
  };
  ClassReport report;
  for (const auto& n : names) {
    PlayerRecord player;
    player.name = n.name;
    Result quiz;
    quiz.kind = RESULT_QUIZ;
    quiz.quiz_level = 1;
    quiz.right = 5;
    quiz.asked = 10;
    std::strcpy(quiz.when, "2026-12-24 10:15");
    player.results = {quiz};
    report.players.push_back(player);
  }
  report.left_out = {"\xED\xA0\x80.txt: it cannot be read"};
  std::string error;
  ASSERT_TRUE(write_class_report(path("names.pdf"), report, &error)) << error;
  const std::string text = text_of(path("names.pdf"));
  for (const auto& n : names)
    EXPECT_NE(text.find(std::string(n.shown) + " 10 1 5/10"), std::string::npos)
        << n.shown << "\n"
        << text;
  EXPECT_NE(text.find("?.txt: it cannot be read"), std::string::npos) << text;

  // From the command line, a record of such a name next to a good one.
  Result quiz;
  quiz.kind = RESULT_QUIZ;
  quiz.quiz_level = 2;
  quiz.right = 7;
  quiz.asked = 10;
  std::strcpy(quiz.when, "2026-12-24 10:15");
  quiz.player = "Zo\xED\xB0\x80";
  std::ofstream(path("odd.txt")) << format_record({quiz});
  quiz.player = "Yan";
  std::ofstream(path("good.txt")) << format_record({quiz});
  const ToolRun r = sheets("--report " + path("odd.txt") + " " +
                           path("good.txt") + " -o " + path("two.pdf"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(text_of(path("two.pdf")).find("Yan 10 1"), std::string::npos);
}

// A version 2 record, as the program writes it, keeps several players apart
// and each answer: a row per player, and its misses in the list.
TEST_F(SheetsTool, ClassReportReadsPlayersAndAnswersOfTheProgramsRecord) {
  auto answer = [](const char* player, int question, int chosen) {
    Result r;
    r.kind = RESULT_ANSWER;
    std::strcpy(r.when, "2026-12-24 10:15:30");
    r.player = player;
    r.object_type = 1;
    r.level = 1;
    r.question = static_cast<int16_t>(question);
    r.chosen = static_cast<int16_t>(chosen);
    r.answer_tenths = 42;
    return r;
  };
  Result session;
  session.kind = RESULT_PRACTICE;
  std::strcpy(session.when, "2026-12-24 10:16");
  session.player = "Dana";
  session.object_type = 1;
  session.level = 1;
  session.answered = 2;
  session.right_first_try = 1;
  std::ofstream(path("family.txt"))
      << format_record({answer("Dana", 4, 2), answer("Dana", 7, 0), session,
                        answer("Eli", 4, 1)});
  const std::string pdf = path("family.pdf");
  const ToolRun r =
      sheets(data() + " --report " + path("family.txt") + " -o " + pdf);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string text = text_of(pdf);
  for (const char* says :
       {"2 players", "Dana 2", "2026-12-24 10:16", "Eli 0",
        "Hexahedron, Medium, question 5", "missed 2 of 2 times"})
    EXPECT_NE(text.find(says), std::string::npos) << says << "\n" << text;
  EXPECT_EQ(text.find("records of version 1"), std::string::npos) << text;
}

// An asking is one question shown: a wrong first answer and the second try
// that follows it in practice count once, as a miss; a quiz gives one chance.
TEST_F(SheetsTool, ClassReportCountsEachAskingOnce) {
  struct Given {
    const char* player;
    int question;
    int chosen;  // 0 right
    ResultKind in;
  };
  auto answers = [](const std::vector<Given>& given) {
    std::vector<Result> results;
    for (const Given& g : given) {
      Result r;
      r.kind = RESULT_ANSWER;
      std::strcpy(r.when, "2026-12-24 10:15:30");
      r.player = g.player;
      r.object_type = 1;
      r.level = 1;
      r.question = static_cast<int16_t>(g.question);
      r.chosen = static_cast<int16_t>(g.chosen);
      r.answered_in = g.in;
      results.push_back(r);
    }
    return format_record(results);
  };
  constexpr ResultKind P = RESULT_PRACTICE, Q = RESULT_QUIZ;
  const struct {
    const char* what;
    std::vector<Given> given;
    const char* says;
  } cases[] = {
      {"wrong, then wrong at the second try",
       {{"Dana", 4, 1, P}, {"Dana", 4, 2, P}},
       "missed 1 of 1 time"},
      {"wrong, then right at the second try",
       {{"Dana", 4, 1, P}, {"Dana", 4, 0, P}},
       "missed 1 of 1 time"},
      {"asked twice, each with its second try",
       {{"Dana", 4, 1, P},
        {"Dana", 4, 2, P},
        {"Dana", 4, 2, P},
        {"Dana", 4, 0, P}},
       "missed 2 of 2 times"},
      {"right, then asked again and missed",
       {{"Dana", 4, 0, P}, {"Dana", 4, 1, P}},
       "missed 1 of 2 times"},
      {"another player's answer is no second try",
       {{"Dana", 4, 1, P}, {"Eli", 4, 1, P}, {"Dana", 4, 0, P}},
       "missed 2 of 2 times"},
      {"a quiz asks once and has no second try",
       {{"Dana", 4, 1, Q}, {"Dana", 4, 2, Q}},
       "missed 2 of 2 times"},
  };
  for (const auto& c : cases) {
    std::ofstream(path("asked.txt")) << answers(c.given);
    const std::string pdf = path("asked.pdf");
    const ToolRun r =
        sheets(data() + " --report " + path("asked.txt") + " -o " + pdf);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.output;
    const std::string text = text_of(pdf);
    EXPECT_NE(text.find(std::string("question 5 ") + c.says), std::string::npos)
        << c.what << "\n"
        << text;
  }
}

// Bad input: one line naming the problem, status 1, no file left behind.
TEST_F(SheetsTool, RefusesBadInputWithOneLineAndLeavesNoFile) {
  // A copy of the data files in a folder of dir_, for one of them to be
  // damaged or replaced.
  auto data_copy = [&](const std::string& name) {
    const fs::path copy = dir_ / name;
    fs::create_directory(copy);
    for (const auto& entry : fs::directory_iterator(ARKENTA_RUN_DIR))
      if (entry.path().extension() == ".dat")
        fs::copy_file(entry.path(), copy / entry.path().filename());
    return copy;
  };
  auto overwrite = [](const fs::path& file, long offset, int32_t value) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(reinterpret_cast<const char*>(&value), 4);
  };
  // A cube whose closed solid is flattened: the right size, not a cube.
  const fs::path broken = data_copy("broken");
  for (int i = 0; i < 6 * 8; ++i)
    overwrite(broken / "akobj06.dat", (20 * 6 * 8 + i) * 12 + 8, 0);
  // A cube whose flat net has its first point moved by one unit: the solid
  // is whole, the net drawn from the file is not.
  const fs::path bent = data_copy("bent");
  {
    int32_t x = 0;
    std::ifstream(bent / "akobj06.dat", std::ios::binary)
        .read(reinterpret_cast<char*>(&x), 4);
    overwrite(bent / "akobj06.dat", 0, x + 65536);
  }
  const fs::path cut = dir_ / "cut";
  fs::create_directory(cut);
  for (const auto& entry : fs::directory_iterator(broken))
    fs::copy_file(entry.path(), cut / entry.path().filename());
  fs::resize_file(cut / "akobj06.dat", 1000);
  const fs::path missing = dir_ / "missing";
  fs::create_directory(missing);
  fs::copy_file(fs::path(ARKENTA_RUN_DIR) / "akshapes.dat",
                missing / "akshapes.dat");
  const fs::path folder = dir_ / "folder.pdf";
  fs::create_directory(folder);

  struct Case {
    std::string arguments;
    std::string output;
    std::string says;
  };
  const std::string out = path("out.pdf");
  const std::string good = data() + " --type 1 --level 0";
  const Case cases[] = {
      {data() + " --type 5 --level 0", out,
       "--type takes tetrahedron, hexahedron (cube), octahedron, dodecahedron "
       "or icosahedron (or 0-4), not \"5\""},
      {data() + " --type 1 --level 3", out,
       "--level takes easy, medium or difficult (or 0-2), not \"3\""},
      {data() + " --type 1 --level hard", out,
       "--level takes easy, medium or difficult (or 0-2), not \"hard\""},
      {good + " --questions 50-51", out, "--questions"},
      {good + " --paper a5", out, "--paper takes a4 or letter"},
      {good, "/nonexistent/folder/out.pdf",
       "cannot write /nonexistent/folder/out.pdf"},
      {good, folder.string(), "Is a directory"},
      {"--data " + missing.string() + " --type 1 --level 0", out,
       "akobj04.dat"},
      {"--data " + broken.string() + " --type 1 --level 0", out,
       "akobj06.dat is damaged"},
      {"--data " + broken.string() + " --type 1 --level 0 --foldable", out,
       "akobj06.dat is damaged"},
      {"--data " + cut.string() + " --type 1 --level 0", out,
       "akobj06.dat is incomplete"},
      {"--data " + bent.string() + " --type 1 --level 0", out,
       "akobj06.dat is damaged: a face of its flat net"},
      {good + " --bogus", out, "unknown option --bogus"},
      {good + " --questions 1-50,1", out, "more than 50 questions"},
      {good + " --key /nonexistent/folder/key.pdf", out,
       "cannot write /nonexistent/folder/key.pdf"},
  };
  // Data files that are no regular files: read, they would block or never
  // end.
  struct NotAFile {
    const char* folder;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  const NotAFile not_files[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); },
       "akobj06.dat is a folder, not a data file"},
      {"fifo", [](const fs::path& p) { mkfifo(p.c_str(), 0600); },
       "akobj06.dat is a pipe, not a data file"},
      {"zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "akobj06.dat is a device, not a data file"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const NotAFile& n : not_files) {
    const fs::path folder = data_copy(n.folder);
    fs::remove(folder / "akobj06.dat");
    n.make(folder / "akobj06.dat");
    all.push_back(
        {"--data " + folder.string() + " --type 1 --level 0", out, n.says});
  }
  for (const Case& c : all) {
    // The case's own arguments last, as a user may leave an option there.
    const ToolRun r = sheets("-o " + c.output + " " + c.arguments);
    EXPECT_EQ(r.status, 1) << c.arguments;
    EXPECT_NE(r.output.find(c.says), std::string::npos)
        << c.arguments << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1)
        << c.arguments << ": " << r.output;
    EXPECT_FALSE(fs::exists(out)) << c.arguments;
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_TRUE(entry.is_directory()) << "left behind: " << entry.path();
    for (const auto& entry : fs::directory_iterator(folder))
      ADD_FAILURE() << "left in the folder: " << entry.path();
  }
}

// -o names that are no regular file: a FIFO and a device are written in
// place, a link is followed and its target replaced; a full device says so.
TEST_F(SheetsTool, WritesThroughWhatTheOutputNameIs) {
  const std::string arguments = data() + " --type 0 --level 0 --questions 1 ";
  const fs::path fifo = dir_ / "fifo", link = dir_ / "link.pdf",
                 target = dir_ / "target.pdf", null = dir_ / "null";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(target) << "old";
  fs::create_symlink("target.pdf", link);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  }
  struct Case {
    fs::path output;
    int status;
    const char* says;  // the line on stderr, or "" for none
  };
  std::vector<Case> cases = {
      {fifo, 0, ""},
      {link, 0, ""},
      {"/dev/full", 1, "cannot write /dev/full: No space left on device"},
  };
  if (root) cases.push_back({null, 0, ""});
  for (const Case& c : cases) {
    std::string read;
    std::thread reader;
    if (c.output == fifo) {
      reader = std::thread([&] {
        std::ifstream in(fifo, std::ios::binary);
        read.assign(std::istreambuf_iterator<char>(in), {});
      });
    }
    const ToolRun r = sheets(arguments + "-o " + c.output.string());
    if (reader.joinable()) reader.join();
    EXPECT_EQ(r.status, c.status) << c.output << ": " << r.output;
    EXPECT_EQ(r.output,
              c.says[0] ? "arkenta-sheets: " + std::string(c.says) + "\n" : "");
    if (c.output == fifo) {
      EXPECT_EQ(read.rfind("%PDF-", 0), 0u);
    }
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(pdf_info(target.string()).pages, 1);
  // Each key beside the name given.
  EXPECT_EQ(pdf_info(path("link-key.pdf")).pages, 1);
  if (root) {
    EXPECT_TRUE(fs::is_character_file(null));
  }
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names,
            (root ? std::set<std::string>{"fifo", "fifo-key.pdf", "link.pdf",
                                          "link-key.pdf", "target.pdf", "null",
                                          "null-key.pdf"}
                  : std::set<std::string>{"fifo", "fifo-key.pdf", "link.pdf",
                                          "link-key.pdf", "target.pdf"}));
}

}  // namespace
}  // namespace arkenta::sheets
